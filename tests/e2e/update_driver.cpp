// End-to-end checks of "Update Calendar Data..." and "Import Calendar
// Data..." against the loopback server of tools/test.d/55-data-updates.sh.
//
//   velmora-update-driver.exe PORT PACKAGE_FOLDER TLS_PORT
//
// TLS_PORT serves the same files over TLS with a certificate no one trusts.
//
// Velmora.exe beside it trusts the run's throwaway key. Each refusal must
// say why and change nothing; the good packages are installed with the
// previous data kept; an installation cut between its two renames leaves
// the previous data in use.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/hijri_months_file.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "resources/resource_ids.h"
#include "shell/window/test_hooks.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/velmora_client.h"
#include "velmora_data_keys.h"

namespace {

// The Hijri months of the shipped calendar.ini beside the driver.
const HijriMonths& shippedHijri() {
  // Loaded on the first call and kept, so the expected dates stay those of the shipped table
  // whatever data the running program has switched to by then.
  static const HijriMonths months = [] {
    ProfileFileReader shipped(programDirectory());
    return loadHijriMonths(shipped);
  }();
  return months;
}

constexpr int MessageTextId = 0xFFFF;   // the static text of a message box
constexpr int FileNameComboId = 0x47C;  // cmb13 of the Explorer-style file dialog
constexpr int FileNameEditId = 0x480;   // edt1 of the older one
constexpr int PollMilliseconds = 20;
constexpr int MessageWaitMilliseconds = 40000;  // longer than the download time-out
constexpr const wchar_t* UpdateTitle = L"Update Calendar Data";
constexpr const wchar_t* ImportTitle = L"Import Calendar Data";
// Of updates/CMakeLists.txt (the build's) and tests/e2e/make_update_packages.py.
constexpr int ShippedVersion = static_cast<int>(ShippedDataVersion);
// The version of good2.vdp; the next constant is that of good3.vdp. The second must be the larger,
// since good3 is installed over good2 and good2 is refused afterwards as not newer.
// runUpdateChecks repeats both numbers inside the texts it expects, so they change together.
constexpr int MovedVersion = 2027040101;
constexpr int ShippedAgainVersion = 2027040102;

std::wstring userFolder() {
  wchar_t base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  return std::wstring(base) + L"\\Velmora";
}

// An unreadable or missing file gives nullopt and an empty one gives an empty string, so
// has_value() serves as the test that a file exists. Binary mode keeps CRLF line ends, which
// eventWithUid searches for.
std::optional<std::string> fileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// RemoveDirectoryW removes nothing but an empty folder, so the known files go first. A missing
// file or folder is passed over; a file of another name keeps the folder in place.
void removeFolder(const std::wstring& folder) {
  for (const wchar_t* name : {L"calendar.ini", L"events.ini", L"official-occasions.txt", L"package.ini"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  RemoveDirectoryW(folder.c_str());
}

bool contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

// Carries the wanted title into the EnumWindows callback and the window found back out of it,
// through the callback's single LPARAM.
struct MessageSearch {
  const wchar_t* title;
  HWND found;
};

// The title alone is not enough: the import and export file dialogs share theirs with message
// boxes, and the static text control tells them apart. FALSE ends the enumeration at the first
// match.
BOOL CALLBACK matchMessageBox(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<MessageSearch*>(lParam);
  if (windowText(window) == search->title && GetDlgItem(window, MessageTextId) != nullptr &&
      IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Waits for the message box of that title, reads its text and answers it
// with the button (OK unless said otherwise).
std::wstring takeMessage(const wchar_t* title, int button = IDOK) {
  MessageSearch search{title, nullptr};
  // At most 2000 rounds of 20 ms. The count covers the sleeps and not the time EnumWindows takes,
  // so the real wait can be somewhat longer than the constant.
  for (int waited = 0; waited < MessageWaitMilliseconds && search.found == nullptr;
       waited += PollMilliseconds) {
    EnumWindows(matchMessageBox, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) Sleep(PollMilliseconds);
  }
  if (search.found == nullptr) return L"(no message box)";
  // Read before the button is pressed, as the box and its text control are gone once it is
  // answered.
  const std::wstring text = windowText(GetDlgItem(search.found, MessageTextId));
  PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(search.found, button)));
  // Waits up to 10 seconds for the box to go. Otherwise the next takeMessage with the same title
  // could find this box again and return its old text as the new answer.
  for (int i = 0; i < 500 && IsWindow(search.found); ++i) Sleep(PollMilliseconds);
  return text;
}

// Creates the key if it is missing, which it is after runUpdateChecks has deleted the whole tree.
void setNumber(const wchar_t* name, DWORD value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// A missing value, or one that is not a DWORD, gives nullopt. A comparison such as number(name) ==
// 0u therefore holds for a stored 0 and fails for a value that was never written.
std::optional<DWORD> number(const wchar_t* name) {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Velmora", name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

JulianDay localJulianDay() { return gregorianToJd(localToday()); }

void setAddress(const std::wstring& address) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The size is in bytes and counts the terminating null: an address of 10 characters is written
  // as 22 bytes.
  RegSetValueExW(key, L"DataUpdateAddress", 0, REG_SZ, reinterpret_cast<const BYTE*>(address.c_str()),
                 static_cast<DWORD>((address.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

// Sets the address and runs the update once, returning the text of the box that ends it. The
// checks change the address between calls without a restart, so they rely on the program reading
// the setting anew for the command.
std::wstring update(const Velmora& v, const std::wstring& address) {
  setAddress(address);
  // Posted, not sent: the command leads to a message box that this same thread answers in
  // takeMessage, and a sent message could keep the driver waiting for a box it has yet to answer.
  PostMessageW(v.window(), WM_COMMAND, IDM_UPDATE_CALENDAR_DATA, 0);
  return takeMessage(UpdateTitle);
}

// Chooses the file in the open dialog as a user types its name.
std::wstring import(const Velmora& v, const std::wstring& file) {
  PostMessageW(v.window(), WM_COMMAND, IDM_IMPORT_CALENDAR_DATA, 0);
  HWND dialog = nullptr;
  // Up to 20 seconds. A message box has the same window class and title as the file dialog, so a
  // window counts as the dialog when it lacks the message text control.
  for (int i = 0; i < 1000 && dialog == nullptr; ++i) {
    HWND w = FindWindowW(L"#32770", ImportTitle);
    if (w != nullptr && GetDlgItem(w, MessageTextId) == nullptr) dialog = w;
    if (dialog == nullptr) Sleep(PollMilliseconds);
  }
  if (dialog == nullptr) return L"(no open dialog)";
  HWND name = GetDlgItem(dialog, FileNameComboId);
  // The Explorer-style dialog has its name field in a combo box; the older style has a plain edit
  // control, tried when the first is absent.
  if (name == nullptr) name = GetDlgItem(dialog, FileNameEditId);
  SetWindowTextW(name, file.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  // The result box bears the title of the file dialog, which may still be closing; matchMessageBox
  // skips the dialog because it has no message text control.
  return takeMessage(ImportTitle);
}

// The "today" line of the reminder balloon as on that day (reminders on).
std::wstring balloonTodayLine(const Velmora& v, JulianDay day) {
  // The hook answers with an atom, which atomText turns into the text. Without a line break, find
  // gives npos and substr returns the whole text.
  const std::wstring text = atomText(v.hook(TestHook::ReminderText, day));
  return text.substr(0, text.find(L'\n'));
}

// The dialog once it lists what it offers: a dialog is found as soon as it
// exists, but it is shown only after WM_INITDIALOG has filled its controls.
HWND findMonthDialog() {
  HWND dialog = FindWindowW(L"#32770", L"Hijri Month Start");
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

// Posted so that the driver can go on to look for the dialog while the program runs it. Waits up
// to 10 seconds and returns null if no visible dialog appears, which the callers test.
HWND openMonthDialog(const Velmora& v) {
  PostMessageW(v.window(), WM_COMMAND, IDM_HIJRI_MONTH_START, 0);
  for (int i = 0; i < 500 && findMonthDialog() == nullptr; ++i) Sleep(PollMilliseconds);
  return findMonthDialog();
}

// Sent, not posted: the dialog has handled the press by the time SendMessageW returns, so the
// message line read next is the answer to this press.
std::wstring pressIn(HWND dialog, int button) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
  return windowText(GetDlgItem(dialog, IDC_HM_MESSAGE));
}

// Selects the month that starts on hijriFirst, or returns false if the list lacks it. The label is
// built with hijriDateInWords, so an entry is found if the dialog words its dates in the same way.
bool chooseMonthIn(HWND dialog, CalendarDate hijriFirst) {
  const std::wstring label = [&] {
    const std::u16string t = hijriDateInWords(hijriFirst);
    // Copied unit by unit, which is right on Windows because wchar_t and char16_t are both 16 bits
    // wide there.
    return std::wstring(t.begin(), t.end());
  }();
  // Compares whole entries rather than beginnings; the start index -1 searches the list from its
  // top.
  const LRESULT i = SendDlgItemMessageW(dialog, IDC_HM_MONTH, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(label.c_str()));
  if (i < 0) return false;
  SendDlgItemMessageW(dialog, IDC_HM_MONTH, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent by hand. Without it the
  // dialog would not learn that another month was chosen.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_HM_MONTH, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_HM_MONTH)));
  return true;
}

int dataVersion(const Velmora& v) { return static_cast<int>(v.hook(TestHook::DataVersion)); }

int hijriOf(const Velmora& v, JulianDay day) { return static_cast<int>(v.hook(TestHook::HijriDateOf, day)); }

// Packs a date into the form the HijriDateOf hook is compared with: 9 of month 3, 1447 gives
// 14470000 + 300 + 9 = 14470309.
int hijriNumber(CalendarDate h) { return h.year * 10000 + h.month * 100 + h.day; }

// File > Export Holidays... of the shown year into file, as a user saves it.
std::optional<std::string> exportHolidays(const Velmora& v, const std::wstring& file) {
  // Removes an earlier export, so that the bytes returned at the end come from this run and the
  // save dialog has no existing file to ask about.
  DeleteFileW(file.c_str());
  PostMessageW(v.window(), WM_COMMAND, IDM_EXPORT_HOLIDAYS, 0);
  HWND dialog = nullptr;
  // Two windows with this title can appear. The one with a message text, Yes and Cancel is the
  // question and is answered here; the one without a message text is the file dialog and ends the
  // loop.
  for (int i = 0; i < 1000 && dialog == nullptr; ++i) {
    HWND w = FindWindowW(L"#32770", L"Export Holidays");
    if (w != nullptr && GetDlgItem(w, MessageTextId) == nullptr) dialog = w;
    // The question of the days: Yes, the shown Persian year.
    if (w != nullptr && GetDlgItem(w, MessageTextId) != nullptr && GetDlgItem(w, IDYES) != nullptr &&
        GetDlgItem(w, IDCANCEL) != nullptr) {
      PostMessageW(w, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(w, IDYES)));
      // Waits for the question to close, so that the next round does not find it still open and
      // press Yes a second time.
      for (int j = 0; j < 1000 && IsWindow(w); ++j) Sleep(PollMilliseconds);
    }
    if (dialog == nullptr) Sleep(PollMilliseconds);
  }
  if (dialog == nullptr) return std::nullopt;
  HWND name = GetDlgItem(dialog, FileNameComboId);
  if (name == nullptr) name = GetDlgItem(dialog, FileNameEditId);
  SetWindowTextW(name, file.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  // The file is read after the dialog has closed and sync() has returned, because the dialog's
  // closing does not by itself mean that the export is written.
  for (int i = 0; i < 1000 && IsWindow(dialog); ++i) Sleep(PollMilliseconds);
  v.sync();
  return fileBytes(file);
}

// The lines of the event with that UID, up to its END:VEVENT.
std::string eventWithUid(const std::string& ics, const std::string& uid) {
  // The line end in the search keeps a UID from matching the beginning of a longer one. The result
  // starts at the UID line, so the properties the checks look for, DTSTART and SEQUENCE, have to
  // follow it in the event. An unknown UID gives an empty string.
  const size_t at = ics.find("UID:" + uid + "\r\n");
  if (at == std::string::npos) return {};
  return ics.substr(at, ics.find("END:VEVENT", at) - at);
}

// Option > Hijri Month Start...: a month of 1447 moved by the day that keeps
// it and the month before 29 or 30 days, the other way refused; the file in the
// user's folder; the change at once in the program; removed again.
void checkHijriMonthDialog(const Velmora& v, int month, int shift, const std::wstring& file,
                           const std::wstring& exported) {
  // The probe day is taken from the shipped table. A tenth day stays within its month when the
  // start moves by one day, so the expected date differs in the day alone.
  const JulianDay tenth = hijriToJd(shippedHijri(), 1447, month, 10);
  HWND dialog = openMonthDialog(v);
  check(dialog != nullptr, "Option > Hijri Month Start... opens its dialog");
  if (dialog == nullptr) return;
  check(chooseMonthIn(dialog, {1447, month, 1}), "the dialog offers the month");
  // A shift of 1 means the month may start a day later, so Earlier is the button to be refused;
  // for -1 the two change places.
  const int wrong = shift == 1 ? IDC_HM_EARLIER : IDC_HM_LATER;
  const int right = shift == 1 ? IDC_HM_LATER : IDC_HM_EARLIER;
  const std::wstring refused = pressIn(dialog, wrong);
  check(contains(refused, L"29 or 30 days") && contains(refused, L"Nothing was saved"),
        "a correction that breaks the 29/30 rule is refused with the reason", utf8(refused));
  check(!fileBytes(file).has_value(), "nothing is written for it");
  // The refusal goes when another month is chosen; the line of the chosen
  // month holds its Persian name and its date each in a run of its own.
  check(chooseMonthIn(dialog, {1447, month == 1 ? 2 : month - 1, 1}) &&
            windowText(GetDlgItem(dialog, IDC_HM_MESSAGE)).empty(),
        "the refusal goes when another month is chosen");
  // Back to the month under test, since the step above left another one selected and the buttons
  // pressed below act on the choice.
  chooseMonthIn(dialog, {1447, month, 1});
  const std::wstring line = windowText(GetDlgItem(dialog, IDC_HM_TABLE));
  // U+2067 opens a right-to-left isolate for the name, U+2069 closes it, and U+2066 opens a
  // left-to-right one for the date, so neither run reorders the other.
  check(!line.empty() && line[0] == L'\u2067' && contains(line, L"\u2069 is \u2066"),
        "the month's line keeps its order in either direction", utf8(line));
  const JulianDay first = hijriToJd(shippedHijri(), 1447, month, 1);
  // Taken before the correction is saved, as the text to look for on the corrected day. The
  // balloon needs reminders to be on, which runUpdateChecks sets before the program starts.
  const std::wstring before = balloonTodayLine(v, first);
  check(!before.empty(), "the month's first day has a holiday to remind of");
  const std::wstring saved = pressIn(dialog, right);
  check(contains(saved, L"Saved"), "a day later or earlier is saved", utf8(saved));
  // Moving a month's start a day later gives that day to the month before it, and a day earlier
  // takes one away. The message must therefore speak of the earlier month as longer for a shift of
  // 1 and shorter for -1.
  const std::u16string beforeName(monthName(HijriMonthNames, month - 1));
  check(contains(saved, std::wstring(beforeName.begin(), beforeName.end())) &&
            contains(saved, shift == 1 ? L"a day longer" : L"a day shorter"),
        "the message says which month got longer or shorter", utf8(saved));
  const auto bytes = fileBytes(file);
  // The key is the year and the month without a leading zero, such as 1447-9= for month 9.
  check(bytes && bytes->find("1447-" + std::to_string(month) + "=") != std::string::npos,
        "hijri-months.ini holds the correction");
  // If the month starts a day later, the day that was its 10th becomes its 9th; if it starts a day
  // earlier, its 11th. Hence 10 - shift.
  checkEqual(hijriOf(v, tenth), hijriNumber({1447, month, 10 - shift}),
             "the month's days follow the correction at once");
  checkEqual(static_cast<int>(SendDlgItemMessageW(dialog, IDC_HM_LIST, LB_GETCOUNT, 0, 0)), 1,
             "the dialog lists it as set by you");
  // The line names the Persian holiday first, then the lunar one.
  const size_t cut = before.rfind(L"، ");
  // Takes what follows the last separator, which is two characters long, or what follows the first
  // space if there is no separator. With no space either, npos + 1 wraps to 0 and the whole line
  // is used.
  const std::wstring lunar = before.substr(cut == std::wstring::npos ? before.find(L' ') + 1 : cut + 2);
  // The month's first day now falls on first + shift, so its lunar holiday has to be named there.
  const std::wstring after = balloonTodayLine(v, first + shift);
  check(!lunar.empty() && contains(after, lunar),
        "the reminder of the month's first holiday comes on the corrected day", utf8(after));
  // The export of the year moves the month's second day under its UID,
  // with a SEQUENCE above the shipped data's 0.
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  // The dialog must be gone before it is opened again below, or openMonthDialog would return the
  // window that is closing.
  for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(PollMilliseconds);
  // The export covers the year being shown, so the page is brought to today first.
  v.command(IDM_GO_TO_TODAY);
  const auto ics = exportHolidays(v, exported);
  // The UID carries the date in the shipped table, as in official-h1447-12-2@velmora, and must
  // stay the same when the day moves. A failed export gives an empty string, which fails the check
  // below.
  const std::string second =
      ics ? eventWithUid(*ics, "official-h1447-" + std::to_string(month) + "-2@velmora") : std::string();
  // The first day is at first + shift and the second is one day on. With a shift of 1, a second
  // day that was at first + 1 is now at first + 2.
  const CalendarDate moved = jdToGregorian(first + shift + 1);
  // The text takes 19 characters for the property, 8 for the date and one for the null, 28 of the
  // 32.
  char start[32];
  std::snprintf(start, sizeof start, "DTSTART;VALUE=DATE:%04d%02d%02d", moved.year, moved.month, moved.day);
  check(!second.empty() && second.find(start) != std::string::npos &&
            second.find("SEQUENCE:0\r\n") == std::string::npos,
        "Export Holidays moves the month's holiday under its UID with a higher SEQUENCE", second);
  dialog = openMonthDialog(v);
  check(dialog != nullptr, "the dialog opens again");
  if (dialog == nullptr) return;
  // Selects the list's single entry, the correction saved above, for Remove to act on.
  SendDlgItemMessageW(dialog, IDC_HM_LIST, LB_SETCURSEL, 0, 0);
  check(contains(pressIn(dialog, IDC_HM_REMOVE), L"Removed"), "Remove takes it away");
  checkEqual(hijriOf(v, tenth), hijriNumber({1447, month, 10}), "the table's day is back");
  check(fileBytes(file + L".bak").has_value(), "the previous version of the file is kept");
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(PollMilliseconds);
  // The day moves back under the same UID, and its SEQUENCE does not fall.
  const auto icsAfter = exportHolidays(v, exported);
  const std::string back =
      icsAfter ? eventWithUid(*icsAfter, "official-h1447-" + std::to_string(month) + "-2@velmora")
               : std::string();
  // Reads the number after the 9 characters of the property name; an event without the property
  // gives -1, which the check below refuses because it asks for more than 0.
  auto sequenceIn = [](const std::string& event) {
    const size_t at = event.find("SEQUENCE:");
    return at == std::string::npos ? -1LL : std::atoll(event.c_str() + at + 9);
  };
  // Under the iCalendar rules a calendar that has already taken the moved event treats a lower
  // SEQUENCE as an older revision. Going back to the shipped day is thus one more change: after a
  // 3, a 3 or 4 passes here and a 2 or 0 fails.
  check(!back.empty() && sequenceIn(back) > 0 && sequenceIn(back) >= sequenceIn(second),
        "after the removal the export's SEQUENCE does not fall back", back);
  // The correction and its backup go, so the checks that follow start without either file.
  DeleteFileW(file.c_str());
  DeleteFileW((file + L".bak").c_str());
}

constexpr const wchar_t* ProgressTitle = L"Downloading Calendar Data";
constexpr UINT AnswerWithinMs = 1000;

HWND findProgressDialog() {
  HWND dialog = FindWindowW(L"#32770", ProgressTitle);
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

HWND waitForProgressDialog() {
  // Up to 5 seconds, after which the second look returns null if the dialog never showed.
  for (int i = 0; i < 250 && findProgressDialog() == nullptr; ++i) Sleep(PollMilliseconds);
  return findProgressDialog();
}

// The window answers and paints within a second, each time, for that long.
bool staysInUse(const Velmora& v, int milliseconds) {
  // A registered message name gives the same number in both processes, so the driver and the
  // program need to share nothing but the name.
  const UINT hookMessage = RegisterWindowMessageW(TestHookMessageName);
  for (int waited = 0; waited < milliseconds; waited += 200) {
    // Marks the whole window for repainting, so that there is something to paint when PaintNow
    // arrives.
    InvalidateRect(v.window(), nullptr, FALSE);
    DWORD_PTR result = 0;
    // The time-out keeps the driver from hanging along with a blocked window; a window that does
    // not answer within the second makes the result false. The answer's value is not looked at.
    if (!SendMessageTimeoutW(v.window(), hookMessage, static_cast<WPARAM>(TestHook::PaintNow), 0, SMTO_NORMAL,
                             AnswerWithinMs, &result)) {
      return false;
    }
    Sleep(200);
  }
  return true;
}

// A server that sends its headers and then a byte a second: the download
// runs beside the window with its progress and Cancel, and a stalled one
// ends by itself in bounded time. Nothing is changed either way.
void checkStalledDownload(const Velmora& v, const std::wstring& base, int shippedVersion) {
  setAddress(base + L"trickle.vdp");
  PostMessageW(v.window(), WM_COMMAND, IDM_UPDATE_CALENDAR_DATA, 0);
  HWND progress = waitForProgressDialog();
  check(progress != nullptr, "the download shows its progress in a dialog of its own");
  // 3000 ms makes 15 probes, 200 ms apart. They come before Cancel, so the window is tested while
  // the transfer is still running.
  check(staysInUse(v, 3000), "the window answers and paints while a download trickles");
  if (progress != nullptr) {
    const std::wstring shown = windowText(GetDlgItem(progress, IDC_DL_TEXT));
    check(contains(shown, L"KB") && contains(shown, L"127.0.0.1"),
          "the progress says what has arrived from where", utf8(shown));
    PostMessageW(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(progress, IDCANCEL)));
  }
  const std::wstring cancelled = takeMessage(UpdateTitle);
  check(contains(cancelled, L"cancelled") && contains(cancelled, L"Nothing was changed"),
        "Cancel ends the download at once", utf8(cancelled));
  check(findProgressDialog() == nullptr, "the progress dialog goes with it");
  checkEqual(dataVersion(v), shippedVersion, "a cancelled download changes nothing");

  // The address set above still holds, so this runs the same trickling download again, this time
  // left to end by itself.
  const DWORD start = GetTickCount();
  PostMessageW(v.window(), WM_COMMAND, IDM_UPDATE_CALENDAR_DATA, 0);
  check(waitForProgressDialog() != nullptr && staysInUse(v, 2000),
        "a second download runs beside the window too");
  const std::wstring stalled = takeMessage(UpdateTitle);
  // Unsigned subtraction stays right even if the tick counter wraps to 0 in between. The time
  // includes the two seconds of probing and the answering of the box.
  const DWORD took = GetTickCount() - start;
  check(contains(stalled, L"too slowly") && contains(stalled, L"Nothing was changed"),
        "a download that trickles is stopped by the minimum rate", utf8(stalled));
  check(took < 40000, "within the rate's grace and a little more, not the whole transfer",
        std::to_string(took) + " ms");
  checkEqual(dataVersion(v), shippedVersion, "a stopped download changes nothing");
}

// Help > Use the Shipped Calendar Data: the shipped files instead of the
// installed package, and back, the package kept all along.
void checkShippedDataChoice(const Velmora& v, int installedVersion) {
  constexpr const wchar_t* Title = L"Use the Shipped Calendar Data";
  // Expects an installed package whose version is installedVersion and whose official calendar
  // gives today the occasion looked for in the tooltip. The version has to differ from the shipped
  // one, or the checks could not tell the two sets of data apart.
  checkEqual(v.menuText(IDM_USE_SHIPPED_DATA), std::wstring(Title), "the item's text");
  check((v.menuState(IDM_USE_SHIPPED_DATA) & (MF_GRAYED | MF_CHECKED)) == 0,
        "with a package installed the item is offered, unchecked");
  // The same command goes both ways: the first time to the shipped data, the second time below
  // back to the package.
  PostMessageW(v.window(), WM_COMMAND, IDM_USE_SHIPPED_DATA, 0);
  const std::wstring toShipped = takeMessage(Title);
  check(contains(toShipped, L"shipped") && contains(toShipped, L"go back"),
        "choosing it says the shipped data is in use and how to go back", utf8(toShipped));
  v.sync();
  checkEqual(dataVersion(v), ShippedVersion, "the shipped data is in use");
  const auto choice = fileBytes(userFolder() + L"\\data-choice.ini");
  check(choice && choice->find("useShipped=1") != std::string::npos,
        "the choice lies in the user's folder, where the tools' --user-dir read it too");
  // The tooltip names the package's occasion while its calendar is in use, so the missing name
  // shows that the official calendar was switched along with the Hijri table.
  check(!contains(atomText(v.hook(TestHook::TrayTip)), L"occasion of the package"),
        "with it the shipped official calendar");
  check((v.menuState(IDM_USE_SHIPPED_DATA) & MF_CHECKED) != 0, "the item is checked then");
  PostMessageW(v.window(), WM_COMMAND, IDM_USE_SHIPPED_DATA, 0);
  const std::wstring back = takeMessage(Title);
  check(contains(back, L"again"), "choosing it again goes back to the package", utf8(back));
  v.sync();
  checkEqual(dataVersion(v), installedVersion, "the installed package is in use again");
  check((v.menuState(IDM_USE_SHIPPED_DATA) & MF_CHECKED) == 0, "the item is unchecked again");
}

// Waits up to 20 seconds for the process to end, and not just for its window to close, because the
// caller then renames and deletes the folders the program used. The exit code is not examined.
bool exitVelmora(const VelmoraProcess& p) {
  PostMessageW(p.window, WM_COMMAND, IDM_EXIT, 0);
  return waitForExit(p, 20000).has_value();
}

// The steps build on one another and keep their order: the refusals need the shipped data in use,
// good2.vdp must come before the newer good3.vdp, and the cut-short installation is made from what
// good3 left behind. A failed start ends the run early, with the failure already counted.
void runUpdateChecks(const std::wstring& port, const std::wstring& packages, const std::wstring& tlsPort) {
  const std::wstring folder = userFolder();
  const std::wstring data = folder + L"\\data";
  const std::wstring previous = folder + L"\\data.previous";
  const std::wstring incoming = folder + L"\\data.new";
  // Leftovers of an earlier run would make the first checks see an installed package, so the
  // folders, the choice file and the settings go before the program starts.
  for (const std::wstring& f : {data, previous, incoming}) removeFolder(f);
  DeleteFileW((folder + L"\\data-choice.ini").c_str());
  DeleteFileW((folder + L"\\data-choice.ini.bak").c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora");

  // The month the packages move and how (make_update_packages.py); its 10th
  // day is the probe.
  int month = 12, shift = 1;
  // The file holds the month and then the shift. If it is missing, "12 1" is read in its place:
  // month 12, starting a day later.
  std::sscanf(fileBytes(packages + L"\\moved.txt").value_or("12 1").c_str(), "%d %d", &month, &shift);
  // The probe is one fixed day whose Hijri date tells which table is in use. With "12 1" it reads
  // 14471210 by the shipped table and 14471209 by the moved one.
  const JulianDay probe = hijriToJd(shippedHijri(), 1447, month, 10);
  const int shippedProbe = hijriNumber({1447, month, 10});
  const int movedProbe = hijriNumber({1447, month, 10 - shift});

  // The weekly look, turned on and due: it asks first; "No" downloads nothing.
  setNumber(L"DataUpdateWeekly", 1);
  setNumber(L"Reminders", 1);
  // Day 0 lies far more than a week back, so the weekly look is due as soon as the program starts.
  setNumber(L"LastDataCheckDay", 0);
  const auto p = startVelmora(L"\"Velmora.exe\" --test-hooks");
  check(p && p->window != nullptr, "Velmora starts");
  if (!p || p->window == nullptr) return;
  const Velmora v(p->window);
  // Must be answered before anything else: its title is that of the update results, and left open
  // it would be taken for the answer to a later update.
  const std::wstring question = takeMessage(UpdateTitle, IDNO);
  check(contains(question, L"Look now?"), "a due weekly look asks before it downloads", utf8(question));
  // The day is recorded although the answer was No, so refusing also puts the question off.
  check(number(L"LastDataCheckDay") == static_cast<DWORD>(localJulianDay()),
        "it asks once, then a week later");
  check((v.menuState(IDM_WEEKLY_DATA_CHECK) & MF_CHECKED) != 0,
        "Check Calendar Data Weekly is checked when on");
  v.command(IDM_WEEKLY_DATA_CHECK);
  check(number(L"DataUpdateWeekly") == 0u && !(v.menuState(IDM_WEEKLY_DATA_CHECK) & MF_CHECKED),
        "the menu item turns it off");
  checkEqual(dataVersion(v), ShippedVersion, "the shipped data is in use at first");
  checkEqual(hijriOf(v, probe), shippedProbe, "the probe day by the shipped table");
  // A missing menu item reads as 0xFFFFFFFF, which has the greyed and checked bits set as well, so
  // the items are shown to exist before their states are tested.
  check(v.menuState(IDM_UPDATE_CALENDAR_DATA) != 0xFFFFFFFF &&
            v.menuState(IDM_IMPORT_CALENDAR_DATA) != 0xFFFFFFFF,
        "Help holds Update Calendar Data... and Import Calendar Data...");
  // This build trusts the run's key but names no site: without an address
  // setting the update says so, greyed, and points to Hijri Month Start.
  check((v.menuState(IDM_UPDATE_CALENDAR_DATA) & MF_GRAYED) != 0 &&
            contains(v.menuText(IDM_UPDATE_CALENDAR_DATA), L"names no address"),
        "without an address Update Calendar Data is greyed with the reason",
        utf8(v.menuText(IDM_UPDATE_CALENDAR_DATA)));
  checkEqual(v.menuText(IDM_IMPORT_CALENDAR_DATA), std::wstring(L"Import Calendar Data..."),
             "with a key Import Calendar Data is kept");
  check((v.menuState(IDM_IMPORT_CALENDAR_DATA) & MF_GRAYED) == 0, "and offered");
  check((v.menuState(IDM_CHECK_FOR_UPDATES) & MF_GRAYED) != 0 &&
            contains(v.menuText(IDM_CHECK_FOR_UPDATES), L"names no site"),
        "without a site Check for Updates is greyed with the reason");
  // A posted command reaches the window even though the menu item is greyed, so this tests the
  // command's own answer and not the menu.
  PostMessageW(v.window(), WM_COMMAND, IDM_UPDATE_CALENDAR_DATA, 0);
  const std::wstring noAddress = takeMessage(UpdateTitle);
  check(contains(noAddress, L"names no address") && contains(noAddress, L"Hijri Month Start") &&
            !contains(noAddress, L"server"),
        "chosen anyway, it says the copy names no address and blames no connection", utf8(noAddress));
  // Nothing is downloaded from this address; it is there for the menu to see that one is set.
  setAddress(L"http://127.0.0.1:1/none.vdp");
  // The menu is not really opened, so the message that makes the program refresh its items is sent
  // by hand, with the popup at position 2 and that position as the parameter.
  SendMessageW(v.window(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(GetMenu(v.window()), 2)), 2);
  checkEqual(v.menuText(IDM_UPDATE_CALENDAR_DATA), std::wstring(L"Update Calendar Data..."),
             "with an address set the update item has its own text again");
  check((v.menuState(IDM_UPDATE_CALENDAR_DATA) & MF_GRAYED) == 0, "and is offered");

  // Runs while the shipped data is in use, as its expected dates come from shippedHijri(). It
  // takes its correction back at the end, which the probe checks below rely on.
  checkHijriMonthDialog(v, month, shift, folder + L"\\hijri-months.ini", packages + L"\\export.ics");

  const std::wstring base = L"http://127.0.0.1:" + port + L"/";
  // Each row pairs an address with a piece of the message that names the reason, so a package
  // turned away for another reason fails its check.
  const struct {
    const char* what;
    std::wstring address;
    const wchar_t* says;
  } refusals[] = {
      {"a tampered package", base + L"tampered.vdp", L"signature does not match"},
      {"an unsigned package", base + L"unsigned.vdp", L"not a signed"},
      {"a truncated package", base + L"truncated.vdp", L"not a signed"},
      {"a garbled package", base + L"garbled.vdp", L"not laid out"},
      {"a signed table of limits only", base + L"nonsense.vdp", L"not installed"},
      {"a signed table that moves a month of the record unlisted", base + L"unlisted.vdp",
       L"without listing it as a correction"},
      {"an oversized package", base + L"oversized.vdp", L"far larger"},
      {"a package older than the shipped data", base + L"older1.vdp", L"not newer"},
      {"a missing package", base + L"missing.vdp", L"HTTP status 404"},
      {"a redirect away from the loopback address", base + L"redirect.vdp", L"was not followed"},
      {"a connection broken half-way", base + L"broken.vdp", L"Nothing was changed"},
      {"no server at the address", L"http://127.0.0.1:1/good2.vdp", L"could not be reached"},
      {"a server that never answers", base + L"slow.vdp", L"did not answer in time"},
      {"a server whose certificate is not trusted", L"https://127.0.0.1:" + tlsPort + L"/good2.vdp",
       L"certificate is not trusted"},
      {"plain http to another machine", L"http://192.0.2.1/good2.vdp", L"must use https"},
      {"an address that is no web address", L"file:///C:/x.vdp", L"must start with https"},
  };
  for (const auto& r : refusals) {
    const std::wstring said = update(v, r.address);
    check(contains(said, r.says) && contains(said, L"Nothing was changed"),
          std::string(r.what) + " is refused with a clear message", utf8(said));
    // The message alone is not trusted: the version in use must be unchanged and no package.ini
    // may have appeared in the data folder.
    check(dataVersion(v) == ShippedVersion && !fileBytes(data + L"\\package.ini"),
          std::string(r.what) + ": nothing changed");
  }
  checkEqual(hijriOf(v, probe), shippedProbe, "after every refusal the shipped table is in use");
  // Comes before the first installation, since both of its halves expect the shipped version to be
  // still in use.
  checkStalledDownload(v, base, ShippedVersion);
  check((v.menuState(IDM_USE_SHIPPED_DATA) & MF_GRAYED) != 0,
        "Use the Shipped Calendar Data is greyed while no package is installed");

  const std::wstring installed = update(v, base + L"good2.vdp");
  check(contains(installed, L"version 2027040101") && contains(installed, L"installed"),
        "a good package is installed", utf8(installed));
  checkEqual(dataVersion(v), MovedVersion, "its version is in use");
  checkEqual(hijriOf(v, probe), movedProbe, "the page's Hijri dates follow the installed table at once");
  check(fileBytes(data + L"\\package.ini").has_value(), "it lies in the user's folder (data)");
  // Equal versions count as not newer, so the same file cannot be installed twice in a row.
  const std::wstring again = update(v, base + L"good2.vdp");
  check(contains(again, L"not newer"), "the same package again is not newer", utf8(again));

  const std::wstring imported = import(v, packages + L"\\good3.vdp");
  check(contains(imported, L"version 2027040102") && contains(imported, L"installed"),
        "Import Calendar Data... installs a package file", utf8(imported));
  checkEqual(dataVersion(v), ShippedAgainVersion, "the imported version is in use");
  checkEqual(hijriOf(v, probe), shippedProbe, "its table is in use");
  check(fileBytes(data + L"\\official-occasions.txt").has_value() &&
            contains(atomText(v.hook(TestHook::TrayTip)), L"occasion of the package"),
        "the package's official calendar is installed and in use (the tooltip names its occasion)",
        utf8(atomText(v.hook(TestHook::TrayTip))));
  // The version tells which package was set aside: good2.vdp, which good3.vdp has just replaced.
  const auto kept = fileBytes(previous + L"\\package.ini");
  check(kept && kept->find("version=2027040101") != std::string::npos,
        "the previous data is kept (data.previous)");
  // Ends with the package in use again, as the next check expects its version.
  checkShippedDataChoice(v, ShippedAgainVersion);
  const std::wstring tampered = import(v, packages + L"\\tampered.vdp");
  check(contains(tampered, L"signature does not match") && dataVersion(v) == ShippedAgainVersion,
        "a tampered file is refused on import too", utf8(tampered));
  check(exitVelmora(*p), "Velmora exits");

  // The state a kill between the two renames of an installation leaves:
  // no data, data.previous whole, data.new half written.
  removeFolder(previous);
  // Called without a replace flag, the move fails if the target exists, which is why data.previous
  // is removed first. Afterwards the complete package lies there and data is gone.
  MoveFileExW(data.c_str(), previous.c_str(), 0);
  CreateDirectoryW(incoming.c_str(), nullptr);
  // With calendar.ini and no package.ini, the new folder is recognisably incomplete, and the
  // program has to pass it over for data.previous.
  CopyFileW((previous + L"\\calendar.ini").c_str(), (incoming + L"\\calendar.ini").c_str(), FALSE);
  const auto q = startVelmora(L"\"Velmora.exe\" --test-hooks");
  check(q && q->window != nullptr, "Velmora starts after an installation cut short");
  if (!q || q->window == nullptr) return;
  // A new client for the new process; the earlier one holds the window of a process that has
  // ended.
  const Velmora w(q->window);
  checkEqual(dataVersion(w), ShippedAgainVersion, "the data installed before is in use, intact");
  // The refusal shows that the recovered data's version still counts: measured against the shipped
  // data, good2.vdp was newer and was installed above.
  const std::wstring after = update(w, base + L"good2.vdp");
  check(contains(after, L"not newer"), "an older package is still refused then", utf8(after));
  check(exitVelmora(*q), "Velmora exits again");
  for (const std::wstring& f : {data, previous, incoming}) removeFolder(f);
  DeleteFileW((folder + L"\\data-choice.ini").c_str());
  DeleteFileW((folder + L"\\data-choice.ini.bak").c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The program name and three arguments make 4. The exit code is 2 for wrong usage, 1 if a check
  // failed and 0 if none did.
  if (argc < 4) {
    fwprintf(stderr, L"usage: velmora-update-driver.exe PORT PACKAGE_FOLDER TLS_PORT\n");
    return 2;
  }
  runUpdateChecks(argv[1], argv[2], argv[3]);
  printSummary();
  return failedChecks() == 0 ? 0 : 1;
}
