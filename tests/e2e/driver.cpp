// End-to-end checks of Velmora.exe under Wine (or Windows): starts the
// program from the folder of this driver, drives it through window
// messages, and prints one line per check and a closing summary.
//
//   velmora-e2e-driver.exe [screenshot folder]   the checks
//   velmora-e2e-driver.exe --bench N             time N next-month repaints,
//                                                 interleaved with the bare replay's
//   velmora-e2e-driver.exe --running PATH [--exit]  a Velmora started elsewhere
//   velmora-e2e-driver.exe --no-window            no Velmora runs
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <oleacc.h>
#include <tlhelp32.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <fstream>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "events/coming_days.h"
#include "calendar/hijri_calendar.h"
#include "reader/hijri_months_file.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "occasions/calendar_data_loader.h"
#include "occasions/official_file.h"
#include "page/page_geometry.h"
#include "page/primary_grid.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/rules/added_texts.h"
#include "shell/rules/day_change_rules.h"
#include "shell/rules/shown_month.h"
#include "shell/rules/reminder_text.h"
#include "shell/rules/tray_text.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/holiday_reminder_checks.h"
#include "tests/e2e/installed_checks.h"
#include "tests/e2e/instance_checks.h"
#include "tests/e2e/language_checks.h"
#include "tests/e2e/layout_checks.h"
#include "tests/e2e/official_checks.h"
#include "tests/e2e/personal_checks.h"
#include "tests/e2e/screen_capture.h"
#include "tests/e2e/velmora_client.h"

namespace {
constexpr UINT TrayCallback = WM_USER + 1;
constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Months checked on each side of today in each mode, at each resolution:
// thirty years in all.
constexpr int32_t LayoutSpanYears = 15;

// File names are appended to the result without a separator, so the folder must end with one.
std::wstring programFolder() {
  const std::u16string folder = programDirectory();
  return std::wstring(reinterpret_cast<const wchar_t*>(folder.data()), folder.size());
}
std::wstring velmoraPath() { return programFolder() + L"Velmora.exe"; }
// The quotes keep a path with blanks together as one argument.
std::wstring quotedVelmora() { return L"\"" + velmoraPath() + L"\""; }
// The command line of a start for tests: the hooks answer only with the switch.
std::wstring hookedVelmora() { return quotedVelmora() + L" --test-hooks"; }

CalendarDate persianOf(CalendarDate g) { return jdToJalali(gregorianToJd(g)); }
// Converts with the month table from the program's own calendar.ini, so expected Hijri dates
// follow the same table.
CalendarDate hijriOf(CalendarDate g) { return jdToHijri(programHijri(), gregorianToJd(g)); }

std::string show(CalendarDate d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}
void checkDate(CalendarDate actual, CalendarDate expected, std::string_view name) {
  check(actual == expected, name, "got " + show(actual) + ", expected " + show(expected));
}

// What the year edit shows for a year of the primary calendar.
std::wstring yearIn(CalendarMode mode, int32_t year) {
  if (mode == ModeJalali) return wideText(toPersianDigits(year).view());
  if (mode == ModeHijri) return wideText(toArabicDigits(year).view());
  return std::to_wstring(year);
}
const NameTable12& namesOf(CalendarMode mode) {
  return mode == ModeJalali ? JalaliMonthNames : mode == ModeMiladi ? MiladiMonthNames : HijriMonthNames;
}
// The primary year and month of a Gregorian date.
CalendarDate primaryOf(CalendarMode mode, CalendarDate g) {
  if (mode == ModeJalali) return persianOf(g);
  if (mode == ModeHijri) return hijriOf(g);
  return g;
}
const char* modeName(CalendarMode mode) {
  return mode == ModeJalali ? "Jalali" : mode == ModeMiladi ? "Miladi" : "Hijri";
}
std::string named(CalendarMode mode, const char* what) { return std::string(modeName(mode)) + ": " + what; }

// ---- pixels -------------------------------------------------------------

PageGeometry pageOf(HWND window) {
  // The page is smaller than the client area by a border in width and by a border and a small
  // caption in height. checkViewer works out the same size to find the link below the page.
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - GetSystemMetrics(SM_CXBORDER),
          r.bottom - GetSystemMetrics(SM_CYBORDER) - GetSystemMetrics(SM_CYSMCAPTION)};
}

// Ranges instead of exact colours, so that slightly blended pixels at the edge of a digit still
// count.
bool isRed(COLORREF c) { return GetRValue(c) >= 200 && GetGValue(c) <= 90 && GetBValue(c) <= 90; }
bool isDark(COLORREF c) { return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100; }

// Counts over a half-open area: the right column and the bottom row of the rectangle are left out,
// as is usual for a RECT.
int countPixels(const Capture& c, RECT area, bool (*test)(COLORREF)) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) n += test(c.pixel(x, y)) ? 1 : 0;
  return n;
}

// The rows of the grid in the leftmost column (position 0).
RECT leftmostColumn(PageGeometry page) {
  // Six rows are covered, the most a month can need when its first day falls late in the week.
  const PageLayout l = pageLayout(page);
  const int left = l.gridMargin - 1;
  return {left, l.gridOrigin, left + l.columnWidth, l.gridOrigin + 6 * l.rowHeight};
}

// Today's cell box in the primary calendar of mode, when today is shown.
// The rows at the seed's step unless the page's plan puts them closer (rowStep).
RECT todaysBox(PageGeometry page, CalendarMode mode, int32_t rowStep = 0) {
  PageLayout l = pageLayout(page);
  if (rowStep > 0) l.rowHeight = rowStep;
  const CalendarDate t = localToday();
  const JulianDay jd = gregorianToJd(t);
  const CalendarDate p = primaryOf(mode, t);
  const JulianDay dayOne = jd - p.day + 1;
  const int32_t w1 = saturdayFirstWeekday(dayOne);
  const int32_t row = 1 + (w1 + p.day - 1) / 7;
  const int32_t wd = saturdayFirstWeekday(jd);
  const int32_t position = mode == ModeMiladi ? wd : 6 - wd;
  const int32_t left = l.gridMargin - 1 + position * l.columnWidth;
  const int32_t y = l.gridOrigin + 10 + (row - 1) * l.rowHeight;
  return {left, y - 11, left + l.columnWidth, y + l.rowHeight - 18};
}

// The box's top edge: a dark line across the cell, away from the corners.
// Rows may stand closer than the seed's step where the page needs the room
// (a sixth week, seven holiday rows), so the line may be higher by a few
// pixels a row.
bool hasTopEdge(const Capture& c, RECT box, int32_t row) {
  constexpr int32_t MostCloseUpPerRow = 8;
  const int from = box.left + 6;
  const int to = box.right - 6;
  for (int y = box.top; y >= box.top - (row - 1) * MostCloseUpPerRow; --y) {
    int dark = 0;
    for (int x = from; x < to; ++x) dark += isDark(c.pixel(x, y)) ? 1 : 0;
    if (to > from && dark >= (to - from) * 9 / 10) return true;
  }
  return false;
}

int32_t todaysRow(CalendarMode mode) {
  const CalendarDate t = localToday();
  const CalendarDate p = primaryOf(mode, t);
  return 1 + (saturdayFirstWeekday(gregorianToJd(t) - p.day + 1) + p.day - 1) / 7;
}

// What one captured page shows. It is gathered apart from the verdict, so the same numbers serve
// the waiting loop and the text of a failed check.
struct PixelFindings {
  int panelPixels = 0;
  int panelArea = 0;
  int redInLeftColumn = 0;
  bool todayBoxed = false;
};

PixelFindings examinePage(HWND window, CalendarMode mode) {
  const Capture c = captureClientArea(window);
  const PageGeometry page = pageOf(window);
  const PanelRect panel = panelRect(page);
  // A strip inside the panel's left edge, below the weekday names.
  const RECT strip{panel.left + 2, panel.top + 60, panel.left + 4, panel.bottom - 10};
  PixelFindings f;
  f.panelArea = (strip.right - strip.left) * (strip.bottom - strip.top);
  f.panelPixels = countPixels(c, strip, [](COLORREF p) { return p == RGB(255, 255, 225); });
  f.redInLeftColumn = countPixels(c, leftmostColumn(page), isRed);
  f.todayBoxed = hasTopEdge(c, todaysBox(page, mode), todaysRow(mode));
  return f;
}

bool expectedPage(const PixelFindings& f, CalendarMode mode) {
  const bool redRight = mode == ModeJalali   ? f.redInLeftColumn >= 10
                        : mode == ModeMiladi ? f.redInLeftColumn == 0
                                             : true;
  return f.panelPixels >= f.panelArea * 9 / 10 && redRight && f.todayBoxed;
}

// The screen shows a paint a moment after it is done, so the page is
// examined until it looks as expected or two seconds have passed.
void pixelChecks(const Velmora& v, CalendarMode mode) {
  // The loop only waits; the checks after it judge the last capture, so a page that never settles
  // is reported by the part that is wrong.
  v.paintNow();
  PixelFindings f = examinePage(v.window(), mode);
  for (int i = 0; i < 20 && !expectedPage(f, mode); ++i) {
    Sleep(100);
    f = examinePage(v.window(), mode);
  }
  check(f.panelPixels >= f.panelArea * 9 / 10, named(mode, "the panel has the panel colour"),
        std::to_string(f.panelPixels) + " of " + std::to_string(f.panelArea));
  if (mode == ModeJalali) {
    check(f.redInLeftColumn >= 10, named(mode, "red numbers in the leftmost (Friday) column"),
          std::to_string(f.redInLeftColumn));
  } else if (mode == ModeMiladi) {
    check(f.redInLeftColumn == 0, named(mode, "no red in the leftmost column"),
          std::to_string(f.redInLeftColumn));
  }
  const RECT box = todaysBox(pageOf(v.window()), mode);
  check(f.todayBoxed, named(mode, "today's number is boxed"),
        "no box line at " + std::to_string(box.left) + "," + std::to_string(box.top) + " for " +
            show(primaryOf(mode, localToday())));
}

// Red pixels in the whole grid, Friday column included.
int redInGrid(HWND window) {
  // Starts at the same left edge as leftmostColumn and spans all seven columns, so the count holds
  // for either reading direction.
  const PageLayout l = pageLayout(pageOf(window));
  const int left = l.gridMargin - 1;
  const RECT grid{left, l.gridOrigin, left + 7 * l.columnWidth, l.gridOrigin + 6 * l.rowHeight};
  return countPixels(captureClientArea(window), grid, isRed);
}

// Repaints the page ("Jalali Mode" invalidates it) and waits until the red
// count of the grid satisfies the test, or two seconds.
int redAfterPaint(const Velmora& v, bool (*settled)(int red, int reference), int reference) {
  // Gives back the last count even when it never settled; the caller compares it again and reports
  // the failure.
  v.command(40003);
  int red = redInGrid(v.window());
  for (int i = 0; i < 20 && !settled(red, reference); ++i) {
    Sleep(100);
    red = redInGrid(v.window());
  }
  return red;
}

// An edit of events.ini shows at the next paint, without a restart: every day
// of today's Persian month made a holiday turns the grid red; the original
// file brings the page back.
void checkEventsEditShowsAtNextPaint(const Velmora& v) {
  const std::wstring path = programFolder() + L"events.ini";
  const std::string original = readFile(path);
  const int before = redInGrid(v.window());
  std::string allHolidays = "[0" + std::to_string(persianOf(localToday()).month) + "]\r\n";
  for (int d = 1; d <= 31; ++d) allHolidays += std::to_string(d) + "=x,1\r\n";
  writeFile(path, allHolidays);
  const int edited = redAfterPaint(
      v, [](int red, int reference) { return red >= reference + 300; }, before);
  check(edited >= before + 300, "an edit of events.ini shows at the next paint",
        std::to_string(before) + " red pixels before, " + std::to_string(edited) + " after");
  writeFile(path, original);
  const int restored = redAfterPaint(
      v, [](int red, int reference) { return red <= reference + 20; }, before);
  check(restored <= before + 20, "the restored events.ini shows at the next paint",
        std::to_string(before) + " red pixels before, " + std::to_string(restored) + " after");
}

LRESULT eventsDialogRowsWithText(const Velmora& v, const std::wstring& text) {
  const ATOM atom = GlobalAddAtomW(text.c_str());
  const LRESULT rows = v.hook(TestHook::EventsDialogRows, atom);
  GlobalDeleteAtom(atom);
  return rows;
}

// An edit shows at the very next message that reads the data, however soon:
// each file is written from outside, and the events dialog's rows are asked
// for straight after it, with no command, paint or wait between. The user's
// own file comes into a folder that may not exist yet; it is left in place
// (Velmora may still hold it open), only the file goes again.
void checkDataEditsShowAtOnce(const Velmora& v) {
  v.command(IDM_GO_TO_TODAY);
  const CalendarDate p = persianOf(localToday());
  const std::string section = "[0" + std::to_string(p.month) + "]\r\n" + std::to_string(p.day) + "=";
  wchar_t appData[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
  const std::wstring userFolder = std::wstring(appData) + L"\\Velmora";
  const struct {
    std::string name;
    std::wstring path;
    std::wstring title;
    std::wstring row;  // the title's row in the events dialog
  } cases[] = {
      {"events.ini beside the program", programFolder() + L"events.ini", L"edited beside the program",
       L"edited beside the program"},
      {"the user's own events.ini", userFolder + L"\\events.ini", L"edited in the user's folder",
       L"\u0634\u062E\u0635\u06CC: edited in the user's folder"},
  };
  for (const auto& c : cases) {
    const bool existed = GetFileAttributesW(c.path.c_str()) != INVALID_FILE_ATTRIBUTES;
    const std::string original = readFile(c.path);
    CreateDirectoryW(userFolder.c_str(), nullptr);
    writeFile(c.path, section + utf8(c.title) + ",0\r\n");
    checkEqual(static_cast<int>(eventsDialogRowsWithText(v, c.row)), 1, c.name + ": an edit shows at once");
    if (existed) {
      writeFile(c.path, original);
    } else {
      DeleteFileW(c.path.c_str());
    }
    checkEqual(static_cast<int>(eventsDialogRowsWithText(v, c.row)), 0, c.name + ": so does its undoing");
  }
}

// Stays empty when no folder is given, and screenshot then does nothing.
std::wstring screenshotFolder;
std::wstring viewerLog;  // VELMORA_VIEWER_LOG, set by the Wine run

void screenshot(HWND window, const wchar_t* name) {
  if (screenshotFolder.empty()) return;
  Sleep(300);
  const Capture c = captureWindow(window);
  check(c.saveBmp(screenshotFolder + L"\\" + name + L".bmp"),
        std::string("screenshot ") + utf8(std::wstring_view(name)));
}

// ---- viewer ---------------------------------------------------------------

// The Wine run points the host's xdg-open at a script that writes each
// file or address it is given to this log, one a line.
std::string readViewerLog(const std::wstring& path) {
  if (path.empty()) return {};
  // Read in binary, so that the length counts bytes as they are in the file; waitForViewer uses an
  // earlier length as an offset. A log that does not exist yet reads as empty.
  std::ifstream in{std::filesystem::path(path), std::ios::binary};
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool waitForViewer(const std::wstring& path, const std::string& before, const std::string& expected) {
  if (path.empty()) return false;
  for (int i = 0; i < 100; ++i) {
    const std::string now = readViewerLog(path);
    if (now.size() > before.size() && now.substr(before.size()).find(expected) != std::string::npos)
      return true;
    Sleep(100);
  }
  return false;
}

// ---- names, keys, a fresh today, the viewer ---------------------------------

// The names a screen reader gets (accessibleName, through oleacc).
void checkAccessibleNames(const Velmora& v) {
  CoInitialize(nullptr);
  struct Case {
    HWND control;
    std::wstring name;
    const char* what;
  };
  const Case cases[] = {{v.control(5, L"Button"), L"ماه قبل", "previous-month button"},
                        {v.control(6, L"Button"), L"ماه بعد", "next-month button"},
                        {v.control(7, L"Button"), L"مناسبتها", "events button"},
                        {v.control(0xFFFF, L"Static"), windowText(v.control(0xFFFF, L"Static")), "the page"},
                        {v.control(2, L"Edit"), L"سال", "year edit"},
                        {v.control(10, UPDOWN_CLASSW), L"سال قبل و بعد", "spin control"},
                        {v.monthList(ModeJalali), L"ماه خورشیدی", "Jalali month list"},
                        {v.monthList(ModeMiladi), L"ماه میلادی", "Miladi month list"},
                        {v.monthList(ModeHijri), L"ماه قمری", "Hijri month list"}};
  for (const Case& c : cases) {
    checkEqual(accessibleName(c.control), c.name, std::string(c.what) + ": the screen reader's name");
  }
  CoUninitialize();
}

void checkControlNames(const Velmora& v) {
  v.command(40003);
  checkEqual(windowText(v.control(5, L"Button")), std::wstring(L"ماه قبل"),
             "previous-month button has a name");
  checkEqual(windowText(v.control(6, L"Button")), std::wstring(L"ماه بعد"), "next-month button has a name");
  checkEqual(windowText(v.control(7, L"Button")), std::wstring(L"مناسبتها"), "events button has a name");
  checkEqual(windowText(v.monthList(ModeJalali)),
             wideText(JalaliMonthNames[persianOf(v.viewDate()).month - 1]),
             "the month list reads as the shown month");
  const std::wstring page = windowText(v.control(0xFFFF, L"Static"));
  checkEqual(page, wideText(pageName(programData().hijri, ModeJalali, v.viewDate(), localToday())),
             "the page's name gives the shown month and year, then today's date");
  check(page.find(v.yearText()) != std::wstring::npos,
        "the page's name reads the year as the year edit shows it");
  check(
      std::none_of(page.begin(), page.end(), [](wchar_t c) { return (c >= L'0' && c <= L'9') || c == L','; }),
      "the page's name has one digit system and no stray comma", "got " + utf8(page));
  v.command(IDM_MILADI_MODE);
  const std::wstring miladi = windowText(v.control(0xFFFF, L"Static"));
  check(!miladi.empty() && std::none_of(miladi.begin(), miladi.end(),
                                        [](wchar_t c) {
                                          return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') ||
                                                 (c >= L'a' && c <= L'z');
                                        }),
        "in Miladi Mode the page's name is in one language and one digit system", "got " + utf8(miladi));
  v.command(IDM_JALALI_MODE);
  v.command(6);
  v.paintNow();
  checkEqual(windowText(v.control(0xFFFF, L"Static")),
             wideText(pageName(programData().hijri, ModeJalali, v.viewDate(), localToday())),
             "the next month renames the page");
  v.command(40001);
  check((GetWindowLongW(v.control(0xFFFF, L"Static"), GWL_STYLE) & WS_TABSTOP) != 0 &&
            (GetWindowLongW(v.control(7, L"Button"), GWL_STYLE) & WS_TABSTOP) != 0,
        "Tab reaches the page's name and the events button");
  checkAccessibleNames(v);
}

// Keys as the user presses them, through the input queue of the focused window.
void pressKey(WORD key, WORD modifier = 0) {
  // The modifier goes down before the key and comes up after it, as in a real key combination. The
  // input goes to whichever window has the focus, so callers bring Velmora to the front first. The
  // pause leaves time for the key to be handled.
  if (modifier) keybd_event(static_cast<BYTE>(modifier), 0, 0, 0);
  keybd_event(static_cast<BYTE>(key), 0, 0, 0);
  keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
  if (modifier) keybd_event(static_cast<BYTE>(modifier), 0, KEYEVENTF_KEYUP, 0);
  Sleep(300);
}

CalendarDate persianShown(const Velmora& v) { return persianOf(v.viewDate()); }

// The control with the keyboard focus in Velmora's thread.
HWND focusOf(const Velmora& v) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // GetFocus would tell only of the driver's own thread; this call reads the focus of another one
  // and fails unless cbSize is set.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(v.window(), nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Moves the keyboard focus in Velmora's thread, as a click would.
void focusControl(const Velmora& v, HWND control) {
  const DWORD velmora = GetWindowThreadProcessId(v.window(), nullptr);
  const DWORD self = GetCurrentThreadId();
  // SetFocus works only on windows that share the caller's input queue. The two threads are joined
  // just for that call and parted again, so that later keys are handled as usual.
  AttachThreadInput(self, velmora, TRUE);
  SetFocus(control);
  AttachThreadInput(self, velmora, FALSE);
  v.sync();
}

// Whether Velmora's thread has a menu bar or menu active.
bool inMenuMode(const Velmora& v) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(v.window(), nullptr), &info) &&
         (info.flags & GUI_INMENUMODE) != 0;
}

std::string focusName(const Velmora& v) {
  HWND focus = focusOf(v);
  wchar_t name[64] = {};
  if (focus != nullptr) GetClassNameW(focus, name, 64);
  return "focus on " + utf8(name) + " id " + std::to_string(focus ? GetDlgCtrlID(focus) : 0);
}

// The dark pixels of the line two pixels above the panel, where the page's
// focus rectangle runs (at the window's resolution).
int pageFocusLineDots(const Velmora& v) {
  v.paintNow();
  Sleep(200);  // the screen shows the paint a moment later
  const int32_t dpi = static_cast<int32_t>(v.hook(TestHook::Dpi));
  const PageGeometry pixels = pageOf(v.window());
  const PanelRect panel =
      panelRect({unscaleLength(pixels.pageWidth, dpi), unscaleLength(pixels.pageHeight, dpi)});
  const Capture c = captureClientArea(v.window());
  const int y = scaleLength(panel.top - 2, dpi);
  int dark = 0;
  for (int x = scaleLength(panel.left + 10, dpi); x < scaleLength(panel.right - 10, dpi); ++x) {
    dark += isDark(c.pixel(x, y)) ? 1 : 0;
  }
  return dark;
}

// Tab from the month list reaches the page's name, then wraps round to the
// events button, the first control of the window.
void checkTabOrder(const Velmora& v) {
  v.command(40003);
  SetForegroundWindow(v.window());
  focusControl(v, v.monthList(ModeJalali));
  check(focusOf(v) == v.monthList(ModeJalali), "the month list has the focus", focusName(v));
  pressKey(VK_TAB);
  v.sync();
  check(focusOf(v) == v.control(0xFFFF, L"Static"), "Tab from the month list reaches the page's name",
        focusName(v));
  check(pageFocusLineDots(v) > 20, "the page's name focused shows a focus rectangle round the page",
        std::to_string(pageFocusLineDots(v)) + " dots");
  pressKey(VK_TAB);
  v.sync();
  check(focusOf(v) == v.control(7, L"Button"), "the next Tab reaches the events button", focusName(v));
  check(pageFocusLineDots(v) == 0, "with the focus elsewhere no focus rectangle is drawn round the page",
        std::to_string(pageFocusLineDots(v)) + " dots");
  const CalendarDate before = v.viewDate();
  if (focusOf(v) == v.control(7, L"Button")) {
    pressKey(VK_SPACE);
    HWND events = FindWindowW(nullptr, L"Events Dialog");
    check(events != nullptr && IsWindowVisible(events), "Space on the events button opens the events dialog");
    if (events != nullptr) v.postAndWait(events, WM_KEYDOWN, VK_ESCAPE, 0);
  }
  checkDate(v.viewDate(), before, "the keys of the tab order leave the shown date alone");
}

void checkKeys(const Velmora& v, const std::wstring& log) {
  v.command(40003);
  v.command(40001);
  SetForegroundWindow(v.window());
  focusControl(v, v.control(2, L"Edit"));
  const CalendarDate start = persianShown(v);
  const int32_t months = start.year * 12 + start.month - 1;
  const auto monthsShown = [&] {
    const CalendarDate d = persianShown(v);
    return d.year * 12 + d.month - 1;
  };
  struct Case {
    WORD key;
    WORD modifier;
    int32_t change;
    const char* name;
  };
  const Case cases[] = {{VK_NEXT, 0, 1, "Page Down shows the next month"},
                        {VK_PRIOR, 0, -1, "Page Up shows the previous month"},
                        {VK_NEXT, VK_CONTROL, 12, "Ctrl+Page Down shows the next year"},
                        {VK_PRIOR, VK_CONTROL, -12, "Ctrl+Page Up shows the previous year"}};
  for (const Case& c : cases) {
    const int32_t before = monthsShown();
    pressKey(c.key, c.modifier);
    v.paintNow();
    checkEqual(monthsShown() - before, c.change, c.name);
  }
  check(monthsShown() == months, "the keys came back to the month they started from");
  pressKey(VK_NEXT);
  pressKey(VK_HOME, VK_MENU);
  v.paintNow();
  checkDate(v.viewDate(), localToday(), "Alt+Home goes to today");
  check(!inMenuMode(v), "Alt+Home leaves the menu bar inactive");
  const int32_t afterToday = monthsShown();
  pressKey(VK_NEXT);
  v.paintNow();
  checkEqual(monthsShown() - afterToday, 1, "Page Down right after Alt+Home shows the next month");
  // In a closed month list Page Down moves the month as elsewhere.
  focusControl(v, v.monthList(ModeJalali));
  check(focusOf(v) == v.monthList(ModeJalali), "the closed month list has the focus", focusName(v));
  const int32_t inList = monthsShown();
  pressKey(VK_NEXT);
  v.paintNow();
  checkEqual(monthsShown() - inList, 1, "Page Down in a closed month list shows the next month");
  checkEqual(static_cast<int32_t>(SendMessageW(v.monthList(ModeJalali), CB_GETCURSEL, 0, 0)),
             persianShown(v).month - 1, "the closed list then names that month");
  // Ctrl+E opens the events dialog; Escape closes it.
  pressKey('E', VK_CONTROL);
  HWND events = FindWindowW(nullptr, L"Events Dialog");
  check(events != nullptr && IsWindowVisible(events), "Ctrl+E opens the events dialog");
  if (events != nullptr) {
    pressKey(VK_ESCAPE);
    v.sync();
    check(!IsWindowVisible(events), "Escape closes the events dialog");
    check(focusOf(v) == v.monthList(ModeJalali),
          "the focus goes back to the month list that had it before the events dialog", focusName(v));
  }
  focusControl(v, v.control(2, L"Edit"));
  const std::string before = readViewerLog(log);
  pressKey(VK_F1);
  check(waitForViewer(log, before, "content-en.htm"), "F1 opens the help page (the English one)");
  checkTabOrder(v);
  v.command(40001);
}

// A change request with no flags alters nothing, yet it succeeds only if the shell knows an icon
// with this window and id. That makes it a test for the icon's presence.
bool trayIconPresent(const Velmora& v) {
  NOTIFYICONDATAW data{};
  data.cbSize = NOTIFYICONDATAW_V3_SIZE;
  data.hWnd = v.window();
  data.uID = static_cast<UINT>(v.trayIconId());
  data.uFlags = 0;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void checkFreshToday(const Velmora& v) {
  // The tooltip names today's official occasions, from the file beside the program.
  const OfficialCalendar official =
      loadOfficialCalendar(programDirectory() + std::u16string(OfficialFileName))
          .value_or(OfficialCalendar{});
  v.command(40003);
  v.command(40001);  // adds the tray icon
  struct Case {
    UINT message;
    WPARAM wParam;
    const char* name;
  };
  const Case cases[] = {{WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, "resume from sleep (automatic)"},
                        {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, "resume from sleep (by the user)"},
                        {0x02B1, 0x8, "unlocking the session"},
                        {WM_TIMER, 1, "the midnight timer"}};
  // On the same day each keeps the month the user went to; the day's own
  // change (a new date) is the rule's test, as the clock cannot be moved here.
  for (const Case& c : cases) {
    v.command(40001);
    v.command(6);
    v.command(6);
    const CalendarDate ahead = v.viewDate();
    const std::wstring aheadYear = v.yearText();
    SendMessageW(v.window(), c.message, c.wParam, 0);
    v.paintNow();
    checkDate(v.viewDate(), ahead, std::string(c.name) + " on the same day keeps the shown month");
    checkEqual(v.yearText(), aheadYear, std::string(c.name) + ": the year edit is the shown month's");
    checkEqual(atomText(v.hook(TestHook::TrayTip)),
               wideText(trayTooltipWithOccasions(programData(), localToday(), {&official, AllCategories})),
               std::string(c.name) + ": the tray tooltip is today's");
  }
  v.command(40001);
  // The midnight itself is not waited for: libfaketime does not move the
  // clock that Wine 8's GetLocalTime reads (and with its monotonic clock
  // faked, wineserver hangs), so the timer's target is checked instead.
  SYSTEMTIME t;
  GetLocalTime(&t);
  const int32_t expected = millisecondsToMidnight(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
  const auto delay = static_cast<int32_t>(v.hook(TestHook::MidnightDelay));
  check(delay <= expected + 1000 && delay >= expected - 5000,
        "the midnight timer is armed for just after the next local midnight",
        "armed " + std::to_string(delay) + " ms, expected about " + std::to_string(expected));
  // Explorer restarts: the new taskbar has no icons until Velmora adds its own.
  check(trayIconPresent(v), "the tray icon is there");
  NOTIFYICONDATAW gone{};
  gone.cbSize = NOTIFYICONDATAW_V3_SIZE;
  gone.hWnd = v.window();
  gone.uID = static_cast<UINT>(v.trayIconId());
  Shell_NotifyIconW(NIM_DELETE, &gone);
  check(!trayIconPresent(v), "the icon is gone with the old taskbar");
  SendMessageW(v.window(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  check(trayIconPresent(v), "TaskbarCreated adds the tray icon again");
}

// Help -> Contents, "Check for Updates" and the link each start the viewer.
void checkViewer(const Velmora& v, const std::wstring& log) {
  if (log.empty()) return;
  std::string before = readViewerLog(log);
  v.command(40007);
  check(waitForViewer(log, before, "content-en.htm"),
        "Contents opens content-en.htm in the viewer (English)");
  before = readViewerLog(log);
  v.command(50000);
  check(waitForViewer(log, before, "velmora.example.org/updates"), "Check for Updates opens the update page");
  // A click on the link's last letter.
  RECT client{};
  GetClientRect(v.window(), &client);
  HDC dc = GetDC(v.window());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  ReleaseDC(v.window(), dc);
  const int32_t W = client.right - GetSystemMetrics(SM_CXBORDER);
  const int32_t H = client.bottom - GetSystemMetrics(SM_CYBORDER) - GetSystemMetrics(SM_CYSMCAPTION);
  const int32_t width = static_cast<int32_t>(v.hook(TestHook::LinkWidth));
  check(width > 0, "the link's width is measured");
  const int32_t x = W / 2 - 8 * tm.tmAveCharWidth + width - 2;
  before = readViewerLog(log);
  SendMessageW(v.window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, H + 5));
  SendMessageW(v.window(), WM_LBUTTONUP, 0, MAKELPARAM(x, H + 5));
  check(waitForViewer(log, before, "velmora.example.org"), "a click on the link's last letter opens the site",
        "x " + std::to_string(x) + ", text width " + std::to_string(width));
}

int32_t smallIconSize(int32_t dpi) {
  using ForDpi = int(WINAPI*)(int, UINT);
  // Looked up by name because older systems lack the function; a direct import would keep the
  // driver from starting there. The fallback is the size for the system's own resolution.
  const auto forDpi = reinterpret_cast<ForDpi>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  return forDpi != nullptr ? forDpi(SM_CXSMICON, static_cast<UINT>(dpi)) : GetSystemMetrics(SM_CXSMICON);
}

// Writes the value the taskbar's colour follows, or deletes it when no value is given, which is
// the third case the tray picture must handle.
void setTaskbarTheme(std::optional<DWORD> light) {
  constexpr const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
  if (light) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key, L"SystemUsesLightTheme", REG_DWORD, &*light, sizeof(DWORD));
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, key, L"SystemUsesLightTheme");
  }
}

// The tray icon is drawn, not loaded: the small-icon size of the resolution,
// anti-aliased text with clear pixels around it, light text on a dark
// taskbar and dark text on a light one, drawn again when the theme changes;
// without a theme value light text with a dark outline, legible on both.
void checkTrayPicture(const Velmora& v, int32_t dpi) {
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  const int32_t size = smallIconSize(dpi);
  struct Case {
    std::optional<DWORD> light;
    bool lightText;
    bool outlined;
    const char* name;
  };
  const Case cases[] = {{std::nullopt, true, true, "no theme value"},
                        {1, false, false, "a light taskbar"},
                        {0, true, false, "a dark taskbar"}};
  for (const Case& c : cases) {
    setTaskbarTheme(c.light);
    SendMessageW(v.window(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    const auto fact = [&](TrayPictureFact f) {
      return static_cast<int32_t>(v.hook(TestHook::TrayPicture, static_cast<LPARAM>(f)));
    };
    const std::string name = std::string(" (") + c.name + ")" + at;
    checkEqual(fact(TrayPictureFact::Size), size,
               "the tray icon is drawn at the small-icon size, " + std::to_string(size) + " px" + name);
    const int32_t ink = fact(TrayPictureFact::InkPixels);
    const int32_t clear = fact(TrayPictureFact::ClearPixels);
    check(ink >= size * size / 20 && clear >= size * size / 4 && fact(TrayPictureFact::SoftPixels) > 0,
          "the day number is anti-aliased text on a clear ground" + name,
          "ink " + std::to_string(ink) + ", clear " + std::to_string(clear));
    check(fact(TrayPictureFact::InkHeight) >= size / 2, "the day number fills the icon" + name,
          "ink height " + std::to_string(fact(TrayPictureFact::InkHeight)));
    const int32_t level = fact(TrayPictureFact::InkLevel);
    const int32_t light = fact(TrayPictureFact::LightPixels);
    const int32_t dark = fact(TrayPictureFact::DarkPixels);
    if (c.outlined) {
      check(light >= size * size / 40 && dark >= size * size / 40, "light text with a dark outline" + name,
            "light " + std::to_string(light) + ", dark " + std::to_string(dark));
    } else {
      check(c.lightText ? level >= 200 : level <= 55,
            std::string(c.lightText ? "light" : "dark") + " text" + name, "level " + std::to_string(level));
    }
  }
  setTaskbarTheme(std::nullopt);
}

// Shared edges count as inside, so a control may touch the border of the client area.
bool inside(RECT inner, RECT outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
RECT clientRectOf(HWND control, HWND parent) {
  RECT r{};
  GetWindowRect(control, &r);
  // A RECT is laid out as two points, and a null source window means screen coordinates; both
  // corners are converted in one call.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

namespace {
constexpr UINT TrayClickMessage = WM_USER + 1;  // the tray icon's callback message

void clickTrayIcon(const Velmora& v, LPARAM mouseMessage) {
  SendMessageW(v.window(), TrayClickMessage, static_cast<WPARAM>(v.trayIconId()), mouseMessage);
  v.sync();
}

// A click this soon after the flyout hid itself counts as the click that hid
// it and opens nothing; the checks wait longer before the next.
void waitPastTheHidingClick() {
  constexpr DWORD SameClickMilliseconds = 300;
  Sleep(SameClickMilliseconds + 200);
}

std::string rectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

HWND flyoutListOf(const Velmora& v) { return FindWindowExW(v.window(), nullptr, L"ListBox", nullptr); }

int outerHeight(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r.bottom - r.top;
}

// The client area from row top on, as tall as page, is page itself.
bool pageShownFrom(const Capture& shown, int top, const Capture& page) {
  if (shown.width != page.width || shown.height < top + page.height) return false;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (shown.pixel(x, top + y) != page.pixel(x, y)) return false;
    }
  }
  return true;
}

// The lines of the list, as the program's window holds them.
std::vector<std::wstring> listLines(HWND list) {
  std::vector<std::wstring> lines;
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, i, 0));
    std::wstring line(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    if (length >= 0) SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<size_t>(std::max(length, 0)));
    lines.push_back(line);
  }
  return lines;
}

// The window opened by the clock in one language: the coming days at its
// top, above the page, which is drawn as before below them.
void checkFlyoutList(const Velmora& v, bool persian, const std::string& at, const wchar_t* shot) {
  v.command(IDM_GO_TO_TODAY);
  SetForegroundWindow(v.window());
  HWND events = v.control(7, L"Button");
  focusControl(v, events);  // the same focus (no caret) for both pictures of the page
  v.paintNow();
  const Capture page = captureClientArea(v.window());
  const int ownHeight = outerHeight(v.window());
  const RECT eventsBefore = clientRectOf(events, v.window());
  check(flyoutListOf(v) == nullptr, "the window shown as usual has no coming days at its top" + at);
  SendMessageW(v.window(), WM_CLOSE, 0, 0);
  v.sync();
  waitPastTheHidingClick();
  clickTrayIcon(v, WM_LBUTTONDOWN);
  HWND list = flyoutListOf(v);
  check(list != nullptr && IsWindowVisible(list),
        "the window opened by the clock shows the coming days" + at);
  if (list == nullptr) return;
  const RECT box = clientRectOf(list, v.window());
  RECT client{};
  GetClientRect(v.window(), &client);
  const int band = box.bottom;
  check(box.top == 0 && box.left == 0 && box.right == client.right && band > 0,
        "the coming days stand at the top, the window's width" + at, rectText(box));
  checkEqual(outerHeight(v.window()), ownHeight + band, "the window grows by the coming days" + at);
  const RECT eventsNow = clientRectOf(events, v.window());
  check(eventsNow.top == eventsBefore.top + band && eventsNow.left == eventsBefore.left,
        "the page's controls move down by the coming days" + at, rectText(eventsNow));
  RECT outer{};
  GetWindowRect(v.window(), &outer);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(v.window(), MONITOR_DEFAULTTONEAREST), &monitor);
  check(inside(outer, monitor.rcWork), "the window with the coming days lies in the work area" + at,
        rectText(outer));
  CalendarData data = programData();
  data.official = loadOfficialCalendar(programDirectory() + std::u16string(OfficialFileName))
                      .value_or(OfficialCalendar{});
  const JulianDay today = gregorianToJd(localToday());
  const std::vector<ComingRow> rows = comingRows(data, ModeJalali, today, AllCategories, persian);
  std::vector<std::wstring> expected;
  for (const ComingRow& row : rows) expected.push_back(wideText(row.text));
  if (expected.empty()) expected.push_back(wideText(textIn(texts::ComingDaysNone, persian)));
  const std::vector<std::wstring> lines = listLines(list);
  check(lines == expected, "the coming days list the next 30 days' occasions, today's first" + at,
        std::to_string(lines.size()) + " lines, " + std::to_string(expected.size()) + " expected" +
            (lines.empty() ? std::string() : ", first " + utf8(std::wstring_view(lines.front()))));
  check((GetWindowLongW(list, GWL_STYLE) & (WS_VSCROLL | WS_TABSTOP)) == (WS_VSCROLL | WS_TABSTOP),
        "the coming days scroll and are a tab stop" + at);
  const bool rightToLeft = (GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
  check(rightToLeft == persian, "the coming days read in their language's direction" + at);
  CoInitialize(nullptr);
  const std::wstring name = accessibleName(list);
  CoUninitialize();
  checkEqual(name, wideText(textIn(texts::ComingDaysTitle, persian)),
             "screen readers name the coming days" + at);
  focusControl(v, events);
  v.paintNow();
  check(pageShownFrom(captureClientArea(v.window()), band, page),
        "below the coming days the page is drawn as before" + at);
  if (shot != nullptr) screenshot(v.window(), shot);
  bool reached = false;
  for (int i = 0; i < 12 && !reached; ++i) {
    pressKey(VK_TAB);
    reached = focusOf(v) == list;
  }
  check(reached, "Tab reaches the coming days" + at, focusName(v));
  const CalendarDate shown = v.viewDate();
  pressKey(VK_NEXT);
  checkDate(v.viewDate(), shown, "Page Down in the coming days leaves the page's month" + at);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  if (rows.size() > 1) {
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    const auto chosen = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    checkDate(v.viewDate(), jdToGregorian(rows[static_cast<size_t>(std::max(chosen, 0))].day),
              "Enter in the coming days shows the chosen line's day on the page" + at);
  }
  SendMessageW(v.window(), WM_ACTIVATEAPP, FALSE, 0);
  v.sync();
  check(!IsWindowVisible(v.window()) && flyoutListOf(v) == nullptr && outerHeight(v.window()) == ownHeight,
        "the window opened by the clock hides with its coming days and is its own size again" + at);
  // Opened another way (a double click on the icon: its first click opens
  // the flyout, the second shows the window) it is the window as usual.
  waitPastTheHidingClick();
  clickTrayIcon(v, WM_LBUTTONDOWN);
  check(flyoutListOf(v) != nullptr, "the first click of a double click opens the flyout" + at);
  clickTrayIcon(v, WM_LBUTTONDBLCLK);
  check(IsWindowVisible(v.window()) && flyoutListOf(v) == nullptr && outerHeight(v.window()) == ownHeight &&
            clientRectOf(events, v.window()).top == eventsBefore.top,
        "a double click on the icon shows the window without the coming days" + at);
}
}  // namespace

// Open By The Clock on: a click on the tray icon opens the window with the
// coming days at its top, in English and in Persian; any other way of
// showing the window shows it as it always was.
void checkFlyoutComingDays(const Velmora& v, int32_t dpi, bool shots) {
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  const bool wasOn = (v.menuState(IDM_OPEN_BY_THE_CLOCK) & MF_CHECKED) != 0;
  RECT place{};
  GetWindowRect(v.window(), &place);
  if (!wasOn) v.command(IDM_OPEN_BY_THE_CLOCK);
  v.command(IDM_JALALI_MODE);
  v.command(IDM_LANGUAGE_ENGLISH);
  checkFlyoutList(v, false, at + " in English", shots ? L"flyout-coming-days-en" : nullptr);
  v.command(IDM_LANGUAGE_PERSIAN);
  checkFlyoutList(v, true, at + " in Persian", shots ? L"flyout-coming-days-fa" : nullptr);
  v.command(IDM_LANGUAGE_AS_WINDOWS);
  SendMessageW(v.window(), WM_COMMAND, IDM_TRAY_OPEN, 0);
  v.sync();
  check(flyoutListOf(v) == nullptr, "the tray menu's Open shows the window without the coming days" + at);
  if (!wasOn) v.command(IDM_OPEN_BY_THE_CLOCK);
  // The window where it was, and the settings as they were: neither value
  // had been written.
  SetWindowPos(v.window(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  v.sync();
  for (const wchar_t* value : {L"OpenByTheClock", L"Language"}) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Velmora", value);
  }
}

// At the prefix's resolution: the window, the controls and the page grow
// together, nothing is cut and the month list leaves the header lines free.
int runDpiChecks(int dpi) {
  const auto p = startVelmora(hookedVelmora());
  check(p && p->window != nullptr, "Velmora starts at " + std::to_string(dpi) + " DPI");
  if (!p || p->window == nullptr) return 1;
  const Velmora v(p->window);
  v.paintNow();
  const std::string at = " at " + std::to_string(dpi) + " DPI";
  checkEqual(static_cast<int>(v.hook(TestHook::Dpi)), dpi, "the window is drawn for the prefix's DPI");
  RECT client{};
  GetClientRect(v.window(), &client);
  const int32_t w96 = unscaleLength(client.right, dpi);
  const int32_t h96 = unscaleLength(client.bottom, dpi);
  check(w96 >= 385 && w96 <= 400 && h96 >= 480 && h96 <= 560, "the client area scales" + at,
        std::to_string(client.right) + " x " + std::to_string(client.bottom));
  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    v.command(mode == ModeJalali ? 40003 : mode == ModeMiladi ? 40004 : 40009);
    v.paintNow();
    struct Control {
      int id;
      const wchar_t* cls;
      const char* name;
    };
    const Control controls[] = {{5, L"Button", "previous-month button"},
                                {6, L"Button", "next-month button"},
                                {2, L"Edit", "year edit"},
                                {10, L"msctls_updown32", "spin control"}};
    for (const Control& c : controls) {
      check(inside(clientRectOf(v.control(c.id, c.cls), v.window()), client),
            std::string(c.name) + " lies inside the client area" + at);
    }
    const RECT list = clientRectOf(v.monthList(mode), v.window());
    check(inside(list, client), std::string(modeName(mode)) + ": the month list lies inside" + at);
    const PageLayout l = pageLayout({393, 509});
    check(list.bottom <= scaleLength(l.headerTop, dpi),
          std::string(modeName(mode)) + ": the month list leaves the header lines free" + at,
          "list bottom " + std::to_string(list.bottom) + ", header at " +
              std::to_string(scaleLength(l.headerTop, dpi)));
    const RECT year = clientRectOf(v.control(2, L"Edit"), v.window());
    check(year.bottom - year.top >= scaleLength(18, dpi) - 2, "the year edit grows with the DPI" + at);
  }
  v.command(40003);
  v.paintNow();
  const RECT events = clientRectOf(v.control(7, L"Button"), v.window());
  check(inside(events, client) && events.right - events.left >= scaleLength(60, dpi) - 1,
        "the events button is fully visible" + at);
  const RECT prev = clientRectOf(v.control(5, L"Button"), v.window());
  const RECT next = clientRectOf(v.control(6, L"Button"), v.window());
  const RECT year = clientRectOf(v.control(2, L"Edit"), v.window());
  const RECT spin = clientRectOf(v.control(10, L"msctls_updown32"), v.window());
  const RECT list = clientRectOf(v.monthList(ModeJalali), v.window());
  check(next.right <= year.left && spin.right <= list.left && list.right <= prev.left,
        "the buttons, the year edit, its spin control and the month list do not overlap" + at);
  checkLayout(v, dpi);
  checkLayoutSpan(v, dpi, LayoutSpanYears);
  checkEventsDialogFits(v, dpi);
  screenshot(v.window(), (L"window-dpi-" + std::to_wstring(dpi)).c_str());
  // Miladi and Hijri Mode too, whose months of six weeks and longer texts
  // differ from Jalali Mode's.
  v.command(IDM_MILADI_MODE);
  screenshot(v.window(), (L"window-miladi-dpi-" + std::to_wstring(dpi)).c_str());
  v.command(IDM_HIJRI_MODE);
  screenshot(v.window(), (L"window-hijri-dpi-" + std::to_wstring(dpi)).c_str());
  v.command(IDM_JALALI_MODE);
  v.command(40001);  // adds the tray icon
  checkTrayPicture(v, dpi);
  checkTrayDigitHeights(v, dpi);
  checkOpenByTheClock(v);
  checkFlyoutComingDays(v, dpi, false);
  checkAboutIcon(v, dpi);
  SendMessageW(v.window(), WM_COMMAND, 40002, 0);
  const auto code = waitForExit(*p, 10000);
  check(code.has_value(), "File Exit ends the process" + at);
  return 0;
}

// On a desktop too small for the window at the prefix's resolution: the
// window is drawn at a lower one, at which it fits the work area, and its
// page and controls are as sound there.
int runSmallScreenChecks(int dpi) {
  const auto p = startVelmora(hookedVelmora());
  check(p && p->window != nullptr, "Velmora starts on a small screen at " + std::to_string(dpi) + " DPI");
  if (!p || p->window == nullptr) return 1;
  const Velmora v(p->window);
  v.paintNow();
  const auto drawn = static_cast<int32_t>(v.hook(TestHook::Dpi));
  check(drawn > 96 && drawn < dpi, "the window too large for the screen is drawn at a lower resolution",
        "drawn at " + std::to_string(drawn) + " DPI");
  checkLayout(v, drawn);
  checkEventsDialogFits(v, drawn);
  SendMessageW(v.window(), WM_COMMAND, 40002, 0);
  check(waitForExit(*p, 10000).has_value(), "File Exit ends the process on the small screen");
  return 0;
}

// ---- registry -----------------------------------------------------------

std::optional<std::wstring> runValue(HKEY root) {
  // Returns nothing when the key or the value is missing. A value that is there but badly formed
  // gives a marker text instead, so that a check cannot mistake it for an absent one.
  HKEY key;
  if (RegOpenKeyExW(root, RunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::optional<std::wstring> value;
  // The first query passes no buffer and only learns the size in bytes; the second reads the data.
  if (RegQueryValueExW(key, L"Velmora", nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size + 2, 0);
    RegQueryValueExW(key, L"Velmora", nullptr, &type, data.data(), &size);
    // REG_SZ with exactly one terminating zero at the end of the data.
    const size_t units = size / 2;
    const auto* text = reinterpret_cast<const wchar_t*>(data.data());
    if (type == REG_SZ && units > 0 && text[units - 1] == L'\0' &&
        std::wstring(text, units - 1).find(L'\0') == std::wstring::npos) {
      value = std::wstring(text, units - 1);
    } else {
      value = L"<malformed value>";
    }
  }
  RegCloseKey(key);
  return value;
}

void deleteRunValues() {
  // A root that cannot be opened for writing, such as the machine's without administrator rights,
  // is passed over.
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    HKEY key;
    if (RegOpenKeyExW(root, RunKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
      RegDeleteValueW(key, L"Velmora");
      RegCloseKey(key);
    }
  }
}

// ---- the checks ---------------------------------------------------------

void checkModeShown(const Velmora& v, CalendarMode mode) {
  const CalendarDate shown = primaryOf(mode, v.viewDate());
  for (int m = 0; m < 3; ++m) {
    const bool visible = IsWindowVisible(v.monthList(static_cast<CalendarMode>(m))) != FALSE;
    check(visible == (m == mode), named(mode, (std::string(modeName(static_cast<CalendarMode>(m))) +
                                               " month list " + (m == mode ? "shown" : "hidden"))
                                                  .c_str()));
  }
  check((IsWindowVisible(v.control(7, L"Button")) != FALSE) == (mode == ModeJalali),
        named(mode, mode == ModeJalali ? "events button shown" : "events button hidden"));
  checkEqual(v.yearText(), yearIn(mode, shown.year), named(mode, "year edit text"));
  checkEqual(v.listText(mode), wideText(namesOf(mode)[shown.month - 1]), named(mode, "month list text"));
  const UINT items[] = {40003, 40004, 40009};
  for (int m = 0; m < 3; ++m) {
    const bool checked = (v.menuState(items[m]) & MF_CHECKED) != 0;
    check(checked == (m == mode), named(mode, (std::string(modeName(static_cast<CalendarMode>(m))) +
                                               " Mode " + (m == mode ? "checked" : "unchecked"))
                                                  .c_str()));
  }
}

// The date a month button must reach, by the rules of each mode; startDay
// is the Gregorian day of month at start-up.
CalendarDate previousMonthOf(CalendarMode mode, int32_t year, int32_t index, int32_t startDay) {
  int32_t month = index;
  if (mode == ModeHijri)
    return jdToGregorian(
        std::max(hijriToJd(programHijri(), year, index, startDay), programHijri().limits.minJulianday));
  if (index == 0) {
    month = 12;
    --year;
  }
  if (mode == ModeJalali) return jdToGregorian(jalaliToJd(year, month, 1));
  return {year, month, startDay};
}
CalendarDate nextMonthOf(CalendarMode mode, int32_t year, int32_t index, int32_t startDay) {
  if (mode == ModeHijri)
    return jdToGregorian(
        std::min(hijriToJd(programHijri(), year, index + 2, startDay), programHijri().limits.endHijri));
  if (mode == ModeJalali) return jdToGregorian(jalaliToJd(year, index + 2, 1));
  return index == 11 ? CalendarDate{year + 1, 1, startDay} : CalendarDate{year, index + 2, startDay};
}

void checkShows(const Velmora& v, CalendarMode mode, CalendarDate expected, const char* what) {
  checkDate(v.viewDate(), expected, named(mode, what));
  const CalendarDate p = primaryOf(mode, expected);
  checkEqual(v.yearText(), yearIn(mode, p.year), named(mode, (std::string(what) + ": year").c_str()));
  checkEqual(v.listText(mode), wideText(namesOf(mode)[p.month - 1]),
             named(mode, (std::string(what) + ": month").c_str()));
}

// From the first month of a year back over the year end and forward again.
void checkYearEnd(const Velmora& v, CalendarMode mode, int32_t startDay) {
  v.command(mode == ModeJalali ? 40003 : mode == ModeMiladi ? 40004 : 40009);
  v.chooseMonth(mode, 0);
  const CalendarDate first = primaryOf(mode, v.viewDate());
  checkEqual(v.listText(mode), wideText(namesOf(mode)[0]), named(mode, "first month chosen in the list"));
  v.command(5);
  const CalendarDate before = previousMonthOf(mode, first.year, 0, startDay);
  checkShows(v, mode, before, "previous month of the first month");
  if (mode != ModeHijri || startDay < 30) {
    checkEqual(primaryOf(mode, before).year, first.year - 1,
               named(mode, "previous month is in the year before"));
  }
  const CalendarDate last = primaryOf(mode, before);
  v.command(6);
  checkShows(v, mode, nextMonthOf(mode, last.year, last.month - 1, startDay), "next month of that");
}

void checkSpin(const Velmora& v) {
  // In Miladi mode the year is written in ASCII digits, so it can be compared with a plain number.
  v.command(40004);
  const int32_t year = v.viewDate().year;
  HWND spin = v.control(10, L"msctls_updown32");
  RECT r{};
  GetClientRect(spin, &r);
  // The control is split into an upper and a lower arrow; the points lie 2 pixels from its top and
  // 3 from its bottom.
  const LPARAM upper = MAKELPARAM(r.right / 2, 2);
  const LPARAM lower = MAKELPARAM(r.right / 2, r.bottom - 3);
  // A click made of posted messages may leave the control without the mouse
  // capture, and so with its auto-repeat timer running after the button is
  // up: cancelling the mode ends it, as a real release would.
  PostMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  PostMessageW(spin, WM_LBUTTONUP, 0, upper);
  v.postAndWait(spin, WM_CANCELMODE, 0, 0);
  checkEqual(v.yearText(), std::to_wstring(year + 1), "spin up arrow: one year forward");
  PostMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, lower);
  PostMessageW(spin, WM_LBUTTONUP, 0, lower);
  v.postAndWait(spin, WM_CANCELMODE, 0, 0);
  checkEqual(v.yearText(), std::to_wstring(year), "spin down arrow: one year back");
  HWND edit = v.control(2, L"Edit");
  v.postAndWait(edit, WM_KEYDOWN, VK_UP, 0);
  checkEqual(v.yearText(), std::to_wstring(year + 1), "Up key in the year edit: one year forward");
  v.postAndWait(edit, WM_KEYDOWN, VK_DOWN, 0);
  checkEqual(v.yearText(), std::to_wstring(year), "Down key in the year edit: one year back");
  // The keys released as a keyboard would, and every timer of the control
  // stopped: a timer left by the posted input would step the year later,
  // in the middle of another check.
  v.postAndWait(edit, WM_KEYUP, VK_DOWN, 0xC0000001);
  v.postAndWait(spin, WM_CANCELMODE, 0, 0);
  const CalendarDate settled = v.viewDate();
  // Long enough for a repeat timer that is still running to move the year and be noticed.
  Sleep(1500);
  v.sync();
  checkDate(v.viewDate(), settled, "the spin control is quiet after its input");
}

void typeYear(const Velmora& v, const std::wstring& text) {
  HWND edit = v.control(2, L"Edit");
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // Enter is posted, not sent, so that it passes through the program's message loop as a typed key
  // does.
  v.postAndWait(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
}

void checkEnter(const Velmora& v) {
  v.command(40003);
  const int32_t month = persianOf(v.viewDate()).month;
  // Enter changes only the year: the shown month stays, and the day is today's Persian day.
  const CalendarDate expected = jdToGregorian(jalaliToJd(1399, month, persianOf(localToday()).day));
  typeYear(v, L"\u06F1\u06F3\u06F9\u06F9");
  checkDate(v.viewDate(), expected, "Enter with a year in Persian digits");
  checkEqual(v.yearText(), std::wstring(L"\u06F1\u06F3\u06F9\u06F9"), "Persian year shown after Enter");
  checkEqual(v.listText(ModeJalali), wideText(JalaliMonthNames[month - 1]), "Enter keeps the month");
  // Back to today in between, so the second entry has to move the view itself and cannot pass on
  // the result of the first.
  v.command(40001);
  typeYear(v, L"1399");
  checkDate(v.viewDate(), expected, "Enter with the same year in ASCII digits");
  const CalendarDate before = v.viewDate();
  typeYear(v, L"5000");
  // Persian year 5000 begins in Gregorian 5621, far past the limit, so the view stops at Gregorian
  // 3621 and keeps the month and day it had.
  checkDate(v.viewDate(), {3621, before.month, before.day}, "Enter with a year out of range clamps");
}

void checkMonthListSelection(const Velmora& v) {
  // The first selection after start-up: the day is today's Persian day.
  v.command(40003);
  const int32_t year = persianOf(v.viewDate()).year;
  // The list counts from 0, so item 6 is the seventh month, Mehr.
  v.chooseMonth(ModeJalali, 6);
  checkDate(v.viewDate(), jdToGregorian(jalaliToJd(year, 7, persianOf(localToday()).day)),
            "choosing Mehr in the Persian list");
  checkEqual(v.listText(ModeJalali), wideText(JalaliMonthNames[6]), "Mehr stays chosen");
  checkEqual(v.yearText(), yearIn(ModeJalali, year), "the year stays");
}

// A month's step within the year leaves the year edit as it is, so a
// selection in it stays; a step out of the year's last month shows the
// next year.
void checkYearEditKeptWithinTheYear(const Velmora& v) {
  v.command(40003);
  v.chooseMonth(ModeJalali, 0);
  HWND edit = v.control(2, L"Edit");
  const std::wstring year = v.yearText();
  SendMessageW(edit, EM_SETSEL, 0, -1);
  v.command(6);
  const LRESULT selection = SendMessageW(edit, EM_GETSEL, 0, 0);
  checkEqual(v.yearText(), year, "a month's step within the year keeps the year");
  check(LOWORD(selection) == 0 && HIWORD(selection) == year.size(), "and the selection in the year edit",
        std::to_string(LOWORD(selection)) + ".." + std::to_string(HIWORD(selection)));
  v.chooseMonth(ModeJalali, 11);
  v.command(6);
  checkEqual(persianShown(v).month, 1, "the step out of Esfand shows Farvardin");
  check(v.yearText() != year, "and the next year in the year edit", utf8(v.yearText()));
}

void checkTodayAndClock(const Velmora& v) {
  v.command(6);
  v.command(6);
  v.command(40001);
  checkDate(v.viewDate(), localToday(), "Go To Today");
  checkEqual(v.trayIconId(), static_cast<int>(persianOf(localToday()).day),
             "Go To Today adds the tray icon of today");
  v.command(5);
  v.command(5);
  SendMessageW(v.window(), WM_TIMECHANGE, 0, 0);
  v.paintNow();
  checkDate(v.viewDate(), localToday(), "WM_TIMECHANGE resets the view to today");
  checkEqual(v.yearText(), yearIn(ModeJalali, persianOf(localToday()).year), "year edit shows today's year");
  v.command(6);
  const CalendarDate away = v.viewDate();
  SYSTEMTIME t;
  GetLocalTime(&t);
  SendMessageW(v.window(), WM_TIMER, 0, 0);
  v.paintNow();
  if (t.wHour != 0) checkDate(v.viewDate(), away, "the timer does nothing outside the hour after midnight");
  v.command(40001);
}

BOOL CALLBACK countWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

struct ProcessWindows {
  DWORD process;
  int count;
};

BOOL CALLBACK countProcessWindow(HWND window, LPARAM lParam) {
  auto& windows = *reinterpret_cast<ProcessWindows*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == windows.process) {
    ++windows.count;
    EnumChildWindows(window, countWindow, reinterpret_cast<LPARAM>(&windows.count));
  }
  return TRUE;
}

// Every window of v's process, hidden ones and children included.
int countProcessWindows(const Velmora& v) {
  ProcessWindows windows{0, 0};
  GetWindowThreadProcessId(v.window(), &windows.process);
  EnumWindows(countProcessWindow, reinterpret_cast<LPARAM>(&windows));
  return windows.count;
}

struct NamedWindows {
  const wchar_t* name;
  int count;
};

BOOL CALLBACK countNamedWindow(HWND window, LPARAM lParam) {
  auto& named = *reinterpret_cast<NamedWindows*>(lParam);
  if (windowText(window) == named.name) ++named.count;
  return TRUE;
}

int countWindowsNamed(const wchar_t* name) {
  NamedWindows named{name, 0};
  EnumWindows(countNamedWindow, reinterpret_cast<LPARAM>(&named));
  return named.count;
}

// Opening and closing the events dialog many times leaves the process with
// the windows it had, however it was closed.
void checkOpenAndCloseLeaveNoWindow(const Velmora& v) {
  constexpr int Rounds = 1000;
  const int before = countProcessWindows(v);
  int opened = 0;
  for (int i = 0; i < Rounds; ++i) {
    SendMessageW(v.window(), WM_COMMAND, IDM_MONTH_EVENTS, 0);
    HWND dialog = FindWindowW(nullptr, L"Events Dialog");
    if (dialog == nullptr) continue;
    ++opened;
    if (i % 2 == 0) SendMessageW(dialog, WM_CLOSE, 0, 0);
    else SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);  // Escape
  }
  checkEqual(opened, Rounds, "the events dialog opens every time");
  checkEqual(countProcessWindows(v), before, "opening and closing it leaves no window behind");
}

void checkEventsDialog(const Velmora& v) {
  v.command(40003);
  v.command(7);
  HWND dialog = FindWindowW(nullptr, L"Events Dialog");
  check(dialog != nullptr && IsWindowVisible(dialog), "the events button opens the events dialog");
  if (dialog == nullptr) return;
  check(GetWindow(dialog, GW_OWNER) == v.window(), "the events dialog belongs to the main window");
  screenshot(dialog, L"events-dialog");
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  check(!IsWindow(dialog), "closing the events dialog destroys it");
  // After the existing items of the File menu, with its key.
  const auto items = static_cast<int>(v.hook(TestHook::MenuItemCount, 0));
  checkEqual(static_cast<int>(v.hook(TestHook::MenuPlace, IDM_MONTH_EVENTS)), items - 2,
             "the events dialog follows the File menu's existing items");
  checkEqual(static_cast<int>(v.hook(TestHook::MenuPlace, IDM_COMING_DAYS)), items - 1,
             "Coming Days is the File menu's last item");
  checkEqual(v.menuText(IDM_MONTH_EVENTS), std::wstring(L"Month's Occasions...\tCtrl+E"),
             "its text names its key");
  checkEqual(static_cast<int>(v.hook(TestHook::MenuPlace, IDM_GO_TO_TODAY)), 0, "Go To Today stays first");
  checkEqual(static_cast<int>(v.hook(TestHook::MenuPlace, IDM_EXPORT_HOLIDAYS)), items - 3,
             "Export Holidays... keeps its place before it");
  v.command(IDM_MONTH_EVENTS);
  HWND fromMenu = FindWindowW(nullptr, L"Events Dialog");
  check(fromMenu != nullptr && IsWindowVisible(fromMenu), "the File menu item opens the events dialog");
  v.command(IDM_MONTH_EVENTS);
  check(FindWindowW(nullptr, L"Events Dialog") == fromMenu, "opening it again shows the open dialog");
  checkEqual(countWindowsNamed(L"Events Dialog"), 1, "and makes no second one");
  if (fromMenu != nullptr) SendMessageW(fromMenu, WM_CLOSE, 0, 0);
  checkOpenAndCloseLeaveNoWindow(v);
}

// Mouse and keys go through the X server's queue: on a busy machine their
// answer comes later than any fixed pause, so a check waits for it a while.
constexpr DWORD InputAnswerMilliseconds = 5000;
template <typename Ready>
bool waitForAnswer(Ready ready) {
  for (DWORD waited = 0; waited < InputAnswerMilliseconds; waited += 20) {
    if (ready()) return true;
    Sleep(20);
  }
  return ready();
}

// Polls every 10 ms and asks once more when the time is up, so a condition that comes true during
// the last sleep still counts. Conditions that find their own window ignore the argument.
bool waitFor(bool (*condition)(HWND), HWND window, DWORD milliseconds) {
  for (DWORD waited = 0; waited < milliseconds; waited += 10) {
    if (condition(window)) return true;
    Sleep(10);
  }
  return condition(window);
}

bool trayMenuOpen(HWND) {
  // This is the class name Windows gives to its own menu windows; they have no title to search
  // for.
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu);
}

// Right click on the tray icon, then the item reached with downSteps Down keys.
void chooseTrayMenuItem(const Velmora& v, int downSteps) {
  // Posted, because an open menu runs its own message loop and a sent message might not return
  // until it closes. That loop reads the keys below from the same thread's queue. One step down
  // chooses Open, two choose Exit.
  PostMessageW(v.window(), TrayCallback, static_cast<WPARAM>(v.trayIconId()), WM_RBUTTONDOWN);
  check(waitFor(trayMenuOpen, nullptr, 5000), "a right click on the tray icon opens the tray menu");
  for (int i = 0; i < downSteps; ++i) PostMessageW(v.window(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(v.window(), WM_KEYDOWN, VK_RETURN, 0);
}

bool visible(HWND window) { return IsWindowVisible(window) != FALSE; }

bool aboutBoxShown(HWND) {
  HWND box = FindWindowW(nullptr, L"About Velmora");
  return box != nullptr && IsWindowVisible(box);
}

// The About box closes with "Ok" (Enter) and with Escape.
void checkAboutBox(const Velmora& v) {
  for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    const std::string name = key == VK_RETURN ? "Enter (the Ok button)" : "Escape";
    PostMessageW(v.window(), WM_COMMAND, 40008, 0);  // modal: it returns when the box ends
    check(waitFor(aboutBoxShown, nullptr, 5000), "About opens the About box");
    HWND box = FindWindowW(nullptr, L"About Velmora");
    if (box == nullptr) return;
    PostMessageW(box, WM_KEYDOWN, key, 0);
    // Waits up to five seconds for the box to be destroyed; a box that is only hidden would fail
    // the check.
    for (int i = 0; i < 500 && IsWindow(box); ++i) Sleep(10);
    check(!IsWindow(box), name + " closes the About box");
  }
}

// Handed through EnumWindows: owner is what to look for, and found stays null when no window
// matches.
struct TipSearch {
  HWND owner;
  HWND found;
};
BOOL CALLBACK matchTips(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<TipSearch*>(lParam);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  // A tooltip is a top-level window owned by the main window, not a child of it, so it is found by
  // its owner. Returning FALSE ends the search at the first match.
  if (lstrcmpiW(name, L"tooltips_class32") == 0 && GetWindow(window, GW_OWNER) == search->owner) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Every mouse move renews the button tips; each button keeps one tool.
void checkButtonTips(const Velmora& v) {
  TipSearch search{v.window(), nullptr};
  EnumWindows(matchTips, reinterpret_cast<LPARAM>(&search));
  check(search.found != nullptr, "the main window owns a tooltip control");
  if (search.found == nullptr) return;
  // Three moves with a month change between them: if tools were added without removing the old
  // ones, the count would rise above 3.
  SendMessageW(v.window(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  SendMessageW(v.window(), WM_MOUSEMOVE, 0, MAKELPARAM(12, 10));
  v.command(6);
  SendMessageW(v.window(), WM_MOUSEMOVE, 0, MAKELPARAM(14, 10));
  checkEqual(static_cast<int>(SendMessageW(search.found, TTM_GETTOOLCOUNT, 0, 0)), 3,
             "mouse moves leave exactly one tool per button");
  v.command(40001);
}

void checkCloseAndTray(const Velmora& v, const VelmoraProcess& first) {
  v.command(40003);
  v.command(7);
  HWND dialog = FindWindowW(nullptr, L"Events Dialog");
  SendMessageW(v.window(), WM_CLOSE, 0, 0);
  check(!IsWindowVisible(v.window()), "WM_CLOSE hides the main window");
  check(dialog != nullptr && !IsWindow(dialog), "WM_CLOSE closes the events dialog");
  checkEqual(v.trayIconId(), static_cast<int>(persianOf(localToday()).day),
             "WM_CLOSE adds today's tray icon");
  check(!waitForExit(first, 0).has_value(), "the process keeps running in the tray");

  // A second start shows the hidden first window and ends at once.
  const auto second = startVelmora(quotedVelmora());
  const auto code = second ? waitForExit(*second, 10000) : std::nullopt;
  check(code.has_value(), "a second start ends at once");
  if (code) checkEqual(static_cast<int>(*code), 0, "its exit code is ShowWindow's (window was hidden)");
  check(IsWindowVisible(v.window()), "a second start shows the first window");
  checkEqual(countMainWindows(), 1, "a second start makes no second window");
  checkEqual(v.trayIconId(), static_cast<int>(persianOf(localToday()).day), "the tray icon is unchanged");

  const WPARAM id = static_cast<WPARAM>(v.trayIconId());
  SendMessageW(v.window(), TrayCallback, id, WM_LBUTTONDOWN);
  check(!IsWindowVisible(v.window()), "a single tray click hides the window");
  SendMessageW(v.window(), TrayCallback, id, WM_LBUTTONDBLCLK);
  check(IsWindowVisible(v.window()), "a tray double click shows the window");
  GUITHREADINFO gui{};
  gui.cbSize = sizeof gui;
  GetGUIThreadInfo(first.info.dwThreadId, &gui);
  check(gui.hwndFocus == v.control(2, L"Edit"), "the double click puts the focus into the year edit");

  SendMessageW(v.window(), TrayCallback, id, WM_LBUTTONDOWN);
  chooseTrayMenuItem(v, 1);
  check(waitFor(visible, v.window(), 5000), "tray menu OPEN shows the window");
}

void checkStartupRegistration(const Velmora& v, const std::wstring& expectedData) {
  checkEqual(v.menuText(40005), std::wstring(L"Add to Startup"), "Option menu offers Add to Startup");
  // GetMenuState answers with all bits set for an item that does not exist.
  check(v.menuState(40006) == 0xFFFFFFFF, "no Remove From Startup at first");
  v.command(40005);
  const auto user = runValue(HKEY_CURRENT_USER);
  check(user.has_value(), "Add to Startup writes the user's Run value");
  if (user) checkEqual(*user, expectedData, "the Run value holds the command line, less its trailing blank");
  // Writing to the machine's key can need administrator rights, so its value is checked only if it
  // is there.
  const auto machine = runValue(HKEY_LOCAL_MACHINE);
  if (machine) checkEqual(*machine, expectedData, "the machine's Run value is the same");
  check(v.menuState(40005) == 0xFFFFFFFF, "Add to Startup is gone from the menu");
  checkEqual(v.menuText(40006), std::wstring(L"Remove From Startup"), "Remove From Startup is offered");
  v.command(40006);
  check(!runValue(HKEY_CURRENT_USER).has_value() && !runValue(HKEY_LOCAL_MACHINE).has_value(),
        "Remove From Startup deletes both values");
  check(v.menuState(40006) == 0xFFFFFFFF, "Remove From Startup is gone from the menu");
  checkEqual(v.menuText(40005), std::wstring(L"Add To Startup"), "the item reads Add To Startup (capital T)");
  // Left registered on purpose: runChecks starts the program again later and expects the menu to
  // offer the removal.
  v.command(40005);
  check(runValue(HKEY_CURRENT_USER).has_value(), "Add To Startup registers again");
}

// File > Coming Days by its key: the next 30 days' occasions, one line each
// as worked out here from the same files; the keys move through the list,
// Enter shows a line's day on the page and Escape closes the window.
void checkComingDays(const Velmora& v) {
  v.command(40003);
  v.command(IDM_GO_TO_TODAY);
  SetForegroundWindow(v.window());
  focusControl(v, v.control(2, L"Edit"));
  pressKey('D', VK_CONTROL);
  HWND window = nullptr;
  for (int i = 0; i < 100 && window == nullptr; ++i) {
    window = FindWindowW(L"VelmoraComingDays", nullptr);
    if (window == nullptr) Sleep(20);
  }
  check(window != nullptr && IsWindowVisible(window), "Ctrl+D opens the coming days");
  if (window == nullptr) return;
  check(GetWindow(window, GW_OWNER) == v.window(), "the coming days belong to the main window");
  HWND list = GetDlgItem(window, 1);
  check((GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL) != 0, "the list scrolls");
  CalendarData data = programData();
  data.official = loadOfficialCalendar(programDirectory() + std::u16string(OfficialFileName))
                      .value_or(OfficialCalendar{});
  const JulianDay today = gregorianToJd(localToday());
  const std::vector<ComingOccasion> coming = comingOccasions(data, today, ComingDaysShown, AllCategories);
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  checkEqual(count, std::max<int>(1, static_cast<int>(coming.size())),
             "one line per occasion of the next 30 days");
  int same = 0;
  for (int i = 0; i < count && i < static_cast<int>(coming.size()); ++i) {
    wchar_t line[512] = {};
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) < 512)
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
    if (line == wideText(comingLine(data.hijri, ModeJalali, today, coming[static_cast<size_t>(i)], false)))
      ++same;
  }
  checkEqual(same, static_cast<int>(coming.size()), "each line names how far, the day and the occasion");
  screenshot(window, L"coming-days");
  check(coming.empty() || coming.front().day - today < ComingDaysShown, "the lines are of the next 30 days");
  if (coming.size() > 1) {
    pressKey(VK_DOWN);
    pressKey(VK_RETURN);
    v.paintNow();
    checkDate(v.viewDate(), jdToGregorian(coming[1].day),
              "Down and Enter show the second line's day on the page");
  }
  pressKey(VK_ESCAPE);
  check(!IsWindow(window), "Escape closes the coming days");
  v.command(IDM_GO_TO_TODAY);
}

// The mouse over a day of the shown month with occasions shows them in a
// tooltip, a line each, as the coming days list them; off the grid it hides.
void checkDayTip(const Velmora& v) {
  CalendarData data = programData();
  data.official = loadOfficialCalendar(programDirectory() + std::u16string(OfficialFileName))
                      .value_or(OfficialCalendar{});
  const PageContext page{pageOf(v.window()), nullptr, localToday(), data};
  const CalendarDate shown = v.viewDate();
  // Where the program's plan puts the rows: closer than the seed's step in a
  // month of six weeks or many holiday rows.
  const int32_t rowStep = static_cast<int32_t>(v.hook(TestHook::RowStep));
  const auto moveTo = [&](POINT at) {
    ClientToScreen(v.window(), &at);
    SetCursorPos(at.x, at.y);
    mouse_event(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
    mouse_event(MOUSEEVENTF_MOVE, static_cast<DWORD>(-1), 0, 0, 0);
    Sleep(300);
    v.sync();
  };
  std::optional<POINT> cell;
  std::u16string expected;
  for (int32_t y = 0; y < page.geometry.pageHeight && !cell; y += 8) {
    for (int32_t x = 0; x < page.geometry.pageWidth && !cell; x += 8) {
      const JulianDay day = dayAtPoint(page, ModeJalali, shown, x, y, rowStep);
      if (day == 0) continue;
      std::u16string text;
      for (const ComingOccasion& o : comingOccasions(data, day, 1, AllCategories)) {
        text += (text.empty() ? u"" : u"\n") + o.text;
      }
      if (!text.empty()) {
        cell = POINT{x, y};
        expected = text;
      }
    }
  }
  check(cell.has_value(), "the shown month has a day with occasions");
  if (!cell) return;
  moveTo(*cell);
  waitForAnswer([&] { return v.hook(TestHook::DayTipText) != 0; });
  checkEqual(atomText(v.hook(TestHook::DayTipText)), wideText(expected),
             "the day's tooltip lists its occasions");
  moveTo(POINT{2, 2});
  waitForAnswer([&] { return v.hook(TestHook::DayTipText) == 0; });
  checkEqual(static_cast<int>(v.hook(TestHook::DayTipText)), 0, "off the grid the tooltip hides");
}

// A click on today's cell chooses it; Left (the next day in the right-to-left
// grid) moves the choice and the view; Enter opens Personal Occasions on the
// chosen day; Escape lets it go. Mouse and keys through the input queue.
void checkChoosingADay(const Velmora& v) {
  v.command(40003);
  v.command(IDM_GO_TO_TODAY);
  v.paintNow();
  SetForegroundWindow(v.window());
  const RECT box = todaysBox(pageOf(v.window()), ModeJalali, static_cast<int32_t>(v.hook(TestHook::RowStep)));
  POINT at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  ClientToScreen(v.window(), &at);
  SetCursorPos(at.x, at.y);
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  const JulianDay today = gregorianToJd(localToday());
  const auto chosen = [&] { return static_cast<JulianDay>(v.hook(TestHook::SelectedDay)); };
  waitForAnswer([&] { return chosen() == today; });
  checkEqual(static_cast<int>(chosen()), static_cast<int>(today), "a click on a day chooses it");
  pressKey(VK_LEFT);
  waitForAnswer([&] { return chosen() == today + 1; });
  v.paintNow();
  checkEqual(static_cast<int>(v.hook(TestHook::SelectedDay)), static_cast<int>(today + 1),
             "Left chooses the next day in the right-to-left grid");
  checkDate(v.viewDate(), jdToGregorian(today + 1), "and the view follows the choice");
  keybd_event(VK_RETURN, 0, 0, 0);
  keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
  HWND dialog = nullptr;
  for (int i = 0; i < 200 && dialog == nullptr; ++i) {
    dialog = FindWindowW(nullptr, L"Personal Occasions");
    if (dialog == nullptr) Sleep(20);
  }
  check(dialog != nullptr, "Enter opens Personal Occasions on the chosen day");
  if (dialog != nullptr) {
    SendMessageW(dialog, WM_NULL, 0, 0);
    checkEqual(static_cast<int>(GetDlgItemInt(dialog, IDC_PERSONAL_DAY, nullptr, FALSE)),
               jdToJalali(today + 1).day, "its day is the chosen day's");
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 200 && IsWindow(dialog); ++i) Sleep(10);
  }
  SetForegroundWindow(v.window());
  v.sync();
  pressKey(VK_ESCAPE);
  waitForAnswer([&] { return chosen() == 0; });
  checkEqual(static_cast<int>(chosen()), 0, "Escape lets the choice go");
  v.command(IDM_GO_TO_TODAY);
  v.paintNow();
  checkDayTip(v);
}

// A personal file with an occasion tomorrow and one in five days reminded
// five days before, reminders on and never shown: the balloon of the next
// start names both, beside tomorrow's official occasions.
std::wstring personalFileForTheStart() {
  wchar_t base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  const std::wstring folder = std::wstring(base) + L"\\Velmora";
  CreateDirectoryW(folder.c_str(), nullptr);
  const JulianDay today = gregorianToJd(localToday());
  const CalendarDate tomorrow = jdToJalali(today + 1);
  const CalendarDate later = jdToJalali(today + 5);
  const std::string text = "[0" + std::to_string(tomorrow.month) + "]\r\n" + std::to_string(tomorrow.day) +
                           "=my tomorrow,0\r\n[0" + std::to_string(later.month) + "-" +
                           std::to_string(later.year) + "]\r\n" + std::to_string(later.day) +
                           "=my later,0\r\n[remind]\r\n0" + std::to_string(later.month) + "-" +
                           std::to_string(later.year) + "." + std::to_string(later.day) + "=5\r\n";
  const std::wstring file = folder + L"\\events.ini";
  HANDLE h =
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  if (h != INVALID_HANDLE_VALUE) {
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
  }
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    const DWORD on = 1;
    RegSetValueExW(key, L"Reminders", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegDeleteValueW(key, L"LastReminderDay");
    // Official holidays alone, so that the balloon's 255 units hold every line.
    const DWORD holidaysOnly = 0;
    RegSetValueExW(key, L"OccasionCategories", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&holidaysOnly),
                   sizeof holidaysOnly);
    RegCloseKey(key);
  }
  return file;
}

// The file names of the DLLs mapped into the process, in lower case.
std::vector<std::wstring> mappedModules(DWORD processId) {
  std::vector<std::wstring> names;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (snapshot == INVALID_HANDLE_VALUE) return names;
  MODULEENTRY32W module{};
  module.dwSize = sizeof module;
  for (BOOL more = Module32FirstW(snapshot, &module); more; more = Module32NextW(snapshot, &module)) {
    std::wstring name = module.szModule;
    CharLowerW(name.data());
    names.push_back(name);
  }
  CloseHandle(snapshot);
  return names;
}

// The DLLs of features the user reaches later are not mapped by the start;
// the one of the session's unlock notifications is, once the window shows.
void checkModulesAtStart(DWORD processId) {
  const std::vector<std::wstring> mapped = mappedModules(processId);
  check(!mapped.empty(), "the modules of the started process can be listed");
  const struct {
    const wchar_t* dll;
    bool mapped;
  } cases[] = {
      {L"comdlg32.dll", false},  // the file dialogs
      {L"winhttp.dll", false},   // the downloads
      {L"oleacc.dll", false},    // the screen readers' objects
      {L"wtsapi32.dll", true},   // the unlock watch, set up after the first paint
  };
  for (const auto& c : cases) {
    const bool found = std::find(mapped.begin(), mapped.end(), c.dll) != mapped.end();
    check(found == c.mapped,
          utf8(c.dll) + (c.mapped ? " is mapped once the window shows" : " is not mapped by the start"));
  }
}

int runChecks() {
  deleteRunValues();
  // A trailing blank, which the startup entry drops with the switch.
  const std::wstring firstLine = hookedVelmora() + L" ";
  const auto first = startVelmora(firstLine);
  check(first && first->window != nullptr, "Velmora starts and shows its window");
  if (!first || first->window == nullptr) return 1;
  const Velmora v(first->window);
  v.paintNow();
  checkEqual(windowText(v.window()), std::wstring(L"Velmora"), "caption");
  checkEqual(v.trayIconId(), 0, "no tray icon at start");
  checkDate(v.viewDate(), localToday(), "the view starts at today");
  checkModulesAtStart(first->info.dwProcessId);

  checkModeShown(v, ModeJalali);
  pixelChecks(v, ModeJalali);
  screenshot(v.window(), L"window-jalali");
  checkMonthListSelection(v);
  checkYearEditKeptWithinTheYear(v);
  v.command(40001);
  checkEventsEditShowsAtNextPaint(v);
  checkDataEditsShowAtOnce(v);
  checkEventsDialog(v);

  v.command(40004);
  checkModeShown(v, ModeMiladi);
  pixelChecks(v, ModeMiladi);
  screenshot(v.window(), L"window-miladi");
  v.command(40009);
  checkModeShown(v, ModeHijri);
  pixelChecks(v, ModeHijri);
  screenshot(v.window(), L"window-hijri");

  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) checkYearEnd(v, mode, localToday().day);
  v.command(40001);
  checkSpin(v);
  checkEnter(v);
  checkTodayAndClock(v);
  checkStartupRegistration(v, quotedVelmora());
  checkButtonTips(v);
  checkControlNames(v);
  checkFreshToday(v);
  checkViewer(v, viewerLog);
  checkKeys(v, viewerLog);
  checkComingDays(v);
  checkFlyoutComingDays(v, 96, true);
  checkChoosingADay(v);
  checkAboutBox(v);
  checkPersonalOccasions(v);
  checkPersonalFileKept(v);
  checkReminders(v);
  checkHolidayReminders(v);
  checkOfficialOccasions(v);
  checkLanguages(v, screenshotFolder);
  checkCloseAndTray(v, *first);

  v.command(40009);  // Hijri Mode, the mode of the next start
  const std::wstring personalFile = personalFileForTheStart();
  chooseTrayMenuItem(v, 2);
  const auto code = waitForExit(*first, 10000);
  check(code.has_value(), "tray menu Exit ends the process");
  if (code) checkEqual(static_cast<int>(*code), 0, "exit code after tray menu Exit");

  // A restart after the registration; a command line too long for the entry.
  // The categories as an older version stored them, the shown ones.
  const DWORD oldShown = 0x1F & ~(1u << 2);  // all but the religious occasions
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Velmora", L"OccasionCategories", REG_DWORD, &oldShown,
                  sizeof oldShown);
  const std::wstring longLine = hookedVelmora() + L" " + std::wstring(300, L'x');
  const auto again = startVelmora(longLine);
  check(again && again->window != nullptr, "Velmora starts again");
  if (!again || again->window == nullptr) return 1;
  const Velmora v2(again->window);
  check((v2.menuState(IDM_SHOW_RELIGIOUS) & MF_CHECKED) == 0 &&
            (v2.menuState(IDM_SHOW_NATIONAL) & MF_CHECKED) != 0,
        "the categories stored by an older version are still the ones shown");
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Velmora", L"OccasionCategories");
  v2.paintNow();
  checkModeShown(v2, ModeHijri);  // the mode chosen last
  const std::wstring balloon = atomText(v2.hook(TestHook::BalloonText));
  check(balloon.find(L"\u0641\u0631\u062F\u0627: ") != std::wstring::npos &&
            balloon.find(L"my tomorrow") != std::wstring::npos,
        "the balloon at start-up names the user's occasion of tomorrow", utf8(balloon));
  check(balloon.find(L"my later (\u06F5 \u0631\u0648\u0632 \u062F\u06CC\u06AF\u0631)") != std::wstring::npos,
        "and the one reminded five days before", utf8(balloon));
  DeleteFileW(personalFile.c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora");
  v2.command(40003);
  DWORD storedMode = 0;
  DWORD storedSize = sizeof storedMode;
  check(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Velmora", L"CalendarMode", RRF_RT_REG_DWORD, nullptr,
                     &storedMode, &storedSize) == ERROR_FILE_NOT_FOUND,
        "Jalali Mode chosen again leaves no CalendarMode value: the next start is the first's");
  checkEqual(v2.menuText(40006), std::wstring(L"Remove From Startup"),
             "after a restart the menu offers Remove From Startup");
  v2.command(40006);
  v2.command(40005);
  check(!runValue(HKEY_CURRENT_USER).has_value(), "a command line of 260 units or more is not registered");
  checkEqual(v2.menuText(40005), std::wstring(L"Add To Startup"), "the menu still offers Add To Startup");
  SendMessageW(v2.window(), WM_COMMAND, 40002, 0);
  const auto code2 = waitForExit(*again, 10000);
  check(code2.has_value(), "File Exit ends the process (no tray icon was ever added)");
  if (code2) checkEqual(static_cast<int>(*code2), 0, "exit code after File Exit");
  deleteRunValues();
  checkOneVelmoraPerLogon(hookedVelmora());
  checkHolidayReminderAtStart(hookedVelmora());
  return 0;
}

// The times of one month of navigation and its repaint, in microseconds:
// the next-month command and the paint it causes, timed one by one.
double microsOf(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency;
}

template <typename Step>
void timeSteps(int repeats, Step step, std::vector<double>& micros) {
  for (int i = 0; i < repeats; ++i) {
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    step();
    QueryPerformanceCounter(&end);
    micros.push_back(microsOf(start, end));
  }
}

// The median with the 10th and 90th percentiles.
struct Timings {
  double median, p10, p90;
};
Timings timingsOf(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  return {micros[micros.size() / 2], micros[micros.size() / 10], micros[micros.size() * 9 / 10]};
}

// The floor: velmora-bare-replay.exe beside the driver, the same pages'
// drawing operations replayed in a bare window, moved beside Velmora's
// window so that neither covers the other.
struct BareReplay {
  PROCESS_INFORMATION info{};
  HWND window = nullptr;
};

std::optional<BareReplay> startBareReplay(HWND beside) {
  const std::wstring path = programFolder() + L"velmora-bare-replay.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  BareReplay bare;
  std::wstring line = L"\"" + path + L"\"";
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &bare.info))
    return std::nullopt;
  WaitForInputIdle(bare.info.hProcess, 20000);
  for (int i = 0; i < 3000 && bare.window == nullptr; ++i) {
    bare.window = FindWindowW(L"VelmoraBareReplay", nullptr);
    if (bare.window == nullptr) Sleep(10);
  }
  if (bare.window != nullptr) {
    RECT velmora{};
    RECT own{};
    GetWindowRect(beside, &velmora);
    GetWindowRect(bare.window, &own);
    const int width = own.right - own.left;
    const int left = velmora.left >= width ? velmora.left - width : velmora.right;
    SetWindowPos(bare.window, nullptr, left, velmora.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return bare;
}

void stopBareReplay(const BareReplay& bare) {
  if (bare.window != nullptr) SendMessageW(bare.window, WM_CLOSE, 0, 0);
  WaitForSingleObject(bare.info.hProcess, 10000);
  CloseHandle(bare.info.hThread);
  CloseHandle(bare.info.hProcess);
}

// One month of navigation: the next-month command (6) and the paint it
// causes, in Velmora (its paint-now hook) and in the bare replay (WM_APP).
void velmoraStep(const Velmora& v) {
  SendMessageW(v.window(), WM_COMMAND, 6, 0);
  v.paintNowUnbounded();
}

void bareStep(HWND bare) {
  SendMessageW(bare, WM_COMMAND, 6, 0);
  SendMessageW(bare, WM_APP, 0, 0);
}

constexpr int StepsPerRound = 20;
constexpr double RepaintGoal = 1.2;

void printTimings(const char* name, int repeats, const Timings& t) {
  std::printf("%s: %d repeats, median %.1f us, p10 %.1f us, p90 %.1f us\n", name, repeats, t.median, t.p10,
              t.p90);
}

// N months of navigation in Velmora and in the bare replay, both running,
// in rounds of StepsPerRound steps whose order alternates: load on the
// shared machine slows both sides of a round alike. The ratio is the median
// of the rounds' ratios of medians.
int runBenchmark(int repeats) {
  const auto p = startVelmora(hookedVelmora());
  if (!p || p->window == nullptr) {
    std::printf("Velmora did not start\n");
    return 1;
  }
  const Velmora v(p->window);
  v.paintNowUnbounded();
  const auto bare = startBareReplay(v.window());
  const bool paired = bare && bare->window != nullptr;
  if (paired) SendMessageW(bare->window, WM_APP, 0, 0);
  std::vector<double> own;
  std::vector<double> floorTimes;
  std::vector<double> ratios;
  for (int done = 0, round = 0; done < repeats; done += StepsPerRound, ++round) {
    const int steps = std::min(StepsPerRound, repeats - done);
    std::vector<double> ownRound;
    std::vector<double> floorRound;
    const auto timeOwn = [&] {
      timeSteps(
          steps, [&] { velmoraStep(v); }, ownRound);
    };
    const auto timeFloor = [&] {
      timeSteps(
          steps, [&] { bareStep(bare->window); }, floorRound);
    };
    if (!paired) {
      timeOwn();
    } else if (round % 2 == 0) {
      timeOwn();
      timeFloor();
    } else {
      timeFloor();
      timeOwn();
    }
    own.insert(own.end(), ownRound.begin(), ownRound.end());
    if (!paired) continue;
    floorTimes.insert(floorTimes.end(), floorRound.begin(), floorRound.end());
    ratios.push_back(timingsOf(ownRound).median / timingsOf(floorRound).median);
  }
  printTimings("next-month repaint", repeats, timingsOf(own));
  if (paired) {
    printTimings("bare replay repaint", repeats, timingsOf(floorTimes));
    const double ratio = timingsOf(ratios).median;
    std::printf("navigation-vs-bare-replay: %.2f   (median of %zu interleaved rounds; goal <= %.2f, %s)\n",
                ratio, ratios.size(), RepaintGoal, ratio <= RepaintGoal ? "met" : "NOT met");
    stopBareReplay(*bare);
  }
  SendMessageW(v.window(), WM_COMMAND, 40002, 0);
  waitForExit(*p, 10000);
  return 0;
}
// With whatever data files lie beside it: the program starts, paints every
// mode and the events dialog, moves a month both ways and ends with exit code 0.
void runSmokeChecks() {
  const auto p = startVelmora(hookedVelmora());
  check(p && p->window != nullptr, "Velmora starts with these data files");
  if (!p || p->window == nullptr) return;
  const Velmora v(p->window);
  for (UINT mode : {40004u, 40009u, 40003u}) {
    v.command(mode);
    v.command(6);
    v.command(5);
    v.paintNowUnbounded();
    check(v.sync(), "the program answers after painting in mode " + std::to_string(mode));
  }
  v.command(7);
  v.paintNowUnbounded();
  check(v.sync(), "the program answers after opening the events dialog");
  SendMessageW(v.window(), WM_COMMAND, 40002, 0);
  const auto code = waitForExit(*p, 20000);
  check(code.has_value(), "File Exit ends the process");
  if (code) checkEqual(static_cast<int>(*code), 0, "exit code after File Exit");
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Read before the arguments, so the path is set for whichever run is chosen. Without the
  // variable it stays empty.
  if (const wchar_t* log = _wgetenv(L"VELMORA_VIEWER_LOG")) viewerLog = log;
  if (argc >= 3 && std::wstring(argv[1]) == L"--bench") return runBenchmark(_wtoi(argv[2]));
  if (argc >= 3 && std::wstring(argv[1]) == L"--running") {
    runRunningChecks(argv[2], argc >= 4 && std::wstring(argv[3]) == L"--exit");
    printSummary();
    // The exit status comes from the count of failed checks, so a run that stopped early still
    // fails through the check that stopped it.
    return failedChecks() == 0 ? 0 : 1;
  }
  if (argc >= 2 && std::wstring(argv[1]) == L"--no-window") {
    runNoWindowChecks();
    printSummary();
    return failedChecks() == 0 ? 0 : 1;
  }
  if (argc >= 2 && std::wstring(argv[1]) == L"--smoke") {
    runSmokeChecks();
    printSummary();
    return failedChecks() == 0 ? 0 : 1;
  }
  if (argc >= 4 && std::wstring(argv[1]) == L"--small-screen") {
    screenshotFolder = argv[3];
    runSmallScreenChecks(_wtoi(argv[2]));
    printSummary();
    return failedChecks() == 0 ? 0 : 1;
  }
  if (argc >= 4 && std::wstring(argv[1]) == L"--dpi") {
    screenshotFolder = argv[3];
    runDpiChecks(_wtoi(argv[2]));
    printSummary();
    return failedChecks() == 0 ? 0 : 1;
  }
  if (argc >= 2) screenshotFolder = argv[1];
  runChecks();
  printSummary();
  return failedChecks() == 0 ? 0 : 1;
}
