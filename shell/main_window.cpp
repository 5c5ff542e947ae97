#include "shell/main_window.h"

#include <commctrl.h>

#include "calendar/data_files.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/day_change.h"
#include "shell/dpi.h"
#include "shell/events_dialog_window.h"
#include "shell/gdi_surface.h"
#include "shell/rules/key_commands.h"
#include "shell/navigation.h"
#include "shell/page_controls.h"
#include "shell/official_calendar_state.h"
#include "shell/settings.h"
#include "shell/test_hooks.h"
#include "shell/button_tips.h"
#include "shell/help_and_about.h"
#include "shell/midnight_timer.h"
#include "shell/page_link.h"
#include "shell/rules/window_layout.h"
#include "shell/startup_registration.h"
#include "shell/tray_callback.h"
#include "shell/tray_icon.h"
#include "shell/rules/tray_text.h"
#include "shell/window_commands.h"
#include "shell/date_clipboard.h"
#include "shell/holiday_export.h"
#include "shell/calendar_data_store.h"
#include "shell/calendar_data_update.h"
#include "shell/hijri_month_dialog.h"
#include "shell/personal_dialog.h"
#include "shell/personal_store.h"
#include "shell/reminders.h"
#include "shell/control_sizes.h"
#include "shell/flyout.h"
#include "shell/work_area.h"

AppState& app() {
  static AppState state;
  return state;
}

CalendarDate localToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return calendarDate(now);
}

namespace {
constexpr DWORD MainWindowStyle = 0x10CA0000;  // visible, caption, system menu, minimize box

// Ids of the child controls; WM_COMMAND tells the buttons apart by them.
enum ControlId : int {
  MonthListId = 1,  // the Jalali month list
  YearEditId = 2,
  PrevMonthButtonId = 5,
  NextMonthButtonId = 6,
  EventsButtonId = 7,
  YearSpinId = 10,  // the Miladi month list has id 10 as well
  MiladiMonthListId = 10,
  HijriMonthListId = 100,
  PageNameId = 0xFFFF,  // the static that names the page for screen readers
};

constexpr UINT DpiChangedMessage = 0x02E0;      // WM_DPICHANGED
// The names a screen reader gives the picture buttons; BS_BITMAP buttons
// keep showing their pictures.
constexpr const wchar_t* PrevMonthName = L"ماه قبل";
constexpr const wchar_t* NextMonthName = L"ماه بعد";
constexpr const wchar_t* EventsButtonName = L"مناسبتها";

ControlRect scaled(ControlRect r) {
  const int32_t dpi = app().dpi;
  return {scaleLength(r.x, dpi), scaleLength(r.y, dpi), scaleLength(r.width, dpi),
          scaleLength(r.height, dpi)};
}

HWND createChild(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* text,
                 ControlRect logicalSize, int id) {
  const ControlRect size = scaled(logicalSize);
  return CreateWindowExW(exStyle, className, text, style, 0, 0, size.width, size.height,
                         app().window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         app().instance, nullptr);
}

// The face in the size for the window's resolution; the one it replaces
// is deleted.
void setButtonFace(HWND button, int bitmapId) {
  const int32_t id = scaledPicture(bitmapId, app().dpi).resourceId;
  HBITMAP face = LoadBitmapW(app().instance, MAKEINTRESOURCEW(id));
  const LRESULT old = SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(face));
  if (old != 0) DeleteObject(reinterpret_cast<HGDIOBJ>(old));
}

void setButtonFaces() {
  AppState& a = app();
  setButtonFace(a.eventsButton, IDB_EVENTS_BUTTON);
  setButtonFace(a.prevMonthButton, IDB_PREV_MONTH);
  setButtonFace(a.nextMonthButton, IDB_NEXT_MONTH);
}

void createControls() {
  AppState& a = app();
  const CreationSizes sizes = creationSizes(a.unitX, a.unitY);
  a.eventsButton =
      createChild(L"button", 0, 0x50000380, EventsButtonName, {0, 0, 60, 20}, EventsButtonId);
  setButtonFace(a.eventsButton, IDB_EVENTS_BUTTON);
  a.prevMonthButton =
      createChild(L"button", 0, 0x50010080, PrevMonthName, sizes.arrowButton, PrevMonthButtonId);
  setButtonFace(a.prevMonthButton, IDB_PREV_MONTH);
  a.nextMonthButton =
      createChild(L"button", 0, 0x50010080, NextMonthName, sizes.arrowButton, NextMonthButtonId);
  setButtonFace(a.nextMonthButton, IDB_NEXT_MONTH);
  a.yearEdit = createChild(L"edit", WS_EX_CLIENTEDGE, 0x50810000, nullptr, sizes.yearEdit, YearEditId);
  a.yearSpin = createChild(UPDOWN_CLASSW, 0, 0x50000020, nullptr, sizes.yearSpin, YearSpinId);
  SendMessageW(a.yearSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(a.yearEdit), 0);
  a.jalaliMonthList =
      createChild(L"combobox", WS_EX_RIGHT, 0x40010003, L"SelectMonth", sizes.monthList, MonthListId);
  a.miladiMonthList =
      createChild(L"combobox", 0, 0x40010003, L"SelectMonth", sizes.monthList, MiladiMonthListId);
  a.hijriMonthList =
      createChild(L"combobox", WS_EX_RIGHT, 0x40010003, L"SelectMonth", sizes.monthList, HijriMonthListId);
  // No size, so it never draws over the page; its text names the page.
  a.pageName = createChild(L"static", 0, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, L"", {0, 0, 0, 0},
                           PageNameId);
}

// The shown month and year as the controls show them, then today's date.
void nameThePage() {
  AppState& a = app();
  const std::u16string today = trayTooltipText(calendarDate(a.today));
  const std::u16string firstLine = today.substr(0, today.find(u'\n'));
  wchar_t year[16] = {};
  GetWindowTextW(a.yearEdit, year, 16);
  const std::wstring name = wide(listText(monthListOf(a.mode))) + L" " + year + L"، امروز:" +
                            wide(firstLine);
  SetWindowTextW(a.pageName, name.c_str());
}

void addListItem(HWND list, std::u16string_view name) {
  const std::wstring text = wide(name);
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void fillMonthLists() {
  AppState& a = app();
  for (int i = 0; i < 12; ++i) {
    addListItem(a.jalaliMonthList, JalaliMonthNames[i]);
    addListItem(a.miladiMonthList, MiladiMonthNames[i]);
    addListItem(a.hijriMonthList, HijriMonthNames[i]);
  }
}

void setControlFont(HWND control, PageFont font) {
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(app().fonts[static_cast<int>(font)]),
               TRUE);
}

void setControlFonts() {
  AppState& a = app();
  setControlFont(a.jalaliMonthList, PageFont::monthListFont);
  setControlFont(a.miladiMonthList, PageFont::monthListFont);
  setControlFont(a.hijriMonthList, PageFont::monthListFont);
  setControlFont(a.yearEdit, PageFont::yearEditFont);
  setControlFont(a.eventsButton, PageFont::eventsFont);
}

// Layout units in 96-DPI units: the system font grows with the system DPI.
int32_t unscaledUnit(int32_t unit) { return unscaleLength(unit, systemDpi()); }

LRESULT onCreate(HWND window) {
  AppState& a = app();
  a.window = window;
  a.dpi = fittedWindowDpi(window, MainWindowStyle, windowDpi(window));
  const LONG units = GetDialogBaseUnits();
  a.unitX = unscaledUnit(LOWORD(units));
  a.unitY = unscaledUnit(HIWORD(units));
  a.mode = ModeJalali;
  const CalendarDate today = calendarDate(a.today);
  a.input = {today.year, today.month, today.day};
  a.viewDate = today;
  useNewestCalendarData();  // also loads the Hijri limits
  createControls();
  createPageFonts(a.dpi);
  loadPageBitmaps();
  a.buttonTips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, window,
                                 nullptr, a.instance, nullptr);
  a.menuBar = GetMenu(window);
  a.trayMenu = GetSubMenu(LoadMenuW(a.instance, VELMORA_RES_TRAY_MENU), 0);
  a.linkText = wide(siteLinkText);
  fillMonthLists();
  setControlFonts();
  SetFocus(a.yearEdit);
  CheckMenuItem(a.menuBar, IDM_JALALI_MODE, MF_BYCOMMAND | MF_CHECKED);
  if (startupValueExists()) showStartupItem(true, false);
  startDayChangeWatch(window);
  usePersonalFile();
  showRemindersSetting();
  showOpenByTheClockSetting();
  showCategorySettings();
  prepareOfficialCalendar(jdToJalali(gregorianToJd(today)).year);
  remindIfDue(today);
  showWeeklyDataCheckSetting();
  postWeeklyDataCheckIfDue();
  return 0;
}

void moveControl(HWND control, ControlRect r) {
  const ControlRect s = scaled(r);
  MoveWindow(control, s.x, s.y, s.width, s.height, TRUE);
}

int32_t metricIn96Units(int index) {
  return unscaleLength(systemMetricForDpi(index, app().dpi), app().dpi);
}

// The page is laid out in 96-DPI units; the controls go to the screen scaled.
LRESULT onSize(LPARAM lParam) {
  AppState& a = app();
  const SystemMetrics metrics{metricIn96Units(SM_CXBORDER), metricIn96Units(SM_CYBORDER),
                              metricIn96Units(SM_CYSMCAPTION)};
  const auto client = [&](WORD length) {
    return static_cast<uint16_t>(unscaleLength(static_cast<int32_t>(length), a.dpi));
  };
  // Dialog base units size the controls at 96 DPI, as they always have;
  // elsewhere the controls are measured in their own fonts.
  WindowLayout l =
      a.dpi == BaseDpi
          ? layoutWindow(client(LOWORD(lParam)), client(HIWORD(lParam)), a.unitX, a.unitY, metrics)
          : layoutMeasuredWindow(client(LOWORD(lParam)), client(HIWORD(lParam)),
                                 measureControls(a.dpi), metrics);
  // Where the system font grows faster than the page (high DPI), the events
  // button would fall below the client area; it stays inside. At 96 it fits.
  const int32_t clientHeight = client(HIWORD(lParam));
  if (clientHeight > 0 && l.eventsButton.y + l.eventsButton.height > clientHeight) {
    l.eventsButton.y = clientHeight - l.eventsButton.height;
  }
  a.geometry = l.page;
  moveControl(a.prevMonthButton, l.prevMonthButton);
  moveControl(a.nextMonthButton, l.nextMonthButton);
  moveControl(a.yearEdit, l.yearEdit);
  moveControl(a.yearSpin, l.yearSpin);
  moveControl(a.jalaliMonthList, l.monthList);
  moveControl(a.miladiMonthList, l.monthList);
  moveControl(a.hijriMonthList, l.monthList);
  moveControl(a.eventsButton, l.eventsButton);
  return 0;
}

void showModeControls() {
  AppState& a = app();
  ShowWindow(a.jalaliMonthList, a.mode == ModeJalali ? SW_SHOW : SW_HIDE);
  ShowWindow(a.miladiMonthList, a.mode == ModeMiladi ? SW_SHOW : SW_HIDE);
  ShowWindow(a.hijriMonthList, a.mode == ModeHijri ? SW_SHOW : SW_HIDE);
  ShowWindow(a.eventsButton, a.mode == ModeJalali ? SW_SHOW : SW_HIDE);
}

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

// The link and the page are drawn into a bitmap the size of the client area,
// on the class's background, and copied to the window in one go: the window
// never shows a half-drawn page.
LRESULT onPaint(HWND window) {
  AppState& a = app();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  a.unitX = unscaledUnit(tm.tmAveCharWidth);
  RECT client{};
  GetClientRect(window, &client);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP canvas = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ oldCanvas = SelectObject(memory, canvas);
  FillRect(memory, &client, reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
  const int linkState = SaveDC(memory);
  drawLink(memory);
  RestoreDC(memory, linkState);
  if (a.mode == ModeHijri) a.viewDate.year = clampYear(a.viewDate.year, ModeHijri);
  MemorySurfaceProvider canvasSurfaces(memory);
  ScaledSurfaceProvider surfaces(canvasSurfaces, a.dpi);
  WindowPageControls controls;
  const PageContext page{a.geometry, &surfaces, &controls, &localToday};
  drawMonthPage(page, a.mode, a.viewDate);
  excludeVisibleChildren(window, dc);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(memory);
  showModeControls();
  nameThePage();
  EndPaint(window, &ps);
  return 0;
}

LRESULT onClose() {
  AppState& a = app();
  refreshTrayIcon();
  ShowWindow(a.window, SW_HIDE);
  if (a.eventsDialog != nullptr) EndDialog(a.eventsDialog, 0);
  return 0;
}

void onDestroy() {
  stopDayChangeWatch(app().window);
  deletePageFonts();
  deletePageBitmaps();
  PostQuitMessage(0);
}

// Fonts and faces for drawing at dpi; the next resize lays the controls out
// again.
void useDpi(int32_t dpi) {
  AppState& a = app();
  a.dpi = dpi;
  deletePageFonts();
  createPageFonts(a.dpi);
  setControlFonts();
  setButtonFaces();
  if (a.trayIconId != 0) refreshTrayIcon();  // the taskbar's resolution may have changed too
}

// The window moved to a screen of another resolution: fonts, faces and the
// suggested size of the system, unless the window would not fit the work
// area there; then it is drawn smaller and moved inside it.
LRESULT onDpiChanged(HWND window, WPARAM wParam, LPARAM lParam) {
  const int32_t dpi = HIWORD(wParam) > 0 ? HIWORD(wParam) : windowDpi(window);
  useDpi(fittedWindowDpi(window, MainWindowStyle, dpi));
  const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
  if (suggested != nullptr) {
    SetWindowPos(window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  fitWindowToWorkArea(window, MainWindowStyle, app().dpi);
  invalidatePage();
  return 0;
}

// A monitor came, went or changed its size: the window fits its work area
// again and is moved back onto it.
void onDisplayChange(HWND window) {
  const int32_t dpi = fittedWindowDpi(window, MainWindowStyle, windowDpi(window));
  if (dpi != app().dpi) useDpi(dpi);
  else if (app().trayIconId != 0) refreshTrayIcon();
  fitWindowToWorkArea(window, MainWindowStyle, app().dpi);
  invalidatePage();
}

// The light or dark theme of the taskbar changed: the tray icon, where there
// is one, is drawn again in the colour that reads on it.
void onSettingChange(LPARAM lParam) {
  const auto* area = reinterpret_cast<const wchar_t*>(lParam);
  if (area != nullptr && lstrcmpW(area, L"ImmersiveColorSet") == 0 && app().trayIconId != 0) {
    refreshTrayIcon();
  }
}

void stepYear(int32_t step) {
  AppState& a = app();
  a.viewDate = spinYear(a.mode, a.viewDate, step);
  invalidatePage();
}

// An open events dialog and the tray tooltip follow the shown categories.
void showCategoryChange() {
  const AppState& a = app();
  if (a.eventsDialog != nullptr) {
    RedrawWindow(a.eventsDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  updateTrayTip();
}

LRESULT onCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case PrevMonthButtonId: previousMonth(); break;
    case NextMonthButtonId: nextMonth(); break;
    case EventsButtonId: openEventsDialog(); break;
    case IDM_TRAY_OPEN:
      endFlyout();
      showFromTray();
      return 0;
    case IDM_TRAY_EXIT:
    case IDM_EXIT: exitProgram(); break;
    case IDM_GO_TO_TODAY: goToToday(); break;
    case IDM_JALALI_MODE: setMode(ModeJalali); return 0;
    case IDM_MILADI_MODE: setMode(ModeMiladi); return 0;
    case IDM_HIJRI_MODE: setMode(ModeHijri); return 0;
    case IDM_ADD_TO_STARTUP: addToStartup(); break;
    case IDM_REMOVE_FROM_STARTUP: removeFromStartup(); break;
    case IDM_CONTENTS: openHelpPage(); break;
    case IDM_ABOUT: showAboutBox(); break;
    case IDM_CHECK_FOR_UPDATES: openUpdatePage(); break;
    case IDM_PREVIOUS_YEAR: stepYear(-1); return 0;
    case IDM_NEXT_YEAR: stepYear(1); return 0;
    case IDM_PERSONAL_OCCASIONS: openPersonalDialog(window); break;
    case IDM_EXPORT_HOLIDAYS: exportHolidays(); break;
    case IDM_REMINDERS: toggleReminders(); break;
    case IDM_UPDATE_CALENDAR_DATA: updateCalendarData(); break;
    case IDM_IMPORT_CALENDAR_DATA: importCalendarData(); break;
    case IDM_HIJRI_MONTH_START: openHijriMonthDialog(window); break;
    case IDM_WEEKLY_DATA_CHECK: toggleWeeklyDataCheck(); break;
    case IDM_DATA_CHECK_DUE: askForWeeklyDataCheck(); break;
    case IDM_OPEN_BY_THE_CLOCK: toggleOpenByTheClock(); break;
    default:
      if (toggleCategory(LOWORD(wParam))) {
        showCategoryChange();
      } else {
        copyTodaysDate(LOWORD(wParam));
      }
      break;
  }
  // Menu items and button clicks carry notification code 0, so this acts
  // only on a month list's selection change.
  return selectMonthFromList(window, wParam, lParam);
}

void onMouseMove(LPARAM lParam) {
  showLinkCursor(lParam);
  updateButtonTips();
}
}  // namespace

namespace {
// The messages whose handling reads the data files or today's date; the
// others (mouse moves, hit tests, cursor, sizing) skip both checks.
bool usesDataAndClock(UINT message) {
  switch (message) {
    case WM_CREATE:
    case WM_PAINT:
    case WM_TIMECHANGE:
    case WM_NOTIFY:
    case WM_COMMAND:
    case WM_TIMER:
    case WM_CLOSE:
    case TrayCallbackMessage:
      return true;
    default:
      return message == testHookMessage();
  }
}
}  // namespace

ATOM registerMainWindowClass(HINSTANCE instance) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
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
  app().instance = instance;
  const ScreenRect place = initialWindowRect(MainWindowStyle);
  return CreateWindowExW(0, MainWindowClass, MainWindowCaption, MainWindowStyle, place.left,
                         place.top, place.width(), place.height(), nullptr, nullptr, instance,
                         nullptr);
}

bool runKeyCommand(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  AppState& a = app();
  const HWND focus = GetFocus();
  const bool inList = focus != nullptr && (focus == a.jalaliMonthList || focus == a.miladiMonthList ||
                                           focus == a.hijriMonthList ||
                                           GetParent(focus) == monthListOf(a.mode));
  const KeyPress key{static_cast<uint32_t>(msg.wParam), GetKeyState(VK_CONTROL) < 0,
                     GetKeyState(VK_MENU) < 0, GetKeyState(VK_SHIFT) < 0, inList};
  UINT id = 0;
  switch (keyCommand(key)) {
    case KeyCommand::PreviousMonth: id = PrevMonthButtonId; break;
    case KeyCommand::NextMonth: id = NextMonthButtonId; break;
    case KeyCommand::PreviousYear: id = IDM_PREVIOUS_YEAR; break;
    case KeyCommand::NextYear: id = IDM_NEXT_YEAR; break;
    case KeyCommand::Today: id = IDM_GO_TO_TODAY; break;
    case KeyCommand::Help: id = IDM_CONTENTS; break;
    case KeyCommand::None: return false;
  }
  // Code 0, as a menu item or button sends it, so the list handling stays out.
  SendMessageW(a.window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return true;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AppState& a = app();
  if (usesDataAndClock(message)) {
    // An edit of calendar.ini or events.ini shows at the next paint.
    dataFiles().refresh();
    refreshOfficialCalendar();
    GetLocalTime(&a.today);
  }
  // Timer 0 acts only after ten quiet minutes; the midnight timer always.
  if (message == WM_TIMER && wParam == 0 && !quietPeriodOver(window)) return 0;
  noteMessage(window);
  if (onDayChangeMessage(message, wParam)) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case DpiChangedMessage: return onDpiChanged(window, wParam, lParam);
    case WM_CREATE: return onCreate(window);
    case WM_DESTROY: onDestroy(); break;
    case WM_SIZE: return onSize(lParam);
    case WM_PAINT: return onPaint(window);
    case WM_ERASEBKGND: return 1;  // the paint covers the whole client area
    case WM_CLOSE: return onClose();
    case WM_TIMECHANGE:
      goToToday();
      remindIfDue(localToday());
      return 0;
    case WM_SETTINGCHANGE: onSettingChange(lParam); break;
    case WM_DISPLAYCHANGE: onDisplayChange(window); break;
    case WM_ACTIVATEAPP: onApplicationActivation(wParam != FALSE); break;
    case WM_NOTIFY: return onSpinNotify(lParam);
    case WM_COMMAND: return onCommand(window, wParam, lParam);
    case WM_TIMER: onTimer(); return 0;
    case WM_MOUSEMOVE: onMouseMove(lParam); return 0;
    case WM_LBUTTONDOWN: openLinkAt(lParam); return 0;
    case TrayCallbackMessage: onTrayCallback(lParam); break;
    default:
      if (message == testHookMessage()) return answerTestHook(wParam, lParam);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
