/*
 * Turns a monitor's work area and two resolutions, the frame's and the page's, into the window's
 * outer rectangle. Creation and later refitting share outerSize and keptInside, so both follow the
 * same rules for size and place. Only the client area scales with the page; the frame follows the
 * monitor.
 */
#include "shell/platform/work_area.h"

#include "page/page_scale.h"
#include "shell/platform/dpi.h"

namespace {
constexpr SIZE OuterSizeAt96{400, 569};
constexpr POINT InitialCorner{300, 90};

ScreenRect fromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

ScreenRect workAreaOfMonitor(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // Without a monitor, or when the query fails, the primary monitor's work area stands in.
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return fromRect(work);
  }
  return fromRect(info.rcWork);
}

ScreenSize frameAt(DWORD style, int32_t dpi) {
  const SIZE frame = outerSizeForDpi(style, 0, 0, dpi);
  return {frame.cx, frame.cy};
}

// The client area of the 96-DPI window.
ScreenSize clientAt96(DWORD style) {
  // A frame of 16 x 39, for example, would leave a client area of 384 x 530.
  const ScreenSize frame = frameAt(style, BaseDpi);
  return {OuterSizeAt96.cx - frame.width, OuterSizeAt96.cy - frame.height};
}

int32_t fittedDpiIn(ScreenRect work, DWORD style, int32_t dpi) {
  const ScreenSize frame = frameAt(style, dpi);
  // The lambda ignores the resolution it is asked about, because the frame stays at the monitor's
  // dpi however small the page is drawn.
  return fittedDpi(dpi, clientAt96(style), {work.width(), work.height()}, [&](int32_t) { return frame; });
}

// 400 x 569 at 96 DPI; elsewhere the same client area drawn at pageDpi in
// the frame of the monitor's dpi.
SIZE outerSize(DWORD style, int32_t pageDpi, int32_t dpi) {
  if (pageDpi == BaseDpi && dpi == BaseDpi) return OuterSizeAt96;
  const ScreenSize client = clientAt96(style);
  return outerSizeForDpi(style, scaleLength(client.width, pageDpi), scaleLength(client.height, pageDpi), dpi);
}
}  // namespace

ScreenRect workAreaOf(HWND window) {
  return workAreaOfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

ScreenRect initialWindowRect(DWORD style) {
  const int32_t dpi = systemDpi();
  // No window exists yet, so the fixed corner picks the monitor.
  const ScreenRect work = workAreaOfMonitor(MonitorFromPoint(InitialCorner, MONITOR_DEFAULTTONEAREST));
  const SIZE size = outerSize(style, fittedDpiIn(work, style, dpi), dpi);
  return keptInside({InitialCorner.x, InitialCorner.y, InitialCorner.x + size.cx, InitialCorner.y + size.cy},
                    work);
}

int32_t fittedWindowDpi(HWND window, DWORD style, int32_t dpi) {
  return fittedDpiIn(workAreaOf(window), style, dpi);
}

void fitWindowToWorkArea(HWND window, DWORD style, int32_t pageDpi) {
  RECT now{};
  if (!GetWindowRect(window, &now)) return;
  const SIZE size = outerSize(style, pageDpi, windowDpi(window));
  // The current top left corner is the starting point, so a new size grows or shrinks to the right
  // and downwards first.
  const ScreenRect wanted =
      keptInside({now.left, now.top, now.left + size.cx, now.top + size.cy}, workAreaOf(window));
  if (wanted == fromRect(now)) return;
  SetWindowPos(window, nullptr, wanted.left, wanted.top, wanted.width(), wanted.height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}
