// Pixels of the screen: a rectangle copied from the screen DC into a 24-bit
// DIB, for pixel checks and screenshots.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Capture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rows;  // bottom-up BGR rows, each padded to 4 bytes

  COLORREF pixel(int x, int y) const;
  bool saveBmp(const std::wstring& path) const;
};

// The rectangle in screen coordinates.
Capture captureScreen(RECT area);
Capture captureClientArea(HWND window);
Capture captureWindow(HWND window);
