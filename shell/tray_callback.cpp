#include "shell/tray_callback.h"

#include <shellapi.h>

#include "shell/app_state.h"
#include "shell/flyout.h"

namespace {
// A click on the reminder balloon opens the window on the reminder's day.
void openReminderDay() {
  AppState& a = app();
  a.viewDate = a.reminderDay;
  ShowWindow(a.window, SW_SHOWNORMAL);
  SetForegroundWindow(a.window);
  invalidatePage();
}
}  // namespace

void onTrayCallback(LPARAM mouseMessage) {
  AppState& a = app();
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
      if (clickOpensFlyout()) break;
      ShowWindow(a.window, SW_HIDE);
      break;
    case WM_LBUTTONDBLCLK:
      endFlyout();
      ShowWindow(a.window, SW_SHOWNORMAL);
      SetForegroundWindow(a.window);
      SetFocus(a.yearEdit);
      break;
    case WM_RBUTTONDOWN: {
      POINT cursor{};
      GetCursorPos(&cursor);
      SetForegroundWindow(a.window);
      TrackPopupMenu(a.trayMenu, 0, cursor.x, cursor.y, 0, a.window, nullptr);
      // Lets the menu close when the user clicks elsewhere.
      PostMessageW(a.window, WM_NULL, 0, 0);
      break;
    }
    case NIN_BALLOONUSERCLICK:
      openReminderDay();
      break;
  }
}
