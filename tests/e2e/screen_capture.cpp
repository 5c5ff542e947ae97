/*
 * Copies a rectangle of the screen into memory as bottom-up 24-bit rows, from which single pixels
 * can be read or a bitmap file written without conversion. The window and client-area captures
 * only work out a screen rectangle and hand it to captureScreen, so whatever covers the window at
 * that moment is captured too. The copy and the pixel lookup both rely on the same padded row
 * length.
 */
#include "tests/e2e/screen_capture.h"

#include <algorithm>
#include <cstdio>

namespace {
// Rounds a row up to a multiple of 4 bytes, as DIB rows are laid out: width 5 needs 15 bytes, and
// (15 + 3) & ~3 gives 16.
int stride(int width) { return (width * 3 + 3) & ~3; }
}  // namespace

COLORREF Capture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
  // The bottom row comes first in memory, so y = 0 is found at row height - 1.
  const uint8_t* p = rows.data() + static_cast<size_t>(height - 1 - y) * stride(width) + x * 3;
  return RGB(p[2], p[1], p[0]);
}

bool Capture::saveBmp(const std::wstring& path) const {
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + rows.size());
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (out == nullptr) return false;
  std::fwrite(&file, sizeof file, 1, out);
  std::fwrite(&info, sizeof info, 1, out);
  std::fwrite(rows.data(), 1, rows.size(), out);
  return std::fclose(out) == 0;
}

Capture captureScreen(RECT area) {
  Capture c;
  c.width = area.right - area.left;
  c.height = area.bottom - area.top;
  if (c.width <= 0 || c.height <= 0) return {};
  c.rows.assign(static_cast<size_t>(stride(c.width)) * c.height, 0);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = c.width;
  info.bmiHeader.biHeight = c.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, c.width, c.height, screen, area.left, area.top, SRCCOPY);
  // GDI may still hold the BitBlt in its batch; the DIB's bits may be read directly only after
  // this flush.
  GdiFlush();
  std::copy_n(static_cast<const uint8_t*>(bits), c.rows.size(), c.rows.data());
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return c;
}

Capture captureClientArea(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&r, origin.x, origin.y);
  return captureScreen(r);
}

Capture captureWindow(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return captureScreen(r);
}
