#include "shell/tray/tray_callback.h"

#include <shellapi.h>

#include "shell/tray/date_clipboard.h"
#include "shell/tray/flyout.h"
#include "shell/platform/localized_resources.h"
#include "shell/state/view.h"
#include "shell/state/window_state.h"

namespace {
// A click on the reminder balloon opens the window on the reminder's day.
void openReminderDay(WindowState& w) {
  ShowWindow(w.window, SW_SHOWNORMAL);
  SetForegroundWindow(w.window);
  if (w.reminderDay.month != 0) setView(w, w.reminderDay);  // none before a balloon
}
}  // namespace

void onTrayCallback(WindowState& w, LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
      if (clickOpensFlyout(w)) break;
      ShowWindow(w.window, SW_HIDE);
      break;
    case WM_LBUTTONDBLCLK:
      endFlyout(w);
      ShowWindow(w.window, SW_SHOWNORMAL);
      SetForegroundWindow(w.window);
      SetFocus(w.yearEdit);
      break;
    case WM_RBUTTONDOWN: {
      POINT cursor{};
      GetCursorPos(&cursor);
      SetForegroundWindow(w.window);
      showTodaysDateInCopyItems(w);
      TrackPopupMenu(w.trayMenu, popupMenuFlags(w.language), cursor.x, cursor.y, 0, w.window, nullptr);
      // Lets the menu close when the user clicks elsewhere.
      PostMessageW(w.window, WM_NULL, 0, 0);
      break;
    }
    case NIN_BALLOONUSERCLICK: openReminderDay(w); break;
  }
}
