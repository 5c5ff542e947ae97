/*
 * Draws the month page into an off-screen bitmap to learn where its texts land, and reads facts
 * back from a freshly drawn tray icon. measurePageTexts records the boxes while drawing and adds
 * the link's box last.
 */
#include "shell/layout_test_hooks.h"

#include "events/full_month_page.h"
#include "page/page_scale.h"
#include "shell/calendar_data_owner.h"
#include "shell/window_state.h"
#include "shell/dpi.h"
#include "shell/gdi_surface.h"
#include "shell/rules/window_layout.h"

namespace {
// The link stands at its own place under the page, in the link font.
TextBox linkBox(const WindowState& a, HDC dc) {
  HGDIOBJ old = SelectObject(dc, a.page.fonts[static_cast<int>(PageFont::LinkFont)]);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SIZE extent{};
  GetTextExtentPoint32W(dc, a.linkText.c_str(), static_cast<int>(a.linkText.size()), &extent);
  SelectObject(dc, old);
  const int32_t x = scaleLength(linkLeft(a.geometry, a.textUnitX), a.dpi);
  const int32_t y = scaleLength(a.geometry.pageHeight, a.dpi);
  // The box leaves out the internal leading above the letters: with y 300, leading 3 and height 16
  // it runs from 303 to 316.
  return {x, y + tm.tmInternalLeading, x + extent.cx, y + tm.tmHeight,
          std::u16string(a.linkText.begin(), a.linkText.end())};
}
}  // namespace

std::vector<TextBox> measurePageTexts(const WindowState& a) {
  std::vector<TextBox> boxes;
  HDC window = GetDC(a.window);
  HDC memory = CreateCompatibleDC(window);
  RECT client{};
  GetClientRect(a.window, &client);
  // The bitmap is made from the window's DC because a new memory DC holds a monochrome one; a zero
  // side is raised to 1.
  HBITMAP canvas = CreateCompatibleBitmap(window, client.right > 0 ? client.right : 1,
                                          client.bottom > 0 ? client.bottom : 1);
  HGDIOBJ old = SelectObject(memory, canvas);
  {
    // Scaling comes before recording, so the boxes are in client pixels rather than 96-DPI units.
    MemorySurfaceProvider canvasSurfaces(a.page, memory);
    TextBoxProvider measured(canvasSurfaces, boxes);
    ScaledSurfaceProvider surfaces(measured, a.dpi);
    drawMonthPage({a.geometry, &surfaces, localToday(), a.data.value()}, a.mode, a.viewDate);
  }
  boxes.push_back(linkBox(a, memory));
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);
  ReleaseDC(a.window, window);
  return boxes;
}

TrayIconFacts trayPictureOfDay(int32_t day) {
  HICON icon = drawTrayIcon(day, trayIconSize(taskbarDpi()), currentTaskbarTheme());
  const TrayIconFacts facts = readTrayIconFacts(icon);
  if (icon != nullptr) DestroyIcon(icon);
  return facts;
}
