// Questions the end-to-end driver asks the running program through one
// registered window message. The program answers them only when started
// with the switch --test-hooks (shell/rules/test_hooks_switch.h); without
// it the message is never registered and nothing answers. They only report
// state (or paint what is already due): none changes state, writes the
// registry or shows anything.
#pragma once
#include <windows.h>

#include "shell/window/layout_report.h"
#include "shell/state/window_state.h"

inline constexpr const wchar_t* TestHookMessageName = L"Velmora.TestHook";

enum class TestHook : WPARAM {
  TrayIconId = 0,         // the identifier of the tray icon now shown, 0 before the first
  PaintNow = 1,           // paints what is invalid at once (UpdateWindow); returns 0
  Ping = 2,               // posted after other posted messages; counts itself
  PingCount = 3,          // how many pings have arrived
  MenuState = 4,          // GetMenuState of command lParam in the menu bar (-1 when absent)
  MenuText = 5,           // a global atom holding the text of command lParam (0 when absent);
                          // the asker deletes it
  ViewDate = 6,           // year * 10000 + month * 100 + day (sign of the year)
  Mode = 7,               // the calendar mode
  MidnightDelay = 8,      // milliseconds the midnight timer was last armed for
  TrayTip = 9,            // a global atom holding the tray tooltip last set (0 before one)
  Dpi = 10,               // the resolution the window is drawn for
  LinkWidth = 11,         // the width of the link text as drawn, in 96-DPI units
  TrayPicture = 12,       // a fact of the drawn tray icon, read back from it, lParam a
                          // TrayPictureFact; 0 for all when the shipped icon is shown
  ReminderFor = 13,       // 1 when a reminder balloon is due on day lParam (a Julian day)
  BalloonText = 14,       // a global atom holding the last balloon's text (0 before one)
  PersonalMarks = 15,     // how many personal-occasion dots the shown page draws
  EventsDialogRows = 16,  // how many rows of the events dialog have the whole text of
                          // global atom lParam (the asker deletes it)
  ReminderText = 17,      // a global atom holding the balloon due on day lParam (0 when none)
  MenuPlace = 18,         // sub-menu * 1000 + position of command lParam in the menu bar (-1 when absent)
  MenuItemCount = 19,     // how many items sub-menu lParam of the menu bar has
  HijriDateOf = 20,       // the Hijri date of day lParam (a Julian day): year * 10000 + month * 100 + day
  DataVersion = 21,       // the version of the calendar data in use (0 for the shipped files)
  EventRowTextAt = 22,    // a global atom holding the tip's text of the events dialog's row
                          // at height lParam of its list (0 for none)
  EventRowsInSight = 23,  // a global atom holding the rows in sight as screen readers get them
  SelectedDay = 24,       // the day chosen on the page (a Julian day; 0 when none)
  DayTipText = 25,        // a global atom holding the day tooltip's text while it shows (0 when hidden)
  RowStep = 26,           // from one week row of the shown page to the next, in 96-DPI units
  // The layout at the window's resolution (layout_test_hooks.h).
  PageTextBox = 100,       // lParam -1 measures, then 4 * i + side reads box i
  TrayPictureOfDay = 101,  // lParam 16 * day + a TrayPictureFact
  WindowFacts = 102,       // lParam a WindowFact
  PageLayout = 103,        // sends the page's layout to window lParam (PageLayoutReport); 1 when sent
  ControlTextRoom = 104,   // pixels to spare around the widest text control lParam shows
                           // (negative when it is cut), or a very small number for no such control
};

enum class WindowFact : LPARAM {
  OpensByTheClock = 0,  // 1 when the tray click opens the window as a flyout
  ShownAsFlyout = 1,    // 1 while the window is shown as one
};

enum class TrayPictureFact : LPARAM {
  Size = 0,         // its side in pixels
  InkPixels = 1,    // pixels of alpha 128 or more
  InkLevel = 2,     // their mean green, 0-255
  SoftPixels = 3,   // alpha 1-254
  ClearPixels = 4,  // alpha 0
  InkHeight = 5,    // rows holding any alpha
  LightPixels = 6,  // of alpha 128 or more, green 200 or more
  DarkPixels = 7,   // of alpha 128 or more, green 55 or less
};

// Called once at start with the switch's verdict; the hooks stay off otherwise.
void enableTestHooks(bool enabled);
// True only for the hook message, and only when the hooks are on.
bool isTestHookMessage(UINT message);
LRESULT answerTestHook(WindowState& w, WPARAM wParam, LPARAM lParam);
