#include "shell/tray/flyout.h"

#include <shellapi.h>

#include "shell/tray/flyout_coming_days.h"

#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/state/window_state.h"
#include "shell/rules/window_placement.h"
#include "shell/stores/user_settings.h"
#include "shell/platform/work_area.h"

namespace {
constexpr const wchar_t* OpenByTheClockValue = L"OpenByTheClock";
// Between the window and the taskbar, in 96-DPI units.
constexpr int32_t FlyoutMargin = 8;
// A click on the icon while the flyout is shown first takes the focus from
// it, which hides it; a click that soon after is that same click and does
// not open it again.
constexpr DWORD SameClickMilliseconds = 300;

ScreenRect rectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// The notification area: the tray icon itself where the system tells it,
// else the taskbar's notification window, else the taskbar's end.
ScreenRect notificationArea(const WindowState& a, HWND taskbar, ScreenRect work) {
  NOTIFYICONIDENTIFIER icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = a.window;
  icon.uID = static_cast<UINT>(a.trayIconId);
  RECT r{};
  if (a.trayIconId != 0 && Shell_NotifyIconGetRect(&icon, &r) == S_OK && r.right > r.left) {
    return {r.left, r.top, r.right, r.bottom};
  }
  HWND notify = taskbar != nullptr ? FindWindowExW(taskbar, nullptr, L"TrayNotifyWnd", nullptr) : nullptr;
  if (notify != nullptr) return rectOf(notify);
  return {work.right, work.bottom, work.right, work.bottom};
}

ScreenRect flyoutPlace(const WindowState& a) {
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  const ScreenRect work = workAreaOf(taskbar != nullptr ? taskbar : a.window);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromRect(reinterpret_cast<const RECT*>(&work), MONITOR_DEFAULTTONEAREST), &monitor);
  const ScreenRect screen{monitor.rcMonitor.left, monitor.rcMonitor.top, monitor.rcMonitor.right,
                          monitor.rcMonitor.bottom};
  const TaskbarEdge edge = taskbar != nullptr ? taskbarEdge(screen, rectOf(taskbar)) : TaskbarEdge::Bottom;
  const ScreenRect window = rectOf(a.window);
  return flyoutRect({window.width(), window.height()}, work, edge, notificationArea(a, taskbar, work),
                    scaleLength(FlyoutMargin, a.dpi));
}

void openFlyout(WindowState& a) {
  showFlyoutComingDays(a);  // the window grows by the list before it is placed
  const ScreenRect place = flyoutPlace(a);
  SetWindowPos(a.window, HWND_TOP, place.left, place.top, 0, 0, SWP_NOSIZE);
  ShowWindow(a.window, SW_SHOWNORMAL);
  // The page is drawn again below the band: a window sized while hidden is
  // not always painted whole when it shows.
  invalidatePage(a);
  SetForegroundWindow(a.window);
  SetFocus(a.yearEdit);
  a.shownAsFlyout = true;
}

void hideFlyout(WindowState& a) {
  a.shownAsFlyout = false;
  a.flyoutHiddenTick = GetTickCount();
  ShowWindow(a.window, SW_HIDE);
  hideFlyoutComingDays(a, true);
}
}  // namespace

bool opensByTheClock() { return readUserSetting(OpenByTheClockValue, 0) == 1; }

void showOpenByTheClockSetting(const WindowState& w) {
  CheckMenuItem(w.menuBar, IDM_OPEN_BY_THE_CLOCK,
                MF_BYCOMMAND | (opensByTheClock() ? MF_CHECKED : MF_UNCHECKED));
}

void toggleOpenByTheClock(const WindowState& w) {
  writeUserSetting(OpenByTheClockValue, opensByTheClock() ? 0 : 1);
  showOpenByTheClockSetting(w);
}

bool clickOpensFlyout(WindowState& a) {
  if (!opensByTheClock()) return false;
  if (a.shownAsFlyout && IsWindowVisible(a.window)) {
    hideFlyout(a);
  } else if (GetTickCount() - a.flyoutHiddenTick > SameClickMilliseconds) {
    openFlyout(a);
  }
  return true;
}

void onApplicationActivation(WindowState& w, bool active) {
  if (!active && w.shownAsFlyout) hideFlyout(w);
}

void endFlyout(WindowState& w) {
  w.shownAsFlyout = false;
  hideFlyoutComingDays(w, true);
  invalidatePage(w);
}

void refitFlyout(WindowState& w, bool sizedAnew) {
  // A window sized anew is already its own size, without the band.
  hideFlyoutComingDays(w, !sizedAnew);
  if (!w.shownAsFlyout) return;
  showFlyoutComingDays(w);
  const ScreenRect place = flyoutPlace(w);
  SetWindowPos(w.window, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  invalidatePage(w);
}
