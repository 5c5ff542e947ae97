// Today's tray icon drawn at run time: the Persian day number in bold
// Tahoma, as large as the small-icon size of the resolution allows, in the
// colour the taskbar's theme asks for, 32 bits with alpha.
#pragma once
#include <windows.h>

#include <cstdint>

#include "shell/rules/tray_picture.h"

// The theme of the taskbar as the registry tells it now.
TaskbarTheme currentTaskbarTheme();
// The small-icon size at dpi: 16 at 96, 24 at 144, 32 at 192.
int32_t trayIconSize(int32_t dpi);
// The icon, or nullptr when a step fails (the shipped icon is used then);
// the caller destroys it.
HICON drawTrayIcon(int32_t day, int32_t size, TaskbarTheme theme);

// What the icon holds, read back from the icon itself.
struct TrayIconFacts {
  int32_t size = 0;
  int32_t inkPixels = 0;    // alpha 128 or more
  int32_t inkLevel = 0;     // mean green of those, 0-255
  int32_t softPixels = 0;   // alpha between 1 and 254: anti-aliased edges
  int32_t clearPixels = 0;  // alpha 0
  int32_t inkHeight = 0;    // rows holding any alpha
  int32_t lightPixels = 0;  // of the ink: green 200 or more
  int32_t darkPixels = 0;   // of the ink: green 55 or less
};
TrayIconFacts readTrayIconFacts(HICON icon);
