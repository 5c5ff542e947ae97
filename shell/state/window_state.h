// The main window's object: every piece of state the window needs, owned by
// the window itself (created at WM_NCCREATE, kept in GWLP_USERDATA, deleted
// at WM_NCDESTROY) and handed by reference to the handlers; touched only by
// the user-interface thread. The paint reads it and changes nothing.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "calendar/calendar_date.h"
#include "page/drawing_surface.h"
#include "page/month_page.h"
#include "page/page_geometry.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/platform/gdi_surface.h"
#include "shell/stores/official_state.h"
#include "shell/rules/navigation_rules.h"
#include "shell/rules/ui_language.h"
#include "shell/platform/wide_text.h"

struct DataDownloadJob;

struct WindowState {
  HINSTANCE instance = nullptr;
  HWND window = nullptr;
  CalendarMode mode = ModeJalali;
  CalendarDate viewDate{};  // changed only through setView (shell/view.h)
  NavigationInput input{};
  int32_t unitX = 0;  // the layout's units: the dialog base units at creation
  int32_t unitY = 0;
  int32_t textUnitX = 0;      // the window font's average width, which places the link
  PageGeometry geometry{};    // in 96-DPI units at every resolution
  int32_t dpi = 96;           // of the main window
  int32_t linkTextWidth = 0;  // the link text as drawn, in 96-DPI units

  HWND eventsButton = nullptr;
  HWND prevMonthButton = nullptr;
  HWND nextMonthButton = nullptr;
  HWND yearEdit = nullptr;
  HWND yearSpin = nullptr;
  HWND jalaliMonthList = nullptr;
  HWND miladiMonthList = nullptr;
  HWND hijriMonthList = nullptr;
  HWND buttonTips = nullptr;
  HWND pageName = nullptr;                 // the shown month and today, for screen readers
  HWND focusBeforeDeactivation = nullptr;  // the control that gets the focus back
  std::wstring pageNameText;               // what pageName says, set only when it changes
  bool buttonToolsAdded = false;

  UiLanguage language = UiLanguage::English;  // of the menus, dialogs and messages
  HMENU menuBar = nullptr;
  HMENU trayMenuRoot = nullptr;  // the loaded tray menu, destroyed with the next language's
  HMENU trayMenu = nullptr;
  HWND eventsDialog = nullptr;
  HWND personalDialog = nullptr;    // the one Personal Occasions dialog, while it is open
  HWND comingDaysWindow = nullptr;  // the one Coming Days window, while it is open
  JulianDay selectedDay = 0;        // the day chosen on the page (a click, the arrows); 0: none
  HWND dayTip = nullptr;            // the tooltip of the day under the mouse, made when first needed
  JulianDay dayTipDay = 0;          // the day it shows; 0 while hidden
  std::u16string dayTipText;        // what it shows
  WNDPROC previousEditProc = nullptr;
  // What the year edit holds while that is known: the text the view set or
  // found there, forgotten at the edit's change notification (the user's
  // typing, another program's text), so that a step reads it without asking.
  std::wstring yearEditText;
  bool yearEditTextKnown = false;
  WNDPROC previousListProc = nullptr;  // the three month lists share one class
  PageResources page{};
  std::wstring linkText;

  SYSTEMTIME today{};         // read at the top of every message that uses it
  CalendarDate watchedDay{};  // today as the last resume, unlock or midnight found it
  DWORD lastMessageTick = 0;  // GetTickCount at the last message of the main window
  bool timerArmed = false;
  bool sessionWatched = false;      // registered for the session's notifications
  bool startupFollowUpDue = false;  // the start's work after the first paint is still to come
  int32_t midnightDelay = 0;        // milliseconds the midnight timer was last armed for
  int32_t trayIconId = 0;
  std::u16string trayTip;          // the tooltip last set on the tray icon
  std::u16string lastBalloonText;  // the reminder balloon last shown
  CalendarDate reminderDay{};      // the day a click on that balloon opens
  HICON trayPicture = nullptr;     // the icon last added, when drawn (else a shipped one)
  LRESULT pings = 0;               // test hook pings answered
  bool shownAsFlyout = false;      // opened by a click on the tray icon, beside the clock
  DWORD flyoutHiddenTick = 0;      // GetTickCount when the flyout last hid itself
  // The coming days at the top of the flyout (shell/tray/flyout_coming_days.h):
  // the list, its font, and the band of the client area above the page it
  // takes, in pixels; 0 whenever the window is not shown by the clock.
  HWND flyoutList = nullptr;
  HFONT flyoutListFont = nullptr;
  int32_t comingBand = 0;

  CalendarDataOwner data;  // the data value in use, rebuilt when its files change
  OfficialState official;  // the shown year of Iran's official calendar and the shown categories
  // The events dialog's scrolling: rows above the first line, the month's
  // rows and those in sight, the month they are of; computed where they
  // change (shell/events_rows.h), read by the dialog's paint.
  HWND eventsScrollBar = nullptr;
  int32_t eventsFirstRow = 0;
  int32_t eventsRows = 0;
  int32_t eventsVisibleRows = 1;
  int32_t eventsMonthKey = 0;
  // A download of calendar data running beside the window (shell/data_download.h).
  std::shared_ptr<DataDownloadJob> download;
  HWND downloadDialog = nullptr;
};

// The object of the main window that window belongs to: window itself, one
// of its controls, or a dialog it owns (directly or through another dialog).
WindowState& windowStateOf(HWND window);
// Null before WM_NCCREATE has created it and after WM_NCDESTROY.
WindowState* findWindowState(HWND mainWindow);

// The same record as the calendar routines use.
inline CalendarDate calendarDate(const SYSTEMTIME& t) { return {t.wYear, t.wMonth, t.wDay}; }
CalendarDate localToday();

inline HWND monthListOf(const WindowState& w, CalendarMode mode) {
  switch (mode) {
    case ModeMiladi: return w.miladiMonthList;
    case ModeHijri: return w.hijriMonthList;
    default: return w.jalaliMonthList;
  }
}

// The page is repainted; the child controls, which the paint leaves alone,
// are not (each repaints itself when its own content changes).
inline void invalidatePage(const WindowState& w) {
  RedrawWindow(w.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
}
