#include "shell/window/main_window_paint.h"

#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "shell/platform/gdi_surface.h"
#include "shell/window/page_link.h"

namespace {
// Leaves the visible child controls out of what dc paints, so the copy of the
// page does not cover them (the window has no WS_CLIPCHILDREN).
void excludeVisibleChildren(HWND window, HDC dc) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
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
  excludeVisibleChildren(w.window, dc);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(memory);
  EndPaint(w.window, &ps);
  return 0;
}
