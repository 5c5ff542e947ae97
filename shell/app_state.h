// The application state owned by the main window for the life of the
// process; touched only by the user-interface thread.
#pragma once
#include <windows.h>

#include <string>

#include "calendar/calendar_date.h"
#include "page/drawing_surface.h"
#include "page/month_page.h"
#include "page/page_geometry.h"
#include "shell/official_state.h"
#include "shell/rules/navigation_rules.h"

struct AppState {
  HINSTANCE instance = nullptr;
  HWND window = nullptr;
  CalendarMode mode = ModeJalali;
  CalendarDate viewDate{};
  NavigationInput input{};
  int32_t unitX = 0;
  int32_t unitY = 0;
  PageGeometry geometry{};  // in 96-DPI units at every resolution
  int32_t dpi = 96;          // of the main window
  int32_t linkTextWidth = 0; // the link text as drawn, in 96-DPI units

  HWND eventsButton = nullptr;
  HWND prevMonthButton = nullptr;
  HWND nextMonthButton = nullptr;
  HWND yearEdit = nullptr;
  HWND yearSpin = nullptr;
  HWND jalaliMonthList = nullptr;
  HWND miladiMonthList = nullptr;
  HWND hijriMonthList = nullptr;
  HWND buttonTips = nullptr;
  HWND pageName = nullptr;  // the shown month and today, for screen readers
  bool buttonToolsAdded = false;

  HMENU menuBar = nullptr;
  HMENU trayMenu = nullptr;
  HWND eventsDialog = nullptr;
  HWND personalDialog = nullptr;  // the one Personal Occasions dialog, while it is open
  WNDPROC previousEditProc = nullptr;
  HFONT fonts[PageFontCount]{};
  HBITMAP weekdayBitmaps[WeekdayBitmapCount]{};  // bitmaps 214 to 220, for the window's life
  std::wstring linkText;

  SYSTEMTIME today{};  // read at the top of every message that uses it
  DWORD lastMessageTick = 0;  // GetTickCount at the last message of the main window
  bool timerArmed = false;
  int32_t trayIconId = 0;
  std::u16string trayTip;          // the tooltip last set on the tray icon
  std::u16string lastBalloonText;  // the reminder balloon last shown
  CalendarDate reminderDay{};      // the day a click on that balloon opens
  HICON trayPicture = nullptr;  // the icon last added, when drawn (else a shipped one)
  bool shownAsFlyout = false;   // opened by a click on the tray icon, beside the clock
  DWORD flyoutHiddenTick = 0;   // GetTickCount when the flyout last hid itself

  OfficialState official;  // Iran's official calendar and the shown categories
  // The events dialog's scrolling: rows above the first line, the month's
  // rows and those in sight at the last paint, the month they were of.
  HWND eventsScrollBar = nullptr;
  int32_t eventsFirstRow = 0;
  int32_t eventsRows = 0;
  int32_t eventsVisibleRows = 1;
  int32_t eventsMonthKey = 0;
};

AppState& app();

// The same record as the calendar routines use.
inline CalendarDate calendarDate(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay};
}
CalendarDate localToday();

// UTF-16 texts of the calendar code as NUL-terminated wide strings.
inline std::wstring wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline HWND monthListOf(CalendarMode mode) {
  switch (mode) {
    case ModeMiladi: return app().miladiMonthList;
    case ModeHijri: return app().hijriMonthList;
    default: return app().jalaliMonthList;
  }
}

// The whole client area is drawn again at the next paint.
// The page is repainted; the child controls, which the paint leaves alone,
// are not (each repaints itself when its own content changes).
inline void invalidatePage() {
  RedrawWindow(app().window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
}
