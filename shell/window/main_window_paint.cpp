#include "shell/window/main_window_paint.h"

#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "shell/platform/gdi_surface.h"
#include "shell/window/page_link.h"

namespace {
// Copies the part of the page that needs painting to the window, leaving
// out the visible child controls so that the copy does not cover them: the
// window has no WS_CLIPCHILDREN, but a DC asked for with DCX_CLIPCHILDREN
// comes clipped by the window system in one go (asking for each child and
// excluding it took as long as copying the page).
void copyToWindow(HWND window, HDC memory, const RECT& box) {
  HDC target = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPCHILDREN);
  if (target == nullptr) return;
  BitBlt(target, box.left, box.top, box.right - box.left, box.bottom - box.top, memory, box.left, box.top,
         SRCCOPY);
  ReleaseDC(window, target);
}
// The page's name for screen readers is a control of no size: while it has
// the keyboard focus, the system's focus rectangle round the panel shows
// where the focus is. Nothing is drawn otherwise.
void drawPageFocus(const WindowState& w, HDC dc) {
  if (GetFocus() != w.pageName || w.pageName == nullptr) return;
  constexpr int32_t FocusRoom = 2;
  const PanelRect panel = panelRect(w.geometry);
  RECT r{scaleLength(panel.left - FocusRoom, w.dpi), scaleLength(panel.top - FocusRoom, w.dpi),
         scaleLength(panel.right + FocusRoom, w.dpi), scaleLength(panel.bottom + FocusRoom, w.dpi)};
  DrawFocusRect(dc, &r);
}
}  // namespace

// The link and the page are drawn into a bitmap the size of the client area,
// on the class's background, and copied to the window in one go: the window
// never shows a half-drawn page. The page sets no controls: the view
// put the shown month into them when it changed.
LRESULT paintMainWindow(const WindowState& w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w.window, &ps);
  RECT client{};
  GetClientRect(w.window, &client);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldCanvas = SelectObject(memory, canvas);
  FillRect(memory, &client, reinterpret_cast<HBRUSH>(GetClassLongPtrW(w.window, GCLP_HBRBACKGROUND)));
  // The page lies below the coming days at the top of a flyout.
  SetViewportOrgEx(memory, 0, w.comingBand, nullptr);
  const int linkState = SaveDC(memory);
  drawLink(w, memory);
  RestoreDC(memory, linkState);
  MemorySurfaceProvider canvasSurfaces(w.page, memory);
  ScaledSurfaceProvider surfaces(canvasSurfaces, w.dpi);
  // Held for the whole paint: a message handled meanwhile may build the
  // value again.
  const std::shared_ptr<const CalendarData> data = w.data.held();
  const PageContext page{w.geometry, &surfaces, localToday(), *data, w.selectedDay};
  drawMonthPage(page, w.mode, w.viewDate);
  drawPageFocus(w, memory);
  SetViewportOrgEx(memory, 0, 0, nullptr);  // the copy below reads the canvas from its corner
  copyToWindow(w.window, memory, ps.rcPaint);
  SelectObject(memory, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(memory);
  EndPaint(w.window, &ps);
  return 0;
}
