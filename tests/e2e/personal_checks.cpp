#include "tests/e2e/personal_checks.h"

#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "resources/resource_ids.h"
#include "tests/e2e/checks.h"

namespace {

std::wstring appDataFile(const wchar_t* name) {
  wchar_t base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  return std::wstring(base) + L"\\Velmora\\" + name;
}

std::optional<std::string> fileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring atomText(LRESULT atom) {
  if (atom == 0) return {};
  wchar_t text[256] = {};
  GlobalGetAtomNameW(static_cast<ATOM>(atom), text, 256);
  GlobalDeleteAtom(static_cast<ATOM>(atom));
  return text;
}

CalendarDate persianToday() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return jdToJalali(gregorianToJd(t.wYear, t.wMonth, t.wDay));
}

HWND findDialog() { return FindWindowW(nullptr, L"Personal Occasions"); }

HWND openDialog(const Velmora& v) {
  PostMessageW(v.window(), WM_COMMAND, IDM_PERSONAL_OCCASIONS, 0);  // modal: returns when it ends
  for (int i = 0; i < 500 && findDialog() == nullptr; ++i) Sleep(10);
  return findDialog();
}

void notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Fills the fields as a user types them.
void typeOccasion(HWND dialog, int calendar, int month, int day, const std::wstring& text,
                  bool holiday) {
  SendDlgItemMessageW(dialog, IDC_PERSONAL_CALENDAR, CB_SETCURSEL, calendar, 0);
  notify(dialog, IDC_PERSONAL_CALENDAR, CBN_SELCHANGE);
  SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_SETCURSEL, month - 1, 0);
  SetDlgItemTextW(dialog, IDC_PERSONAL_DAY, std::to_wstring(day).c_str());
  SetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, text.c_str());
  CheckDlgButton(dialog, IDC_PERSONAL_HOLIDAY, holiday ? BST_CHECKED : BST_UNCHECKED);
}

void selectRow(HWND dialog, int row) {
  SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_SETCURSEL, row, 0);
  notify(dialog, IDC_PERSONAL_LIST, LBN_SELCHANGE);
}

std::wstring press(HWND dialog, int button) {
  notify(dialog, button, BN_CLICKED);
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, IDC_PERSONAL_MESSAGE, text, 512);
  return text;
}

bool contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

LRESULT eventsDialogRows(const Velmora& v, const std::wstring& text) {
  const ATOM atom = GlobalAddAtomW(text.c_str());
  const LRESULT rows = v.hook(TestHook::EventsDialogRows, atom);
  GlobalDeleteAtom(atom);
  return rows;
}

std::wstring trayTip(const Velmora& v) { return atomText(v.hook(TestHook::TrayTip)); }

// The key line of the occasion in its section, as the file must hold it.
std::string keyLine(int month, int day, const std::wstring& value) {
  return "\r\n[0" + std::to_string(month) + "]\r\n" + std::to_string(day) + "=" + utf8(value) +
         "\r\n";
}

void removeFiles(const std::wstring& file) {
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(file.c_str());
  DeleteFileW((file + L".bak").c_str());
}

bool menuOpen() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu);
}

// A right click on the events dialog offers the personal occasions dialog.
void checkReachedFromEventsDialog(const Velmora& v) {
  v.command(7);
  HWND events = FindWindowW(nullptr, L"Events Dialog");
  check(events != nullptr, "the events dialog is open");
  if (events == nullptr) return;
  RECT r{};
  GetWindowRect(events, &r);
  PostMessageW(events, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(events),
               MAKELPARAM(r.left + 40, r.top + 60));
  for (int i = 0; i < 500 && !menuOpen(); ++i) Sleep(10);
  check(menuOpen(), "a right click on the events dialog opens a menu");
  PostMessageW(v.window(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(v.window(), WM_KEYDOWN, VK_RETURN, 0);
  for (int i = 0; i < 500 && findDialog() == nullptr; ++i) Sleep(10);
  HWND dialog = findDialog();
  check(dialog != nullptr && GetWindow(dialog, GW_OWNER) == events,
        "its item opens the personal occasions dialog over the events dialog");
  if (dialog != nullptr) SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(10);
  SendMessageW(events, WM_CLOSE, 0, 0);
}

}  // namespace

void checkPersonalOccasions(const Velmora& v) {
  checkReachedFromEventsDialog(v);
  const std::wstring file = appDataFile(L"events.ini");
  removeFiles(file);
  v.command(IDM_JALALI_MODE);
  v.command(IDM_GO_TO_TODAY);  // the view on today; the tray icon shown
  checkEqual(static_cast<int>(v.hook(TestHook::PersonalMarks)), 0, "no personal file: no dot on the page");

  HWND dialog = openDialog(v);
  check(dialog != nullptr, "File > Personal Occasions... opens its dialog");
  if (dialog == nullptr) return;
  const CalendarDate p = persianToday();
  const std::wstring text = L"تولد آزمون، با = و , در متن";

  // Bad input: a message, nothing saved.
  typeOccasion(dialog, 0, p.month, p.day, L"   ", false);
  check(contains(press(dialog, IDC_PERSONAL_ADD), L"Type the text"), "an empty text is refused with a message");
  typeOccasion(dialog, 0, 7, 31, L"x", false);
  check(contains(press(dialog, IDC_PERSONAL_ADD), L"1 to 30"), "31 Mehr is refused with a message");
  check(!fileBytes(file).has_value(), "nothing is written for bad input");

  // Add.
  typeOccasion(dialog, 0, p.month, p.day, text, false);
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."), "Add saves the occasion");
  const std::optional<std::string> added = fileBytes(file);
  check(added && added->rfind("\xEF\xBB\xBF", 0) == 0, "the file is UTF-8 with its mark");
  check(added && contains(*added, keyLine(p.month, p.day, text + L",0")),
        "the file holds the occasion under today's Persian month and day");
  checkEqual(static_cast<int>(SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETCOUNT, 0, 0)), 1,
             "the dialog lists the occasion");
  checkEqual(static_cast<int>(v.hook(TestHook::PersonalMarks)), 1, "today's cell gets the dot");
  checkEqual(static_cast<int>(eventsDialogRows(v, L"شخصی: " + text)), 1,
             "the events dialog lists the occasion as the user's own");
  check(contains(trayTip(v), text), "the tray tooltip names today's occasion");

  // Change: text and holiday mark.
  const std::wstring changed = L"سالگرد آزمون";
  selectRow(dialog, 0);
  typeOccasion(dialog, 0, p.month, p.day, changed, true);
  checkEqual(press(dialog, IDC_PERSONAL_CHANGE), std::wstring(L"Saved."), "Save Change saves it");
  const std::optional<std::string> edited = fileBytes(file);
  check(edited && contains(*edited, keyLine(p.month, p.day, changed + L",1")) &&
            !contains(*edited, utf8(text)),
        "the file holds the changed occasion in place of the old one");
  check(fileBytes(file + L".bak") == added, "the previous version is kept as events.ini.bak");
  checkEqual(static_cast<int>(eventsDialogRows(v, L"شخصی: " + changed)), 1,
             "the events dialog shows the change");
  check(contains(trayTip(v), changed), "the tray tooltip shows the change");

  // A read-only file and a file another program holds open: a message, the old content kept.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  selectRow(dialog, 0);
  typeOccasion(dialog, 0, p.month, p.day, L"blocked", false);
  check(contains(press(dialog, IDC_PERSONAL_CHANGE), L"read-only"), "a read-only file gives a message");
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  check(fileBytes(file) == edited, "the read-only file keeps its content");
  HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  check(lock != INVALID_HANDLE_VALUE, "the driver holds the file open without sharing");
  selectRow(dialog, 0);
  typeOccasion(dialog, 0, p.month, p.day, L"blocked", false);
  check(contains(press(dialog, IDC_PERSONAL_CHANGE), L"in use"), "a locked file gives a message");
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  check(fileBytes(file) == edited, "the locked file keeps its content");

  // Remove.
  selectRow(dialog, 0);
  checkEqual(press(dialog, IDC_PERSONAL_REMOVE), std::wstring(L"Removed."), "Remove removes it");
  const std::optional<std::string> removed = fileBytes(file);
  check(removed && !contains(*removed, utf8(changed)) && !contains(*removed, "=blocked"),
        "the file no longer holds the occasion");
  checkEqual(static_cast<int>(SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETCOUNT, 0, 0)), 0,
             "the dialog lists nothing");
  checkEqual(static_cast<int>(v.hook(TestHook::PersonalMarks)), 0, "the dot is gone");
  check(!contains(trayTip(v), changed), "the tooltip no longer names it");

  press(dialog, IDCANCEL);
  for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(10);
  check(!IsWindow(dialog), "Close ends the dialog");
  removeFiles(file);
  v.sync();
}

struct ReminderValues {
  std::optional<DWORD> on, last;
  DWORD count = 0;
};

ReminderValues reminderValues() {
  ReminderValues r;
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora", 0, KEY_READ, &key) != ERROR_SUCCESS) return r;
  DWORD value = 0, size = sizeof value;
  if (RegQueryValueExW(key, L"Reminders", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS) r.on = value;
  size = sizeof value;
  if (RegQueryValueExW(key, L"LastReminderDay", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS) r.last = value;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.count, nullptr, nullptr,
                   nullptr, nullptr);
  RegCloseKey(key);
  return r;
}

// The hooks only ask whether a balloon is due; the balloon itself comes from
// turning the reminders on and from the day changes, as for the user.
void checkReminders(const Velmora& v) {
  const JulianDay nowruz = jalaliToJd(1405, 1, 1);  // 21 March 2026: Nowruz and Eid al-Fitr
  const JulianDay quiet = jalaliToJd(1405, 7, 5);   // 27 September 2026: nothing then or the day after
  SYSTEMTIME t;
  GetLocalTime(&t);
  const JulianDay today = gregorianToJd({t.wYear, t.wMonth, t.wDay});
  check(v.menuState(IDM_REMINDERS) != 0xFFFFFFFF && !(v.menuState(IDM_REMINDERS) & MF_CHECKED),
        "Option > Reminders is there, off at first");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz)), 0, "reminders off: no balloon due");
  v.command(IDM_REMINDERS);
  check((v.menuState(IDM_REMINDERS) & MF_CHECKED) != 0, "Reminders is checked when on");
  const std::wstring shown = atomText(v.hook(TestHook::BalloonText));
  const ReminderValues turnedOn = reminderValues();
  check(turnedOn.on == 1u && turnedOn.last == static_cast<DWORD>(today),
        "turned on, today's reminder is given at once and noted as done");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, today)), 0, "today's reminder comes only once");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz)), 1, "a day with holidays has a balloon due");
  const std::wstring text = atomText(v.hook(TestHook::ReminderText, nowruz));
  check(contains(text, L"امروز: عید نوروز") && contains(text, L"فردا: "),
        "the balloon names today's and tomorrow's holidays", utf8(text));
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz)), 1, "asking again: still due, the query noted nothing");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, quiet)), 0, "a day with nothing to say has none due");
  checkEqual(atomText(v.hook(TestHook::BalloonText)), shown, "the queries showed no balloon");
  const ReminderValues afterQueries = reminderValues();
  check(afterQueries.last == turnedOn.last && afterQueries.count == 2,
        "the queries wrote nothing: HKCU\\Software\\Velmora holds Reminders and LastReminderDay only");

  SendMessageW(v.window(), WM_TIMER, 1, 0);  // the midnight timer on the same day
  checkEqual(atomText(v.hook(TestHook::BalloonText)), shown, "the same day brings no second balloon");

  // A click on the balloon opens the window on the balloon's day: today's,
  // when turning the reminders on had something to say; else the view stays.
  v.command(6);
  const CalendarDate before = v.viewDate();
  SendMessageW(v.window(), WM_USER + 1, static_cast<WPARAM>(v.trayIconId()), NIN_BALLOONUSERCLICK);
  v.paintNow();
  if (shown.empty()) {
    check(v.viewDate() == before, "without a balloon a click leaves the view alone");
  } else {
    check(v.viewDate() == jdToGregorian(today), "a click on the balloon opens the window on its day");
  }

  v.command(IDM_REMINDERS);
  check(!(v.menuState(IDM_REMINDERS) & MF_CHECKED), "Reminders turned off again");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz + 1)), 0, "off: no balloon due");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora");
  v.command(IDM_GO_TO_TODAY);
}
