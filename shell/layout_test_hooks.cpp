#include "shell/layout_test_hooks.h"

#include <vector>

#include "events/full_month_page.h"
#include "page/page_scale.h"
#include "page/text_boxes.h"
#include "shell/app_state.h"
#include "shell/dpi.h"
#include "shell/gdi_surface.h"
#include "shell/rules/window_layout.h"
#include "shell/test_hooks.h"
#include "shell/tray_icon_picture.h"

namespace {
constexpr int32_t BoxSides = 4;
constexpr LPARAM DayStride = 16;

std::vector<TextBox>& keptBoxes() {
  static std::vector<TextBox> boxes;
  return boxes;
}

// The link stands at its own place under the page, in the link font.
TextBox linkBox(HDC dc) {
  const AppState& a = app();
  HGDIOBJ old = SelectObject(dc, a.fonts[static_cast<int>(PageFont::linkFont)]);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SIZE extent{};
  GetTextExtentPoint32W(dc, a.linkText.c_str(), static_cast<int>(a.linkText.size()), &extent);
  SelectObject(dc, old);
  const int32_t x = scaleLength(linkLeft(a.geometry, a.unitX), a.dpi);
  const int32_t y = scaleLength(a.geometry.pageHeight, a.dpi);
  return {x, y + tm.tmInternalLeading, x + extent.cx, y + tm.tmHeight,
          std::u16string(a.linkText.begin(), a.linkText.end())};
}

LRESULT measurePage() {
  AppState& a = app();
  std::vector<TextBox>& boxes = keptBoxes();
  boxes.clear();
  HDC window = GetDC(a.window);
  HDC memory = CreateCompatibleDC(window);
  RECT client{};
  GetClientRect(a.window, &client);
  HBITMAP canvas = CreateCompatibleBitmap(window, client.right > 0 ? client.right : 1,
                                          client.bottom > 0 ? client.bottom : 1);
  HGDIOBJ old = SelectObject(memory, canvas);
  {
    MemorySurfaceProvider canvasSurfaces(memory);
    TextBoxProvider measured(canvasSurfaces, boxes);
    ScaledSurfaceProvider surfaces(measured, a.dpi);
    drawMonthPage({a.geometry, &surfaces, nullptr, &localToday}, a.mode, a.viewDate);
  }
  boxes.push_back(linkBox(memory));
  SelectObject(memory, old);
  DeleteObject(canvas);
  DeleteDC(memory);
  ReleaseDC(a.window, window);
  return static_cast<LRESULT>(boxes.size());
}
}  // namespace

LRESULT answerPageTextBox(LPARAM lParam) {
  if (lParam < 0) return measurePage();
  const std::vector<TextBox>& boxes = keptBoxes();
  const size_t i = static_cast<size_t>(lParam / BoxSides);
  if (i >= boxes.size()) return 0;
  const TextBox& b = boxes[i];
  switch (lParam % BoxSides) {
    case 0: return b.left;
    case 1: return b.top;
    case 2: return b.right;
    default: return b.bottom;
  }
}

LRESULT answerTrayPictureOfDay(LPARAM lParam) {
  const int32_t day = static_cast<int32_t>(lParam / DayStride);
  const auto fact = static_cast<TrayPictureFact>(lParam % DayStride);
  HICON icon = drawTrayIcon(day, trayIconSize(taskbarDpi()), currentTaskbarTheme());
  const TrayIconFacts f = readTrayIconFacts(icon);
  if (icon != nullptr) DestroyIcon(icon);
  return trayIconFact(f, fact);
}

LRESULT trayIconFact(const TrayIconFacts& f, TrayPictureFact fact) {
  switch (fact) {
    case TrayPictureFact::Size: return f.size;
    case TrayPictureFact::InkPixels: return f.inkPixels;
    case TrayPictureFact::InkLevel: return f.inkLevel;
    case TrayPictureFact::SoftPixels: return f.softPixels;
    case TrayPictureFact::ClearPixels: return f.clearPixels;
    case TrayPictureFact::InkHeight: return f.inkHeight;
    case TrayPictureFact::LightPixels: return f.lightPixels;
    case TrayPictureFact::DarkPixels: return f.darkPixels;
  }
  return 0;
}
