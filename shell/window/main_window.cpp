#include "shell/window/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <memory>

#include "reader/data_file_reader.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/window/button_tips.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/window/control_sizes.h"
#include "shell/tray/date_clipboard.h"
#include "shell/window/day_change.h"
#include "shell/platform/dpi.h"
#include "shell/dialogs/events_dialog_window.h"
#include "shell/state/events_rows.h"
#include "shell/tray/flyout.h"
#include "shell/tray/flyout_coming_days.h"
#include "shell/platform/gdi_surface.h"
#include "shell/dialogs/help_and_about.h"
#include "shell/dialogs/holiday_export.h"
#include "shell/window/interface_language.h"
#include "shell/window/main_window_controls.h"
#include "shell/window/main_window_paint.h"
#include "shell/window/midnight_timer.h"
#include "shell/window/navigation.h"
#include "shell/state/official_calendar_state.h"
#include "shell/window/page_link.h"
#include "shell/stores/calendar_data_store.h"
#include "shell/downloads/calendar_data_update.h"
#include "shell/downloads/data_download.h"
#include "shell/dialogs/hijri_month_dialog.h"
#include "shell/dialogs/personal_dialog.h"
#include "shell/stores/personal_store.h"
#include "shell/tray/reminders.h"
#include "shell/dialogs/coming_days_window.h"
#include "shell/window/day_selection.h"
#include "shell/state/text_language.h"
#include "shell/rules/key_commands.h"
#include "shell/stores/settings.h"
#include "shell/window/startup_registration.h"
#include "shell/window/test_hooks.h"
#include "shell/tray/tray_callback.h"
#include "shell/tray/tray_icon.h"
#include "shell/state/view.h"
#include "shell/window/window_commands.h"
#include "shell/platform/work_area.h"

CalendarDate localToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return calendarDate(now);
}

WindowState* findWindowState(HWND mainWindow) {
  return reinterpret_cast<WindowState*>(GetWindowLongPtrW(mainWindow, GWLP_USERDATA));
}

namespace {
// The top-level window at the end of window's owners. GA_ROOTOWNER follows
// GetParent, which names no owner of an overlapped window such as the events
// dialog, so it would stop there; the owners are followed instead.
HWND rootOwner(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  for (HWND owner = top != nullptr ? GetWindow(top, GW_OWNER) : nullptr; owner != nullptr;
       owner = GetWindow(top, GW_OWNER)) {
    top = GetAncestor(owner, GA_ROOT);
  }
  return top;
}
}  // namespace

WindowState& windowStateOf(HWND window) {
  // Only the user-interface thread runs here, and only while the main window
  // exists; a state of nothing keeps a stray call from touching freed memory.
  static WindowState none;
  WindowState* state = findWindowState(rootOwner(window));
  return state != nullptr ? *state : none;
}

namespace {
constexpr DWORD MainWindowStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
static_assert(MainWindowStyle == 0x10CA0000);

constexpr UINT DpiChangedMessage = 0x02E0;  // WM_DPICHANGED
// Beside TrayCallbackMessage (WM_USER + 1) and DataDownloadDoneMessage (+ 2).
constexpr UINT StartupFollowUpMessage = WM_USER + 3;

// Layout units in 96-DPI units: the system font grows with the system DPI.
int32_t unscaledUnit(int32_t unit) { return unscaleLength(unit, systemDpi()); }

LRESULT onCreate(WindowState& w) {
  w.dpi = fittedWindowDpi(w.window, MainWindowStyle, windowDpi(w.window));
  const LONG units = GetDialogBaseUnits();
  w.unitX = unscaledUnit(LOWORD(units));
  w.unitY = unscaledUnit(HIWORD(units));
  w.mode = ModeJalali;
  const CalendarDate today = calendarDate(w.today);
  w.input = {today.year, today.month, today.day};
  w.viewDate = today;
  w.data.refresh();
  w.page.instance = w.instance;
  createControls(w);
  createPageFonts(w.page, w.dpi);
  loadPageBitmaps(w.page);
  setButtonFaces(w);
  w.buttonTips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, w.window, nullptr,
                                 w.instance, nullptr);
  w.language = languageInUse();
  loadMenus(w);
  w.linkText = wide(siteLinkText);
  measureLinkText(w);
  setControlFonts(w);
  setMode(w, rememberedMode());
  SetFocus(w.yearEdit);
  if (startupValueExists()) showStartupItem(w, true, false);
  startDayChangeWatch(w);
  w.data.usePersonalFile();
  showRemindersSetting(w);
  showOpenByTheClockSetting(w);
  showCategorySettings(w);
  prepareOfficialCalendar(w.official, w.data.held(), jdToJalali(gregorianToJd(today)).year);
  showWeeklyDataCheckSetting(w);
  showShippedDataSetting(w);
  showDataUpdateItems(w);
  // The first paint comes before the message loop takes this message.
  w.startupFollowUpDue = true;
  PostMessageW(w.window, StartupFollowUpMessage, 0, 0);
  return 0;
}

// The start's work the first paint does not need: the session's unlock
// notifications, today's reminder and the weekly data check. Done once, at
// its posted message or at the first message before it that reads the data
// or the clock, so nothing the user or another program asks for sees the
// window without it.
void followUpStartup(WindowState& w) {
  if (!w.startupFollowUpDue) return;
  w.startupFollowUpDue = false;
  watchSessionUnlock(w);
  remindIfDue(w, calendarDate(w.today));
  postWeeklyDataCheckIfDue(w);
}

// The menus again in the language now chosen, with the checks and the
// startup item as they were.
void showLanguage(WindowState& w) {
  loadMenus(w);
  const UINT modeItems[] = {IDM_JALALI_MODE, IDM_MILADI_MODE, IDM_HIJRI_MODE};
  CheckMenuItem(w.menuBar, modeItems[w.mode], MF_BYCOMMAND | MF_CHECKED);
  if (startupValueExists()) showStartupItem(w, true, false);
  showRemindersSetting(w);
  showOpenByTheClockSetting(w);
  showCategorySettings(w);
  showWeeklyDataCheckSetting(w);
  DrawMenuBar(w.window);
  refitFlyout(w, false);
}

LRESULT onClose(WindowState& w) {
  refreshTrayIcon(w);
  ShowWindow(w.window, SW_HIDE);
  closeEventsDialog(w);
  return 0;
}

void onDestroy(WindowState& w) {
  stopDayChangeWatch(w);
  deletePageFonts(w.page);
  deletePageBitmaps(w.page);
  PostQuitMessage(0);
}

// Fonts and faces for drawing at dpi; the next resize lays the controls out
// again, in the window font's units from now on.
void useDpi(WindowState& w, int32_t dpi) {
  w.dpi = dpi;
  w.unitX = w.textUnitX;
  deletePageFonts(w.page);
  createPageFonts(w.page, w.dpi);
  measureLinkText(w);
  setControlFonts(w);
  setButtonFaces(w);
  if (w.trayIconId != 0) refreshTrayIcon(w);  // the taskbar's resolution may have changed too
}

// The window moved to a screen of another resolution: fonts, faces and the
// suggested size of the system, unless the window would not fit the work
// area there; then it is drawn smaller and moved inside it.
LRESULT onDpiChanged(WindowState& w, WPARAM wParam, LPARAM lParam) {
  const int32_t dpi = HIWORD(wParam) > 0 ? HIWORD(wParam) : windowDpi(w.window);
  useDpi(w, fittedWindowDpi(w.window, MainWindowStyle, dpi));
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  if (suggested != nullptr) {
    SetWindowPos(w.window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  fitWindowToWorkArea(w.window, MainWindowStyle, w.dpi);
  refitFlyout(w, true);
  invalidatePage(w);
  return 0;
}

// A monitor came, went or changed its size: the window fits its work area
// again and is moved back onto it.
void onDisplayChange(WindowState& w) {
  const int32_t dpi = fittedWindowDpi(w.window, MainWindowStyle, windowDpi(w.window));
  if (dpi != w.dpi) useDpi(w, dpi);
  else if (w.trayIconId != 0) refreshTrayIcon(w);
  fitWindowToWorkArea(w.window, MainWindowStyle, w.dpi);
  refitFlyout(w, true);
  invalidatePage(w);
}

// An open events dialog and the tray tooltip follow the shown categories.
void showCategoryChange(WindowState& w) {
  if (w.eventsDialog != nullptr) {
    RedrawWindow(w.eventsDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  updateTrayTip(w);
}

// The light or dark theme of the taskbar changed: the tray icon, where there
// is one, is drawn again in the colour that reads on it.
void onSettingChange(WindowState& w, LPARAM lParam) {
  const auto* area = reinterpret_cast<const wchar_t*>(lParam);
  if (area != nullptr && lstrcmpW(area, L"ImmersiveColorSet") == 0 && w.trayIconId != 0) {
    refreshTrayIcon(w);
  }
}

LRESULT onCommand(WindowState& w, WPARAM wParam, LPARAM lParam) {
  // The year edit's text changed: the view no longer knows what it holds.
  if (HIWORD(wParam) == EN_CHANGE && reinterpret_cast<HWND>(lParam) == w.yearEdit)
    w.yearEditTextKnown = false;
  if (onFlyoutComingDaysCommand(w, wParam, lParam)) return 0;
  switch (LOWORD(wParam)) {
    case commandId(ControlId::PrevMonthButton): previousMonth(w); break;
    case commandId(ControlId::NextMonthButton): nextMonth(w); break;
    case commandId(ControlId::EventsButton): openEventsDialog(w); break;
    case IDM_TRAY_OPEN:
      endFlyout(w);
      showFromTray(w);
      return 0;
    case IDM_TRAY_EXIT:
    case IDM_EXIT: exitProgram(w); break;
    case IDM_GO_TO_TODAY: goToToday(w); break;
    case IDM_JALALI_MODE: chooseMode(w, ModeJalali); return 0;
    case IDM_MILADI_MODE: chooseMode(w, ModeMiladi); return 0;
    case IDM_HIJRI_MODE: chooseMode(w, ModeHijri); return 0;
    case IDM_ADD_TO_STARTUP: addToStartup(w); break;
    case IDM_REMOVE_FROM_STARTUP: removeFromStartup(w); break;
    case IDM_CONTENTS: openHelpPage(w); break;
    case IDM_ABOUT: showAboutBox(w); break;
    case IDM_CHECK_FOR_UPDATES: openUpdatePage(w); break;
    case IDM_PREVIOUS_YEAR: stepYear(w, -1); return 0;
    case IDM_NEXT_YEAR: stepYear(w, 1); return 0;
    case IDM_PERSONAL_OCCASIONS: openPersonalDialog(w.window); break;
    case IDM_EXPORT_HOLIDAYS: exportHolidays(w); break;
    case IDM_REMINDERS: toggleReminders(w); break;
    case IDM_REMIND_HOLIDAYS_DAY_BEFORE: toggleHolidayReminders(w); break;
    case IDM_MONTH_EVENTS: openEventsDialog(w); return 0;
    case IDM_COMING_DAYS: openComingDays(w); return 0;
    case IDM_UPDATE_CALENDAR_DATA: updateCalendarData(w); break;
    case IDM_IMPORT_CALENDAR_DATA: importCalendarData(w); break;
    case IDM_HIJRI_MONTH_START: openHijriMonthDialog(w); break;
    case IDM_WEEKLY_DATA_CHECK: toggleWeeklyDataCheck(w); break;
    case IDM_DATA_CHECK_DUE: askForWeeklyDataCheck(w); break;
    case IDM_CANCEL_DATA_DOWNLOAD: cancelCalendarDataDownload(w); break;
    case IDM_USE_SHIPPED_DATA: toggleShippedCalendarData(w); break;
    case IDM_OPEN_BY_THE_CLOCK: toggleOpenByTheClock(w); break;
    case IDM_LANGUAGE_PERSIAN:
    case IDM_LANGUAGE_ENGLISH:
    case IDM_LANGUAGE_AS_WINDOWS:
      if (storeLanguageChoice(w, LOWORD(wParam))) showLanguage(w);
      return 0;
    default:
      if (toggleCategory(w, LOWORD(wParam))) {
        showCategoryChange(w);
      } else {
        copyTodaysDate(w, LOWORD(wParam));
      }
      break;
  }
  // Menu items and button clicks carry notification code 0, so this acts
  // only on a month list's selection change.
  return selectMonthFromList(w, wParam, lParam);
}

// A mouse position in the client area as the page's own: below the coming
// days, when the window shows them at its top.
LPARAM onPage(const WindowState& w, LPARAM position) {
  if (w.comingBand == 0) return position;
  return MAKELPARAM(GET_X_LPARAM(position), GET_Y_LPARAM(position) - w.comingBand);
}

void onMouseMove(WindowState& w, LPARAM lParam) {
  showLinkCursor(w, lParam);
  updateButtonTips(w);
  showDayTipAt(w, lParam);
}

// The messages whose handling reads the data files or today's date; the
// others (mouse moves, hit tests, cursor, sizing) skip both checks, and so
// does the paint-now hook, whose paint makes them itself.
bool usesDataAndClock(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_CREATE:
    case WM_PAINT:
    case WM_TIMECHANGE:
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_TIMER:
    case WM_CLOSE:
    case TrayCallbackMessage:
    case StartupFollowUpMessage: return true;
    default: return isTestHookMessage(message) && static_cast<TestHook>(wParam) != TestHook::PaintNow;
  }
}

// The window's object is made before any other message that needs it and
// goes with the window's last message.
WindowState* ownState(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<WindowState>();
    state->window = window;
    state->instance = reinterpret_cast<const CREATESTRUCTW*>(lParam)->hInstance;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
    return state.release();
  }
  return findWindowState(window);
}

// The window is no dialog, so the system gives the focus back to the window
// itself when it is activated again (the events dialog closed by Escape, a
// switch between programs): the control that had it gets it back instead.
bool keepFocusAcrossActivation(WindowState& w, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    // The window itself (a chosen day takes the keys there) is the system's
    // way again, so nothing is kept for it.
    HWND focus = GetFocus();
    w.focusBeforeDeactivation = focus != nullptr && IsChild(w.window, focus) ? focus : nullptr;
    return false;
  }
  HWND kept = w.focusBeforeDeactivation;
  if (kept == nullptr || !IsWindow(kept) || !IsChild(w.window, kept) || !IsWindowVisible(kept) ||
      HIWORD(wParam) != 0) {
    return false;  // minimised, or nothing to go back to: the system's way
  }
  SetFocus(kept);
  return true;
}

LRESULT answerMessage(WindowState& w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (usesDataAndClock(message, wParam)) {
    // An edit of calendar.ini or events.ini shows at the next paint.
    w.data.refresh();
    GetLocalTime(&w.today);
    if (message != WM_CREATE && message != WM_PAINT) followUpStartup(w);
  }
  // Timer 0 acts only after ten quiet minutes; the midnight timer always.
  if (message == WM_TIMER && wParam == QuietTimerId && !quietPeriodOver(w)) return 0;
  if (message == WM_TIMER && wParam == DataDownloadTimerId) {
    watchCalendarDataDownload(w);
    return 0;
  }
  noteMessage(w);
  if (onDayChangeMessage(w, message, wParam)) return DefWindowProcW(w.window, message, wParam, lParam);
  switch (message) {
    case DpiChangedMessage: return onDpiChanged(w, wParam, lParam);
    case WM_CREATE: return onCreate(w);
    case WM_DESTROY: onDestroy(w); break;
    case WM_SIZE: layOutControls(w, lParam); return 0;
    case WM_PAINT: return paintMainWindow(w);
    case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
    case WM_CLOSE: return onClose(w);
    case WM_TIMECHANGE:
      goToToday(w);
      remindIfDue(w, localToday());
      return 0;
    case WM_SETTINGCHANGE: onSettingChange(w, lParam); break;
    case WM_DISPLAYCHANGE: onDisplayChange(w); break;
    case WM_ACTIVATEAPP: onApplicationActivation(w, wParam != FALSE); break;
    case WM_ACTIVATE:
      if (keepFocusAcrossActivation(w, wParam)) return 0;
      break;
    case WM_NOTIFY: return onSpinNotify(w, lParam);
    case WM_COMMAND: return onCommand(w, wParam, lParam);
    case WM_TIMER: onTimer(w); return 0;
    case WM_MOUSEMOVE: onMouseMove(w, onPage(w, lParam)); return 0;
    case WM_LBUTTONDOWN:
      openLinkAt(w, onPage(w, lParam));
      chooseDayAt(w, onPage(w, lParam));
      return 0;
    case WM_LBUTTONDBLCLK: openChosenDay(w, onPage(w, lParam)); return 0;
    case WM_MOUSELEAVE: hideDayTip(w); return 0;
    case TrayCallbackMessage: onTrayCallback(w, lParam); break;
    case WM_INITMENUPOPUP: showDataUpdateItems(w); break;
    case DataDownloadDoneMessage: finishCalendarDataDownload(w); return 0;
    case StartupFollowUpMessage: return 0;  // done above
    default:
      if (isTestHookMessage(message)) return answerTestHook(w, wParam, lParam);
      break;
  }
  return DefWindowProcW(w.window, message, wParam, lParam);
}

// The messages after which the events dialog's rows may be others: those
// that read the data or today's date (the shown month, the data, the
// official calendar and the categories change only in them) and those that
// change the resolution.
bool mayChangeEventRows(UINT message, WPARAM wParam) {
  return usesDataAndClock(message, wParam) || message == DpiChangedMessage || message == WM_DISPLAYCHANGE;
}

LRESULT handleMessage(WindowState& w, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = answerMessage(w, message, wParam, lParam);
  if (mayChangeEventRows(message, wParam)) followEventRows(w);
  return result;
}
}  // namespace

ATOM registerMainWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;  // a double click on a day opens it
  wc.lpfnWndProc = mainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, VELMORA_RES_CALENDAR_ICON);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(PageBackgroundColour);
  wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
  wc.lpszClassName = MainWindowClass;
  return RegisterClassW(&wc);
}

HWND createMainWindow(HINSTANCE instance) {
  const ScreenRect place = initialWindowRect(MainWindowStyle);
  return CreateWindowExW(0, MainWindowClass, MainWindowCaption, MainWindowStyle, place.left, place.top,
                         place.width(), place.height(), nullptr, nullptr, instance, nullptr);
}

bool runKeyCommand(HWND mainWindow, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  // The keys of a dialog (the events dialog's scrolling) are its own.
  if (msg.hwnd == nullptr || GetAncestor(msg.hwnd, GA_ROOT) != mainWindow) return false;
  WindowState* state = findWindowState(mainWindow);
  if (state == nullptr) return false;
  if (onChosenDayKey(*state, msg)) return true;
  const WindowState& w = *state;
  const HWND list = monthListOf(w, w.mode);
  const HWND focus = GetFocus();
  const bool inList = focus != nullptr && (focus == list || GetParent(focus) == list);
  // The coming days at the top of the flyout scroll with the Page keys too.
  const bool listOpen =
      (inList && SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0) != FALSE) || flyoutComingDaysHaveFocus(w);
  const KeyPress key{static_cast<uint32_t>(msg.wParam), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
                     GetKeyState(VK_SHIFT) < 0, listOpen};
  UINT id = 0;
  switch (keyCommand(key)) {
    case KeyCommand::PreviousMonth: id = commandId(ControlId::PrevMonthButton); break;
    case KeyCommand::NextMonth: id = commandId(ControlId::NextMonthButton); break;
    case KeyCommand::PreviousYear: id = IDM_PREVIOUS_YEAR; break;
    case KeyCommand::NextYear: id = IDM_NEXT_YEAR; break;
    case KeyCommand::Today: id = IDM_GO_TO_TODAY; break;
    case KeyCommand::Help: id = IDM_CONTENTS; break;
    case KeyCommand::MonthEvents: id = IDM_MONTH_EVENTS; break;
    case KeyCommand::ComingDays: id = IDM_COMING_DAYS; break;
    case KeyCommand::None: return false;
  }
  // Code 0, as a menu item or button sends it, so the list handling stays out.
  SendMessageW(w.window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  // A key held with Alt must reach the default handling too: it notes that
  // Alt was not pressed alone, so letting go of Alt does not activate the
  // menu bar (which would then swallow the next key).
  if (msg.message == WM_SYSKEYDOWN) DefWindowProcW(w.window, msg.message, msg.wParam, msg.lParam);
  return true;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowState* state = ownState(window, message, lParam);
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) find no object yet.
  if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete state;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return handleMessage(*state, message, wParam, lParam);
}
