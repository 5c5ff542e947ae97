#include "shell/main_window.h"

#include <commctrl.h>

#include "calendar/data_files.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/events_dialog_window.h"
#include "shell/gdi_surface.h"
#include "shell/navigation.h"
#include "shell/page_controls.h"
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
#include "shell/window_commands.h"
#include "shell/date_clipboard.h"
#include "shell/holiday_export.h"
#include "shell/personal_dialog.h"
#include "shell/personal_store.h"
#include "shell/reminders.h"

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
};

HWND createChild(const wchar_t* className, DWORD exStyle, DWORD style, const wchar_t* text,
                 ControlRect size, int id) {
  return CreateWindowExW(exStyle, className, text, style, 0, 0, size.width, size.height,
                         app().window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         app().instance, nullptr);
}

void setButtonFace(HWND button, int bitmapId) {
  HBITMAP face = LoadBitmapW(app().instance, MAKEINTRESOURCEW(bitmapId));
  SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(face));
}

void createControls() {
  AppState& a = app();
  const CreationSizes sizes = creationSizes(a.unitX, a.unitY);
  a.eventsButton = createChild(L"button", 0, 0x50000380, L"", {0, 0, 60, 20}, EventsButtonId);
  setButtonFace(a.eventsButton, IDB_EVENTS_BUTTON);
  a.prevMonthButton = createChild(L"button", 0, 0x50010080, L"", sizes.arrowButton, PrevMonthButtonId);
  setButtonFace(a.prevMonthButton, IDB_PREV_MONTH);
  a.nextMonthButton = createChild(L"button", 0, 0x50010080, L"", sizes.arrowButton, NextMonthButtonId);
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

LRESULT onCreate(HWND window) {
  AppState& a = app();
  a.window = window;
  const LONG units = GetDialogBaseUnits();
  a.unitX = LOWORD(units);
  a.unitY = HIWORD(units);
  a.mode = ModeJalali;
  const CalendarDate today = calendarDate(a.today);
  a.input = {today.year, today.month, today.day};
  a.viewDate = today;
  loadHijriLimits();
  createControls();
  createPageFonts();
  loadPageBitmaps();
  a.buttonTips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, window,
                                 nullptr, a.instance, nullptr);
  a.menuBar = GetMenu(window);
  a.trayMenu = GetSubMenu(LoadMenuW(a.instance, VELMORA_RES_TRAY_MENU), 0);
  a.linkText = wide(siteLinkText);
  fillMonthLists();
  setControlFont(a.jalaliMonthList, PageFont::monthListFont);
  setControlFont(a.miladiMonthList, PageFont::monthListFont);
  setControlFont(a.hijriMonthList, PageFont::monthListFont);
  setControlFont(a.yearEdit, PageFont::yearEditFont);
  setControlFont(a.eventsButton, PageFont::eventsFont);
  SetFocus(a.yearEdit);
  CheckMenuItem(a.menuBar, IDM_JALALI_MODE, MF_BYCOMMAND | MF_CHECKED);
  if (startupValueExists()) showStartupItem(true, false);
  usePersonalFile();
  showRemindersSetting();
  remindIfDue(today);
  return 0;
}

void moveControl(HWND control, ControlRect r) { MoveWindow(control, r.x, r.y, r.width, r.height, TRUE); }

LRESULT onSize(LPARAM lParam) {
  AppState& a = app();
  const SystemMetrics metrics{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER),
                              GetSystemMetrics(SM_CYSMCAPTION)};
  const WindowLayout l = layoutWindow(LOWORD(lParam), HIWORD(lParam), a.unitX, a.unitY, metrics);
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
  a.unitX = tm.tmAveCharWidth;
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
  MemorySurfaceProvider surfaces(memory);
  WindowPageControls controls;
  const PageContext page{a.geometry, &surfaces, &controls, &localToday};
  drawMonthPage(page, a.mode, a.viewDate);
  excludeVisibleChildren(window, dc);
  BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(memory);
  showModeControls();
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
  deletePageFonts();
  deletePageBitmaps();
  PostQuitMessage(0);
}

LRESULT onCommand(HWND window, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case PrevMonthButtonId: previousMonth(); break;
    case NextMonthButtonId: nextMonth(); break;
    case EventsButtonId: openEventsDialog(); break;
    case IDM_TRAY_OPEN: showFromTray(); return 0;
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
    case IDM_PERSONAL_OCCASIONS: openPersonalDialog(window); break;
    case IDM_EXPORT_HOLIDAYS: exportHolidays(); break;
    case IDM_REMINDERS: toggleReminders(); break;
    default: copyTodaysDate(LOWORD(wParam)); break;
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
  return CreateWindowExW(0, MainWindowClass, MainWindowCaption, MainWindowStyle, 300, 90, 400, 569,
                         nullptr, nullptr, instance, nullptr);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  AppState& a = app();
  if (usesDataAndClock(message)) {
    // An edit of calendar.ini or events.ini shows at the next paint.
    dataFiles().refresh();
    GetLocalTime(&a.today);
  }
  if (message == WM_TIMER && !quietPeriodOver(window)) return 0;
  noteMessage(window);
  switch (message) {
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
