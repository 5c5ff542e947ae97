// The main window on its monitor: drawn at the largest resolution up to the
// monitor's at which it fits the work area (at 96 DPI always as it was),
// and moved back inside the work area when a monitor or its resolution
// changes. The window's outer size is 400 x 569 at 96 DPI.
#pragma once
#include <windows.h>

#include <cstdint>

#include "shell/rules/window_placement.h"

// The work area of the monitor holding most of the window (the nearest one).
ScreenRect workAreaOf(HWND window);
// The place the window is created at: (300, 90) at the size for the
// monitor's resolution there, moved inside its work area.
ScreenRect initialWindowRect(DWORD style);
// The resolution to draw at for a window of style on a monitor of dpi.
int32_t fittedWindowDpi(HWND window, DWORD style, int32_t dpi);
// Sizes the window for drawing at pageDpi (its frame at its monitor's dpi)
// and moves it inside the work area; nothing when it is already so.
void fitWindowToWorkArea(HWND window, DWORD style, int32_t pageDpi);
