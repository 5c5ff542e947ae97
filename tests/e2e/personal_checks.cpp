/*
 * Drives the Personal Occasions dialog of a running Velmora from a separate test process by window
 * messages, then compares three outcomes: the message the dialog shows, the bytes of events.ini
 * and the files beside it, and the answers of the main window's test hooks. Small helpers fill
 * fields, press buttons and read files, and the check functions chain them. The checks share one
 * events.ini in the account's own application data folder, so they run in turn, and a check that
 * reaches its end leaves neither dialog nor file for the next. The reminder checks at the end
 * compare hook answers with registry values.
 */
#include "tests/e2e/personal_checks.h"

#include <shlobj.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/personal_file.h"
#include "resources/resource_ids.h"
#include "shell/stores/personal_store.h"
#include "tests/e2e/checks.h"

namespace {

// Only builds a path under the roaming application data folder of the current user; neither the
// folder nor the file is created.
std::wstring appDataFile(const wchar_t* name) {
  wchar_t base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  return std::wstring(base) + L"\\Velmora\\" + name;
}

// An empty optional means the file could not be opened, because it is missing or another handle
// denies reading; an empty file gives an empty string. The checks use the difference to tell
// "never written" from "written empty". Binary mode keeps \r\n and the byte order mark, so whole
// files can be compared byte for byte.
std::optional<std::string> fileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Converts through the Julian day number, the step both calendars share.
CalendarDate persianToday() { return jdToJalali(gregorianToJd(localToday())); }

// Matches the title alone among top-level windows, so it returns null while no dialog is up.
HWND findDialog() { return FindWindowW(nullptr, L"Personal Occasions"); }

HWND openDialog(const Velmora& v) {
  PostMessageW(v.window(), WM_COMMAND, IDM_PERSONAL_OCCASIONS, 0);  // modal: returns when it ends
  // Waits at most 500 times 10 ms, about 5 seconds; if the dialog never appears the function
  // returns null, which callers must test.
  for (int i = 0; i < 500 && findDialog() == nullptr; ++i) Sleep(10);
  HWND dialog = findDialog();
  // Answered only once the dialog has finished its start.
  if (dialog != nullptr) SendMessageW(dialog, WM_NULL, 0, 0);
  return dialog;
}

// Setting a control by message does not raise its notification, so this sends the parent the
// WM_COMMAND the control would have sent. It is sent, not posted: the dialog's handler has
// finished when the call returns.
void notify(HWND dialog, int id, WORD code) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Fills the fields as a user types them.
void typeOccasion(HWND dialog, int calendar, int month, int day, const std::wstring& text, bool holiday) {
  // By the sections the file gets, index 0 is the Persian calendar, 1 the Gregorian and 2 the
  // Islamic lunar one. The repeat, year and lead-time fields are not touched here, so they keep
  // what an earlier step left in them.
  SendDlgItemMessageW(dialog, IDC_PERSONAL_CALENDAR, CB_SETCURSEL, calendar, 0);
  // Sent before the month is picked, so that whatever the dialog does on a change of calendar
  // cannot undo the month chosen next.
  notify(dialog, IDC_PERSONAL_CALENDAR, CBN_SELCHANGE);
  // Combo entries count from 0: month 7 is entry 6.
  SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_SETCURSEL, month - 1, 0);
  SetDlgItemTextW(dialog, IDC_PERSONAL_DAY, std::to_wstring(day).c_str());
  SetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, text.c_str());
  CheckDlgButton(dialog, IDC_PERSONAL_HOLIDAY, holiday ? BST_CHECKED : BST_UNCHECKED);
}

// Rows count from 0. LB_SETCURSEL is silent, so the selection change is announced by hand; without
// it the dialog would not learn of the new row.
void selectRow(HWND dialog, int row) {
  SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_SETCURSEL, row, 0);
  notify(dialog, IDC_PERSONAL_LIST, LBN_SELCHANGE);
}

// Returns the dialog's message line as it stands after the button's handler has run, so a caller
// can compare it at once. Pressing IDCANCEL ends the dialog, and the text returned then means
// nothing.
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

// A pointer would mean nothing in the other process, so the text travels as a global atom, which
// holds at most 255 characters. The atom is deleted only after the hook has answered.
LRESULT eventsDialogRows(const Velmora& v, const std::wstring& text) {
  const ATOM atom = GlobalAddAtomW(text.c_str());
  const LRESULT rows = v.hook(TestHook::EventsDialogRows, atom);
  GlobalDeleteAtom(atom);
  return rows;
}

std::wstring trayTip(const Velmora& v) { return atomText(v.hook(TestHook::TrayTip)); }

// The key line of the occasion in its section, as the file must hold it.
std::string keyLine(int month, int day, const std::wstring& value) {
  // The leading 0 stands for the Persian calendar and the month is not padded: month 7, day 5 and
  // "x,0" give [07] and 5=x,0, while month 12 gives [012]. The line break in front means the
  // header cannot be the first line of the file, and the key must come straight after its header.
  return "\r\n[0" + std::to_string(month) + "]\r\n" + std::to_string(day) + "=" + utf8(value) + "\r\n";
}

// Clears the read-only attribute first, because DeleteFileW refuses a read-only file. Names that
// do not exist are passed over, so it can be called at any point. It works on the account's real
// file, which does not survive a run.
void removeFiles(const std::wstring& file) {
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Besides the file itself: the version before the last save (.bak), the bytes kept before a
  // change of encoding (.orig), and what an interrupted save can leave.
  for (const wchar_t* suffix : {L"", L".bak", L".orig", L".new", L".old", L".bak.new"}) {
    DeleteFileW((file + suffix).c_str());
  }
}

// Replaces the whole content without translating line ends. The stream closes on return, so the
// program finds the file complete and not held open.
void writeBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

// #32768 is the system's window class for popup menus. The search covers the whole desktop, so a
// menu of another program would count as well.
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
  // Posted, because the menu runs its own message loop and a sent message would not return until
  // the menu closed. WM_CONTEXTMENU carries screen coordinates, hence the window's corner plus an
  // offset that falls inside it.
  PostMessageW(events, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(events), MAKELPARAM(r.left + 40, r.top + 60));
  for (int i = 0; i < 500 && !menuOpen(); ++i) Sleep(10);
  check(menuOpen(), "a right click on the events dialog opens a menu");
  // While a menu is open its loop takes the key messages of the whole thread, so keys posted to
  // the main window reach it: Down highlights the first item and Return runs it.
  PostMessageW(v.window(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageW(v.window(), WM_KEYDOWN, VK_RETURN, 0);
  for (int i = 0; i < 500 && findDialog() == nullptr; ++i) Sleep(10);
  HWND dialog = findDialog();
  check(dialog != nullptr && GetWindow(dialog, GW_OWNER) == events,
        "its item opens the personal occasions dialog over the events dialog");
  // It belongs to the main window like the dialog it was opened from: a new
  // occasion starts on the shown day.
  const CalendarDate shown = jdToJalali(gregorianToJd(v.viewDate()));
  checkEqual(static_cast<int>(SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_GETCURSEL, 0, 0)),
             shown.month - 1, "opened over the events dialog, it starts on the shown Persian month");
  checkEqual(static_cast<int>(GetDlgItemInt(dialog, IDC_PERSONAL_DAY, nullptr, FALSE)), shown.day,
             "and on the shown day");
  if (dialog != nullptr) SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  // IsWindow of a null handle is false, so the wait ends at once when no dialog came up. The inner
  // dialog must be gone before its owner, the events dialog, is closed.
  for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(10);
  SendMessageW(events, WM_CLOSE, 0, 0);
}

}  // namespace

// Takes one occasion through its whole life in a single dialog: refused input, add, change, two
// blocked saves, remove. It uses today's Persian date so that page, events dialog and tooltip
// react at once. The steps build on each other: the bytes after Add are the expected backup of the
// change, and the bytes after the change must survive both blocked saves.
void checkPersonalOccasions(const Velmora& v) {
  checkReachedFromEventsDialog(v);
  const std::wstring file = appDataFile(L"events.ini");
  removeFiles(file);
  // Brings today's Persian date onto the page; the counts of 0, 1 and again 0 marks further down
  // depend on that.
  v.command(IDM_JALALI_MODE);
  v.command(IDM_GO_TO_TODAY);  // the view on today; the tray icon shown
  checkEqual(static_cast<int>(v.hook(TestHook::PersonalMarks)), 0, "no personal file: no dot on the page");

  HWND dialog = openDialog(v);
  check(dialog != nullptr, "File > Personal Occasions... opens its dialog");
  if (dialog == nullptr) return;
  const CalendarDate p = persianToday();
  // The text itself holds "=" and ",", the two separators of a line in the file. It comes back
  // whole only if a line is split at its first "=" and its last comma.
  const std::wstring text = L"تولد آزمون، با = و , در متن";

  // Bad input: a message, nothing saved.
  typeOccasion(dialog, 0, p.month, p.day, L"   ", false);
  check(contains(press(dialog, IDC_PERSONAL_ADD), L"Type the text"),
        "an empty text is refused with a message");
  // Mehr is the seventh Persian month; the first six have 31 days, it has 30, so day 31 is the
  // first one out of range.
  typeOccasion(dialog, 0, 7, 31, L"x", false);
  check(contains(press(dialog, IDC_PERSONAL_ADD), L"1 to 30"), "31 Mehr is refused with a message");
  // An empty optional is expected: neither refused Add may have created even an empty file.
  check(!fileBytes(file).has_value(), "nothing is written for bad input");

  // Add.
  typeOccasion(dialog, 0, p.month, p.day, text, false);
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."), "Add saves the occasion");
  const std::optional<std::string> added = fileBytes(file);
  // Searching backwards from position 0 can match only at the start, so this is a "begins with"
  // test for the UTF-8 mark.
  check(added && added->rfind("\xEF\xBB\xBF", 0) == 0, "the file is UTF-8 with its mark");
  // The number after the last comma is the holiday mark: 0 for an ordinary occasion, 1 for a
  // holiday.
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
  // The row is selected before the fields are typed: Change applies to the selected row, and
  // anything the selection puts into the fields is then overwritten by the typing.
  selectRow(dialog, 0);
  typeOccasion(dialog, 0, p.month, p.day, changed, true);
  checkEqual(press(dialog, IDC_PERSONAL_CHANGE), std::wstring(L"Saved."), "Save Change saves it");
  const std::optional<std::string> edited = fileBytes(file);
  // Both halves are needed: the new line alone would also be there if Change had added an occasion
  // and left the old one.
  check(
      edited && contains(*edited, keyLine(p.month, p.day, changed + L",1")) && !contains(*edited, utf8(text)),
      "the file holds the changed occasion in place of the old one");
  // The backup must equal, byte for byte, the file as it was after Add, the version just before
  // this save.
  check(fileBytes(file + L".bak") == added, "the previous version is kept as events.ini.bak");
  checkEqual(static_cast<int>(eventsDialogRows(v, L"شخصی: " + changed)), 1,
             "the events dialog shows the change");
  check(contains(trayTip(v), changed), "the tray tooltip shows the change");

  // A read-only file and a file another program holds open: a message, the old content kept.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  selectRow(dialog, 0);
  typeOccasion(dialog, 0, p.month, p.day, L"blocked", false);
  check(contains(press(dialog, IDC_PERSONAL_CHANGE), L"read-only"), "a read-only file gives a message");
  // Made writable again before the next case; otherwise the save below could fail for the
  // read-only attribute and not for the open handle.
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  check(fileBytes(file) == edited, "the read-only file keeps its content");
  // Share mode 0 turns away every other open, for reading too, until the handle is closed.
  HANDLE lock =
      CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  check(lock != INVALID_HANDLE_VALUE, "the driver holds the file open without sharing");
  selectRow(dialog, 0);
  typeOccasion(dialog, 0, p.month, p.day, L"blocked", false);
  check(contains(press(dialog, IDC_PERSONAL_CHANGE), L"in use"), "a locked file gives a message");
  // Closed before the comparison below, since fileBytes could not open the file either while this
  // handle is held.
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
  check(fileBytes(file) == edited, "the locked file keeps its content");

  // Remove.
  selectRow(dialog, 0);
  checkEqual(press(dialog, IDC_PERSONAL_REMOVE), std::wstring(L"Removed."), "Remove removes it");
  // The file must still exist after its last occasion is removed: a deleted file would give an
  // empty optional and fail the check.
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

namespace {

// Passing the last window found as the starting point makes FindWindowExW go on behind it, so
// every top-level window with this title is counted once; null starts the walk and ends it.
int dialogCount() {
  int count = 0;
  for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, nullptr, L"Personal Occasions")) != nullptr;) {
    ++count;
  }
  return count;
}

// Looks again after each close, so several open dialogs are all ended; it returns only when none
// is found.
void closeDialogs() {
  for (HWND d; (d = findDialog()) != nullptr;) {
    SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 500 && IsWindow(d); ++i) Sleep(10);
  }
}

int rowCount(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETCOUNT, 0, 0));
}

// Reads the message line without pressing anything, for what the dialog says on opening or after a
// paste.
std::wstring messageOf(HWND dialog) {
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, IDC_PERSONAL_MESSAGE, text, 512);
  return text;
}

// One character as a keyboard of any layout sends it: through the input
// queue to the focused control, as WM_KEYDOWN of VK_PACKET and then WM_CHAR.
void typeCharacter(wchar_t c) {
  // Two events, key down and key up. Input goes to whichever window has the keyboard focus on the
  // desktop, so the caller must first bring the dialog forward and focus the field.
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE the scan code field carries the UTF-16 unit and the virtual key stays
    // 0, so the keyboard layout plays no part.
    key.ki.wScan = c;
    key.ki.dwFlags = KEYEVENTF_UNICODE;
  }
  keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// Empties the dialog's day field with Backspace and types keys into it, key
// by key; returns what the field then holds.
std::wstring typeDayKeys(HWND dialog, const std::wstring& keys) {
  HWND field = GetDlgItem(dialog, IDC_PERSONAL_DAY);
  // SendInput reaches only the foreground window, so the dialog has to be in front before the
  // first key.
  SetForegroundWindow(dialog);
  const DWORD velmora = GetWindowThreadProcessId(dialog, nullptr);
  const DWORD self = GetCurrentThreadId();
  // SetFocus works only on windows that share the calling thread's input queue. The two queues are
  // joined for this one call and parted again straight after it.
  AttachThreadInput(self, velmora, TRUE);
  SetFocus(field);
  AttachThreadInput(self, velmora, FALSE);
  // Selects the whole content, so that a single Backspace empties the field whatever its length.
  SendMessageW(field, EM_SETSEL, 0, -1);
  typeCharacter(L'\b');
  for (const wchar_t c : keys) typeCharacter(c);
  // About 2 seconds in all. Sent messages are handled ahead of queued input, so an answered
  // WM_NULL alone does not prove that the keys have been processed; the sleeps give them time.
  for (int i = 0; i < 100; ++i) {  // the keys are handled in Velmora's thread
    Sleep(20);
    SendMessageW(dialog, WM_NULL, 0, 0);
  }
  wchar_t held[16] = {};
  GetDlgItemTextW(dialog, IDC_PERSONAL_DAY, held, 16);  // through WM_GETTEXT, as typed
  return held;
}

// A second request for the dialog brings the open one forward, and the one
// dialog applies a change only to the occasion as the file still holds it.
void checkOneDialogAndStaleRows(const Velmora& v, const std::wstring& file) {
  HWND dialog = openDialog(v);
  check(dialog != nullptr, "the dialog opens");
  if (dialog == nullptr) return;
  // Posted directly and not through openDialog, which would just find the dialog that is already
  // open.
  PostMessageW(v.window(), WM_COMMAND, IDM_PERSONAL_OCCASIONS, 0);
  v.sync();
  // A window that must not appear cannot be waited for, so a second dialog is simply given time to
  // show itself.
  Sleep(200);
  checkEqual(dialogCount(), 1, "a second request opens no second Personal Occasions dialog");
  check(GetForegroundWindow() == dialog, "it brings the open one forward");

  typeOccasion(dialog, 1, 3, 1, L"first", false);
  press(dialog, IDC_PERSONAL_ADD);
  typeOccasion(dialog, 1, 3, 2, L"second", false);
  press(dialog, IDC_PERSONAL_ADD);
  checkEqual(rowCount(dialog), 2, "two occasions listed");
  selectRow(dialog, 0);
  // Another program (or dialog) removes the selected occasion.
  const std::string byHand = "\xEF\xBB\xBF[13]\r\n2=second,0\r\n";
  // The dialog still lists both occasions with row 0, "first", selected, while the file now holds
  // only 2=second. A Remove that went by position would delete the wrong occasion.
  writeBytes(file, byHand);
  const std::wstring said = press(dialog, IDC_PERSONAL_REMOVE);
  check(contains(said, L"no longer"), "Remove of an occasion the file no longer holds says so", utf8(said));
  check(fileBytes(file) == byHand, "and changes nothing");
  // Down from two rows to one: the refused Remove has made the dialog read the file again.
  checkEqual(rowCount(dialog), 1, "the list shows the file as it is now");
  closeDialogs();
  removeFiles(file);
}

// Held open by another program that lets it be read: the save fails, and
// both the file and its backup are as they were.
void checkFailedSaveKeepsBackup(const Velmora& v, const std::wstring& file) {
  const std::string current = "\xEF\xBB\xBF[13]\r\n4=held,0\r\n";
  const std::string older = "\xEF\xBB\xBF; the backup of an earlier save\r\n";
  writeBytes(file, current);
  // The older backup differs from the current file, so the checks can tell whether a failed save
  // has already overwritten it.
  writeBytes(file + L".bak", older);
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  // Sharing for reading only: the program can still load the file, so the save gets as far as
  // replacing it and fails there, unlike with a handle that shares nothing.
  HANDLE hold = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  selectRow(dialog, 0);
  typeOccasion(dialog, 1, 3, 4, L"changed", false);
  const std::wstring said = press(dialog, IDC_PERSONAL_CHANGE);
  if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
  // Whether a held file can be replaced is left to the system, so both outcomes pass. What must
  // hold is that the message and the files on disk tell the same story.
  const bool saved = said.rfind(L"Saved.", 0) == 0;
  check(saved || contains(said, L"Nothing was saved"), "a save of a held file says what happened",
        utf8(said));
  if (!saved) {
    check(fileBytes(file) == current, "the held file keeps its content");
    check(fileBytes(file + L".bak") == older, "a failed save leaves the previous backup as it was");
  } else {
    check(fileBytes(file + L".bak") == current,
          "the system let the file be replaced: its backup is the version before");
  }
  // Holds for both outcomes: the working files of a save are gone whether it succeeded or not.
  check(!fileBytes(file + L".new") && !fileBytes(file + L".old"), "no temporary file is left");
  closeDialogs();
  removeFiles(file);
}

// Two files without a byte order mark that must be treated differently. One makes sense only as
// Windows-1256 and is converted, with its original kept; the other is UTF-8 apart from one byte
// and must be refused, because reading it as Windows-1256 would garble its Persian text.
void checkGuessedEncodings(const Velmora& v, const std::wstring& file) {
  // "تولد مادر" in Windows-1256, without a mark.
  const std::string windows1256 = "[13]\r\n5=\xCA\xE6\xE1\xCF \xE3\xC7\xCF\xD1,0\r\n";
  writeBytes(file, windows1256);
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  typeOccasion(dialog, 1, 3, 6, L"six", false);
  const std::wstring said = press(dialog, IDC_PERSONAL_ADD);
  // Only the beginning is compared, because this message goes on after "Saved." to name the kept
  // original.
  check(said.rfind(L"Saved.", 0) == 0 && contains(said, L"events.ini.orig"),
        "a Windows-1256 file is saved as UTF-8 and the message names the original kept", utf8(said));
  check(fileBytes(file + L".orig") == windows1256, "events.ini.orig holds the original bytes");
  const std::optional<std::string> converted = fileBytes(file);
  // Day 5 must have survived the conversion and day 6 must have been added; either alone would
  // mean a loss.
  check(converted && contains(*converted, utf8(std::wstring(L"5=تولد مادر,0"))) &&
            contains(*converted, "6=six,0"),
        "the saved file says the same in UTF-8");
  closeDialogs();
  removeFiles(file);

  // UTF-8 with one stray byte in a comment: refused, nothing written.
  const std::string stray = "; \xFF\r\n[13]\r\n5=" + utf8(std::wstring(L"تولد مادر")) + ",0\r\n";
  writeBytes(file, stray);
  dialog = openDialog(v);
  if (dialog == nullptr) return;
  check(contains(messageOf(dialog), L"line 1"), "opening the dialog on a damaged UTF-8 file says where",
        utf8(messageOf(dialog)));
  typeOccasion(dialog, 1, 3, 6, L"six", false);
  const std::wstring refused = press(dialog, IDC_PERSONAL_ADD);
  check(contains(refused, L"Nothing was changed"), "a damaged UTF-8 file is not rewritten", utf8(refused));
  // A missing .bak shows that the refusal came before the save touched anything.
  check(fileBytes(file) == stray && !fileBytes(file + L".bak"), "the file is as it was");
  closeDialogs();
  removeFiles(file);
}

// Runs many inputs through one dialog, so fields and file carry over from step to step. Fields
// that typeOccasion does not set are put back by hand, and the occasions gathered on the way are
// what the removal loop empties.
void checkDialogInput(const Velmora& v, const std::wstring& file) {
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  typeOccasion(dialog, 1, 3, 1, L"persian digits", true);
  // Of the four keys, x and the slash are dropped and the two digits stay. The field keeps them in
  // the script they were typed in.
  checkEqual(typeDayKeys(dialog, L"x\u06F2/\u06F5"), std::wstring(L"\u06F2\u06F5"),
             "the day field takes Persian digits typed key by key, and no letter or sign");
  checkEqual(typeDayKeys(dialog, L"1\u0662"), std::wstring(L"1\u0662"), "and ASCII and Arabic-Indic ones");
  // Typed anew because the step before left a mixed 12 in the field; the file must get 25.
  typeDayKeys(dialog, L"\u06F2\u06F5");
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."),
             "a day typed in Persian digits is read");
  // Whatever script the day was typed in, the file holds it in ASCII digits.
  check(contains(fileBytes(file).value_or(""), "\r\n25=persian digits,1\r\n"), "as that day");
  // The occasion was added with the box ticked, so the dialog must have cleared it itself.
  check(IsDlgButtonChecked(dialog, IDC_PERSONAL_HOLIDAY) == BST_UNCHECKED,
        "the Holiday box is cleared after Add");

  // Every month, and one year alone, its year typed key by key.
  check(
      GetDlgItem(dialog, IDC_PERSONAL_REPEAT) != nullptr && GetDlgItem(dialog, IDC_PERSONAL_YEAR) != nullptr,
      "the dialog asks how the occasion repeats");
  typeOccasion(dialog, 0, 5, 14, L"every month", false);
  // Entry 0 repeats every year, 1 every month, 2 is for one year alone. It is set after
  // typeOccasion, which leaves this field alone, and stays until it is set again. With entry 1 the
  // chosen month 5 drops out and the line goes to [0monthly].
  SendDlgItemMessageW(dialog, IDC_PERSONAL_REPEAT, CB_SETCURSEL, 1, 0);
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."), "an occasion of every month is saved");
  check(contains(fileBytes(file).value_or(""), "[0monthly]\r\n14=every month,0\r\n"), "in its own section");
  typeOccasion(dialog, 0, 5, 15, L"this year", false);
  SendDlgItemMessageW(dialog, IDC_PERSONAL_REPEAT, CB_SETCURSEL, 2, 0);
  HWND yearField = GetDlgItem(dialog, IDC_PERSONAL_YEAR);
  // Foreground first, then focus through the joined input queues, as for the day field: the year
  // is to arrive as real keystrokes.
  SetForegroundWindow(dialog);
  const DWORD velmora = GetWindowThreadProcessId(dialog, nullptr);
  AttachThreadInput(GetCurrentThreadId(), velmora, TRUE);
  SetFocus(yearField);
  AttachThreadInput(GetCurrentThreadId(), velmora, FALSE);
  // The digits are 1405, so month 5 of that one year must give the section [05-1405].
  for (const wchar_t c : std::wstring(L"\u06F1\u06F4\u06F0\u06F5")) typeCharacter(c);
  for (int i = 0; i < 50; ++i) {
    Sleep(20);
    SendMessageW(dialog, WM_NULL, 0, 0);
  }
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."), "an occasion of one year is saved");
  check(contains(fileBytes(file).value_or(""), "[05-1405]\r\n15=this year,0\r\n"),
        "in the section of its month and year, the year typed in Persian digits");
  // Back to every year, or the occasions that follow would also be saved for one year alone.
  SendDlgItemMessageW(dialog, IDC_PERSONAL_REPEAT, CB_SETCURSEL, 0, 0);
  // Reminded days before: the days typed key by key.
  typeOccasion(dialog, 0, 5, 16, L"three days ahead", false);
  SetForegroundWindow(dialog);
  AttachThreadInput(GetCurrentThreadId(), velmora, TRUE);
  SetFocus(GetDlgItem(dialog, IDC_PERSONAL_LEAD));
  AttachThreadInput(GetCurrentThreadId(), velmora, FALSE);
  typeCharacter(L'\u06F3');
  for (int i = 0; i < 50; ++i) {
    Sleep(20);
    SendMessageW(dialog, WM_NULL, 0, 0);
  }
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."),
             "an occasion with a lead time is saved");
  // The lead time stands apart from the occasion's own line: month 5, day 16 and three days ahead
  // give 05.16=3.
  check(contains(fileBytes(file).value_or(""), "[remind]\r\n05.16=3\r\n"), "its lead time in [remind]");
  // Emptied by hand, since typeOccasion does not touch this field and the next occasions would
  // otherwise get a lead time too.
  SetDlgItemTextW(dialog, IDC_PERSONAL_LEAD, L"");

  // Starts from an empty field, so that anything found there after the paste can only have come
  // from the clipboard.
  SetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, L"");
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    const std::wstring twoLines = L"line one\r\nline two";
    // The clipboard takes only movable memory. The size is in bytes and includes the terminating
    // zero.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (twoLines.size() + 1) * sizeof(wchar_t));
    if (data != nullptr) {
      memcpy(GlobalLock(data), twoLines.c_str(), (twoLines.size() + 1) * sizeof(wchar_t));
      GlobalUnlock(data);
      // Once this succeeds the system owns the block, so it must not be freed here.
      SetClipboardData(CF_UNICODETEXT, data);
    }
    CloseClipboard();
  }
  SendDlgItemMessageW(dialog, IDC_PERSONAL_TEXT, WM_PASTE, 0, 0);
  wchar_t pasted[64] = {};
  GetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, pasted, 64);
  // A single-line edit field left to itself would keep "line one" and drop the rest without a
  // word, so an empty field shows that the dialog stepped in.
  check(std::wstring(pasted).empty() && contains(messageOf(dialog), L"more than one line"),
        "a pasted two-line text is refused with a message, not cut", utf8(std::wstring(pasted)));

  // The file already holds occasions from the steps above, so "nothing saved" means unchanged
  // here, not absent.
  const std::optional<std::string> before = fileBytes(file);
  // U+200F is the right-to-left mark. It is neither a space nor nothing, so a test for blank text
  // alone would let it through.
  typeOccasion(dialog, 1, 3, 2, L"\u200F\u200F", false);
  check(contains(press(dialog, IDC_PERSONAL_ADD), L"invisible"), "a text of only invisible marks is refused");
  check(fileBytes(file) == before, "and nothing is saved");

  // Esfand, the twelfth Persian month, has a 30th day only in leap years. Such a date is accepted,
  // unlike 31 Mehr, which exists in no year.
  typeOccasion(dialog, 0, 12, 30, L"last of esfand", false);
  const std::wstring leap = press(dialog, IDC_PERSONAL_ADD);
  check(leap.rfind(L"Saved.", 0) == 0 && contains(leap, L"leap years"),
        "30 Esfand is saved with a word about leap years", utf8(leap));
  typeOccasion(dialog, 1, 2, 29, L"leap day", false);
  check(contains(press(dialog, IDC_PERSONAL_ADD), L"leap years"), "so is 29 February");

  // Removing the last occasion of a section removes its header.
  const int rows = rowCount(dialog);
  // Goes from the last row to the first, so that a removal does not shift the rows still to come.
  for (int row = rows - 1; row >= 0; --row) {
    selectRow(dialog, row);
    press(dialog, IDC_PERSONAL_REMOVE);
  }
  const std::optional<std::string> emptied = fileBytes(file);
  check(emptied && !contains(*emptied, "[13]") && !contains(*emptied, "[012]") && !contains(*emptied, "[12]"),
        "Remove leaves no empty section header", emptied.value_or(""));
  closeDialogs();
  removeFiles(file);

  // A file past the size limit: a message that says so.
  writeBytes(file, "; " + std::string(5 << 20, 'x') + "\r\n");
  dialog = openDialog(v);
  if (dialog == nullptr) return;
  typeOccasion(dialog, 1, 3, 1, L"x", false);
  const std::wstring large = press(dialog, IDC_PERSONAL_ADD);
  check(contains(large, L"MB") && !contains(large, L"Windows error"),
        "a file over the size limit gives a clear message", utf8(large));
  closeDialogs();
  removeFiles(file);
}

// Another program appends a line every 2 ms while the dialog saves: every
// line and every save is in the file at the end.
void checkAppendedWhileSaving(const Velmora& v, const std::wstring& file) {
  constexpr int Saves = 12;
  writeBytes(file, "\xEF\xBB\xBF; appended lines follow\r\n");
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  // Both are shared with the appending thread: stop is set here and read there, the count goes the
  // other way.
  std::atomic<bool> stop{false};
  std::atomic<int> appended{0};
  std::thread appender([&] {
    while (!stop) {
      // FILE_APPEND_DATA puts each write at the end of the file as it is at that moment. Deleting
      // is not shared, so a save can meet a handle that stands in the way of replacing the file.
      // OPEN_ALWAYS creates the file if it is missing at that instant.
      HANDLE h = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h != INVALID_HANDLE_VALUE) {
        // The number is used up only when the line has been written in full; a failed attempt
        // tries the same number again. So at the end every line from 1 to appended must be in the
        // file.
        const std::string line = "; appended " + std::to_string(appended + 1) + "\r\n";
        DWORD written = 0;
        if (WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
            written == line.size()) {
          ++appended;
        }
        CloseHandle(h);
      }
      Sleep(2);
    }
  });
  int saved = 0;
  std::wstring firstRefusal;
  for (int day = 1; day <= Saves; ++day) {
    typeOccasion(dialog, 1, 5, day, L"save " + std::to_wstring(day), false);
    const std::wstring said = press(dialog, IDC_PERSONAL_ADD);
    if (said == L"Saved.") {
      ++saved;
    } else if (firstRefusal.empty()) {
      // Only the first refusal is kept, to explain a failed check.
      firstRefusal = said;
    }
  }
  Sleep(20);
  stop = true;
  // Joined before the file is read, so that no append is under way and the count is final.
  appender.join();
  const std::string result = fileBytes(file).value_or("");
  int lost = 0;
  for (int line = 1; line <= appended; ++line) {
    // The line end belongs to the search: without it "appended 1" would also be found in "appended
    // 10".
    if (!contains(result, "; appended " + std::to_string(line) + "\r\n")) ++lost;
  }
  int missing = 0;
  for (int day = 1; day <= Saves; ++day) {
    // The line break in front keeps day 2 from being matched inside the line of day 12.
    if (!contains(result, "\r\n" + std::to_string(day) + "=save " + std::to_string(day) + ",0\r\n"))
      ++missing;
  }
  check(saved == Saves, "every save during the appends succeeds",
        std::to_string(saved) + " saved; " + utf8(firstRefusal));
  checkEqual(missing, 0, "every saved occasion is in the file");
  // With fewer lines than saves the two writers would hardly have met, and the other results would
  // prove little.
  check(appended > Saves, "the other program appended lines meanwhile", std::to_string(appended.load()));
  checkEqual(lost, 0, "no appended line is lost");
  closeDialogs();
  removeFiles(file);
}

// The row of the list whose text holds part; -1 when none does.
int rowWith(HWND dialog, const std::wstring& part) {
  // Asks for the row count anew on each turn and returns the first match. LB_GETTEXT takes no
  // buffer size, so row texts must stay below 512 characters.
  for (int row = 0; row < rowCount(dialog); ++row) {
    wchar_t text[512] = {};
    SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    if (contains(std::wstring(text), part)) return row;
  }
  return -1;
}

// Leaves the selection as it was when no row matches; callers that go on regardless depend on the
// row being there.
bool selectRowWith(HWND dialog, const std::wstring& part) {
  const int row = rowWith(dialog, part);
  if (row >= 0) selectRow(dialog, row);
  return row >= 0;
}

// Without a matching row no button is pressed, so no other occasion can be changed by mistake. The
// text returned in its place equals no message of the dialog and makes the caller's check fail
// with the reason.
std::wstring pressOnRow(HWND dialog, const std::wstring& part, int button) {
  if (!selectRowWith(dialog, part)) return L"(no row with " + part + L")";
  return press(dialog, button);
}

// Each Safar section and each line of a day is a row, and Remove or Change
// of one leaves the others as they were; a line longer than the reader
// reads is never cut.
void checkEveryLineIsItsOwnRow(const Velmora& v, const std::wstring& file) {
  // In 22a and 22b the first 2 is the lunar calendar and the second its month, Safar; a holds for
  // years in which it has 29 days, b for those with 30. Both hold a day 5, so calendar, month and
  // day alone do not tell the two lines apart.
  const std::string safars =
      "\xEF\xBB\xBF[01]\r\n5=Alpha,0\r\n[22a]\r\n5=Short-Safar text,0\r\n"
      "[22b]\r\n5=Long-Safar text,1\r\n";
  writeBytes(file, safars);
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  checkEqual(rowCount(dialog), 3, "each Safar section's occasion is a row of its own");
  check(rowWith(dialog, L"Safar has 29 days") >= 0, "the row says which years it shows in");
  checkEqual(pressOnRow(dialog, L"Short-Safar text", IDC_PERSONAL_REMOVE), std::wstring(L"Removed."),
             "Remove of the short Safar's occasion");
  const std::string removed = fileBytes(file).value_or("");
  check(contains(removed, "[22b]\r\n5=Long-Safar text,1\r\n") && !contains(removed, "Short-Safar"),
        "removes that one only: the long Safar's holiday stays", removed);
  selectRowWith(dialog, L"Long-Safar text");
  // The typed fields say only calendar 2, month 2, day 5, not which kind of Safar. The section 22b
  // can therefore come only from the selected row, and 22a, just emptied, must not reappear.
  typeOccasion(dialog, 2, 2, 5, L"Edited long", true);
  const std::wstring changed = press(dialog, IDC_PERSONAL_CHANGE);
  check(contains(fileBytes(file).value_or(""), "[22b]\r\n5=Edited long,1\r\n") &&
            !contains(fileBytes(file).value_or(""), "[22a]"),
        "Change writes only the chosen row's section", utf8(changed));
  closeDialogs();
  removeFiles(file);

  const std::string twoLines = "\xEF\xBB\xBF[01]\r\n5=Ali birthday,0\r\n5=Sara birthday,0\r\n";
  writeBytes(file, twoLines);
  dialog = openDialog(v);
  if (dialog == nullptr) return;
  checkEqual(rowCount(dialog), 2, "a second line for the same day is a row too");
  // The index must be 1: the second line of the day is the hidden one, the first is what the
  // calendar shows.
  check(rowWith(dialog, L"not shown") == 1, "shown as hidden by the first line of the day");
  checkEqual(pressOnRow(dialog, L"Ali birthday", IDC_PERSONAL_REMOVE), std::wstring(L"Removed."),
             "Remove of the first line");
  // Both lines have the key 5 in the same section, so a removal by key would take both or the
  // wrong one. The whole file is compared to show that nothing else moved.
  check(fileBytes(file) == "\xEF\xBB\xBF[01]\r\n5=Sara birthday,0\r\n", "keeps the second line",
        fileBytes(file).value_or(""));
  closeDialogs();
  removeFiles(file);

  const std::string longLine = "\xEF\xBB\xBF[01]\r\n5=" + std::string(99, 'x') + ",1\r\n";
  writeBytes(file, longLine);
  dialog = openDialog(v);
  if (dialog == nullptr) return;
  // No field is typed in, so Change would write back what the dialog loaded from the row. For a
  // text of 99 characters that is a shortened one, and saving it would cut the line; hence the
  // refusal.
  const std::wstring unedited = pressOnRow(dialog, L"xxxx", IDC_PERSONAL_CHANGE);
  check(contains(unedited, L"Nothing was changed"), "Change of a line longer than is read is refused",
        utf8(unedited));
  check(fileBytes(file) == longLine, "and the line is kept whole");
  closeDialogs();
  removeFiles(file);
}

// UTF-16 without a mark is read as such; the save keeps its original and
// says so. Damaged UTF-16 is not rewritten.
void checkUtf16Files(const Velmora& v, const std::wstring& file) {
  const std::wstring text = L"[13]\r\n5=\u062A\u0648\u0644\u062F,0\r\n";
  // On Windows wchar_t is a little-endian UTF-16 unit, so the string's own memory gives the file's
  // bytes. The length is passed because every ASCII character brings a zero byte.
  const std::string noMark(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  writeBytes(file, noMark);
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  checkEqual(rowCount(dialog), 1, "a UTF-16 file without a mark is listed");
  typeOccasion(dialog, 1, 3, 6, L"six", false);
  const std::wstring said = press(dialog, IDC_PERSONAL_ADD);
  check(said.rfind(L"Saved.", 0) == 0 && contains(said, L"UTF-16") && contains(said, L"events.ini.orig"),
        "saving it names the encoding and the original kept", utf8(said));
  check(fileBytes(file + L".orig") == noMark, "events.ini.orig holds the UTF-16 bytes");
  const std::string converted = fileBytes(file).value_or("");
  check(contains(converted, utf8(std::wstring(L"5=\u062A\u0648\u0644\u062F,0"))) &&
            contains(converted, "6=six,0"),
        "the saved file says the same in UTF-8", converted);
  closeDialogs();
  removeFiles(file);

  // The file starts with the UTF-16 little-endian mark FF FE. The bytes 3C D8 are the unit D83C,
  // the first half of a surrogate pair, and a comma follows where the second half belongs.
  const std::string damaged = "\xFF\xFE" + std::string(reinterpret_cast<const char*>(L"[13]\r\n5=a"), 14) +
                              std::string("\x3C\xD8", 2) +
                              std::string(reinterpret_cast<const char*>(L",0\r\n"), 8);
  writeBytes(file, damaged);
  dialog = openDialog(v);
  if (dialog == nullptr) return;
  typeOccasion(dialog, 1, 3, 6, L"six", false);
  const std::wstring refused = press(dialog, IDC_PERSONAL_ADD);
  check(contains(refused, L"UTF-16") && contains(refused, L"Nothing was changed"),
        "half a UTF-16 character: the file is not rewritten", utf8(refused));
  check(fileBytes(file) == damaged, "the damaged file is as it was");
  closeDialogs();
  removeFiles(file);
}

// What a save killed midway left beside the file goes at the next save; a
// file another program holds open with full sharing is saved, or the
// message says in words why not.
void checkLeftoversAndSharing(const Velmora& v, const std::wstring& file) {
  const std::string current = "\xEF\xBB\xBF[13]\r\n4=kept,0\r\n";
  writeBytes(file, current);
  writeBytes(file + L".new", "\xEF\xBB\xBF[13]\r\n4=unfinished,0\r\n");
  // A hard link makes .old a second name for the very same file, so the save must be able to drop
  // that name without harming events.ini.
  CreateHardLinkW((file + L".old").c_str(), file.c_str(), nullptr);
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  typeOccasion(dialog, 1, 3, 6, L"six", false);
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."), "a save beside leftovers");
  check(!fileBytes(file + L".new") && !fileBytes(file + L".old"), "removes the killed save's leftovers");
  // The backup comes from events.ini itself and not from the unfinished text in .new.
  check(fileBytes(file + L".bak") == current, "and keeps the version before it");

  // This handle allows others to read, write and delete, yet replacing a file that is open may
  // still be refused. Each save below may therefore succeed or say that the file is in use.
  HANDLE shared =
      CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::wstring said;
  std::string saved;  // the lines of the saves that said so
  for (int day = 7; day <= 9; ++day) {
    typeOccasion(dialog, 1, 3, day, L"shared " + std::to_wstring(day), false);
    said = press(dialog, IDC_PERSONAL_ADD);
    if (said == L"Saved.") {
      // Collects only the lines whose save was reported, in rising order of days, as the final
      // file must show them.
      saved += std::to_string(day) + "=shared " + std::to_string(day) + ",0\r\n";
    } else if (!contains(said, L"in use by another program") || !contains(said, L"Nothing was saved")) {
      // Any other message ends the loop and stays in said, where the checks after the loop report
      // it.
      break;
    }
  }
  CloseHandle(shared);
  check(contains(said, L"Saved.") || contains(said, L"in use by another program"),
        "a file held with full sharing: saved, or why not in words", utf8(said));
  check(!contains(said, L"Windows error"), "no error number in place of words", utf8(said));
  typeOccasion(dialog, 1, 3, 10, L"after", false);
  checkEqual(press(dialog, IDC_PERSONAL_ADD), std::wstring(L"Saved."),
             "once it is let go, the save succeeds");
  const std::string after = fileBytes(file).value_or("");
  // With all three saves done the run of lines is days 4, 6, 7, 8, 9, 10; a refused one must be
  // absent. The lines must follow each other without a gap, so a lost or doubled line breaks the
  // match.
  check(contains(after, "4=kept,0\r\n6=six,0\r\n" + saved + "10=after,0\r\n"),
        "with every occasion saved before", after);
  closeDialogs();
  removeFiles(file);
  // removeFiles does not cover the lock file, so it is deleted separately.
  DeleteFileW((file + L".lock").c_str());
}

// Another process saves the file through the same code while the dialog
// saves: every save reported is in the file once, in its own section.
void checkSavesOfTwoProcesses(const Velmora& v, const std::wstring& file) {
  constexpr int Saves = 10;
  HWND dialog = openDialog(v);
  if (dialog == nullptr) return;
  std::atomic<int> otherSaved{0};
  std::wstring otherRefusal;
  // This thread calls the saving code directly in the test process while the dialog saves in
  // Velmora's, so two processes really compete for the file.
  std::thread other([&] {
    for (int day = 1; day <= Saves; ++day) {
      PersonalEdit edit;
      // Month 4 here against month 1 in the dialog: with separate sections, a line that lands in
      // the wrong place can be recognised. Only the state after the edit is given, which makes it
      // an addition.
      edit.after = {OccasionCalendar::Persian, 4, day, u"other " + itow(day), 0};
      const ReplaceOutcome outcome = savePersonalEdit(edit);
      if (outcome.saved) {
        ++otherSaved;
      } else if (otherRefusal.empty()) {
        otherRefusal = wideText(outcome.message);
      }
    }
  });
  int saved = 0;
  std::wstring refusal;
  for (int day = 1; day <= Saves; ++day) {
    typeOccasion(dialog, 0, 1, day, L"mine " + std::to_wstring(day), false);
    const std::wstring said = press(dialog, IDC_PERSONAL_ADD);
    if (said == L"Saved.") {
      ++saved;
    } else if (refusal.empty()) {
      refusal = said;
    }
  }
  // Joined first; otherRefusal is a plain string that the thread writes, so it may be read only
  // after this.
  other.join();
  check(saved == Saves, "every save of the dialog succeeds beside another process's",
        std::to_string(saved) + " saved; " + utf8(refusal));
  check(otherSaved == Saves, "every save of the other process succeeds",
        std::to_string(otherSaved.load()) + " saved; " + utf8(otherRefusal));
  // Reads the result with the program's own reader and counts rows, so that a doubled line shows
  // as well as a lost one: 11 or 9 in place of 10.
  const std::vector<PersonalRow> rows = readPersonalRows(fileBytes(file).value_or(""));
  int mine = 0, others = 0, misplaced = 0;
  for (const PersonalRow& r : rows) {
    const bool isMine = r.entry.text == u"mine " + itow(r.entry.day);
    const bool isOther = r.entry.text == u"other " + itow(r.entry.day);
    if (isMine) ++mine;
    if (isOther) ++others;
    // A line of neither kind counts as misplaced too, which catches text garbled by two saves
    // running into each other.
    if ((isMine && r.entry.month != 1) || (isOther && r.entry.month != 4) || (!isMine && !isOther))
      ++misplaced;
  }
  checkEqual(mine, Saves, "each of the dialog's occasions is in the file once");
  checkEqual(others, Saves, "each of the other process's occasions is in the file once");
  checkEqual(misplaced, 0, "every line is in its own month's section");
  closeDialogs();
  removeFiles(file);
}

}  // namespace

// Runs the checks in turn on the same events.ini. They expect no file or side file at their start:
// the first removal sees to that, and each check does so for the next when it reaches its end.
void checkPersonalFileKept(const Velmora& v) {
  const std::wstring file = appDataFile(L"events.ini");
  removeFiles(file);
  checkOneDialogAndStaleRows(v, file);
  checkFailedSaveKeepsBackup(v, file);
  checkGuessedEncodings(v, file);
  checkDialogInput(v, file);
  checkAppendedWhileSaving(v, file);
  checkEveryLineIsItsOwnRow(v, file);
  checkUtf16Files(v, file);
  checkLeftoversAndSharing(v, file);
  checkSavesOfTwoProcesses(v, file);
  removeFiles(file);
  v.sync();
}

// A snapshot of the program's registry key. An optional without a value means the entry, or the
// whole key, is not there, which is not the same as a stored 0; count is the number of values
// under the key.
struct ReminderValues {
  std::optional<DWORD> on, last;
  DWORD count = 0;
};

ReminderValues reminderValues() {
  ReminderValues r;
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Velmora", 0, KEY_READ, &key) != ERROR_SUCCESS) return r;
  DWORD value = 0, size = sizeof value;
  if (RegQueryValueExW(key, L"Reminders", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
      ERROR_SUCCESS)
    r.on = value;
  // Set again because the first query overwrote it with the size of what it found.
  size = sizeof value;
  if (RegQueryValueExW(key, L"LastReminderDay", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
      ERROR_SUCCESS)
    r.last = value;
  // Asks for the number of values only, which lets a check prove that nothing beyond the expected
  // ones was stored.
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &r.count, nullptr, nullptr,
                   nullptr, nullptr);
  RegCloseKey(key);
  return r;
}

// The hooks only ask whether a balloon is due; the balloon itself comes from
// turning the reminders on and from the day changes, as for the user.
void checkReminders(const Velmora& v) {
  const JulianDay nowruz = jalaliToJd(1405, 1, 1);  // 21 March 2026: Nowruz and Eid al-Fitr
  // 11 April 2026: nothing then or the day after, not even in the official calendar.
  const JulianDay quiet = jalaliToJd(1405, 1, 22);
  SYSTEMTIME t;
  GetLocalTime(&t);
  const JulianDay today = gregorianToJd({t.wYear, t.wMonth, t.wDay});
  // 0xFFFFFFFF is what Windows reports as the state of a menu item that does not exist.
  check(v.menuState(IDM_REMINDERS) != 0xFFFFFFFF && !(v.menuState(IDM_REMINDERS) & MF_CHECKED),
        "Option > Reminders is there, off at first");
  // This day has holidays, so the 0 can come only from the reminders being off; the same question
  // gives 1 once they are on.
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz)), 0, "reminders off: no balloon due");
  v.command(IDM_REMINDERS);
  check((v.menuState(IDM_REMINDERS) & MF_CHECKED) != 0, "Reminders is checked when on");
  // The balloon given on turning on, empty if today and tomorrow have nothing to name. It is the
  // reference for the later checks that no new balloon has appeared.
  const std::wstring shown = atomText(v.hook(TestHook::BalloonText));
  const ReminderValues turnedOn = reminderValues();
  // LastReminderDay holds today's Julian day number. A missing value compares unequal, so it fails
  // here too.
  check(turnedOn.on == 1u && turnedOn.last == static_cast<DWORD>(today),
        "turned on, today's reminder is given at once and noted as done");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, today)), 0, "today's reminder comes only once");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz)), 1,
             "a day with holidays has a balloon due");
  const std::wstring text = atomText(v.hook(TestHook::ReminderText, nowruz));
  check(contains(text, L"امروز: عید نوروز") && contains(text, L"فردا: "),
        "the balloon names today's and tomorrow's holidays", utf8(text));
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz)), 1,
             "asking again: still due, the query noted nothing");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, quiet)), 0,
             "a day with nothing to say has none due");
  checkEqual(atomText(v.hook(TestHook::BalloonText)), shown, "the queries showed no balloon");
  const ReminderValues afterQueries = reminderValues();
  // The count of 2 requires that no other setting was stored when this check began, so earlier
  // checks must have removed theirs.
  check(afterQueries.last == turnedOn.last && afterQueries.count == 2,
        "the queries wrote nothing: HKCU\\Software\\Velmora holds Reminders and LastReminderDay only");

  SendMessageW(v.window(), WM_TIMER, 1, 0);  // the midnight timer on the same day
  checkEqual(atomText(v.hook(TestHook::BalloonText)), shown, "the same day brings no second balloon");

  // A click on the balloon opens the window on the balloon's day: today's,
  // when turning the reminders on had something to say; else the view stays.
  v.command(6);
  const CalendarDate before = v.viewDate();
  // Imitates the shell's call to the tray icon: the icon's id in the first parameter and the event
  // in the second.
  SendMessageW(v.window(), WM_USER + 1, static_cast<WPARAM>(v.trayIconId()), NIN_BALLOONUSERCLICK);
  v.paintNow();
  // Whether there was a balloon depends on the day the test runs, so both cases are provided for.
  if (shown.empty()) {
    check(v.viewDate() == before, "without a balloon a click leaves the view alone");
  } else {
    check(v.viewDate() == jdToGregorian(today), "a click on the balloon opens the window on its day");
  }

  v.command(IDM_REMINDERS);
  check(!(v.menuState(IDM_REMINDERS) & MF_CHECKED), "Reminders turned off again");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruz + 1)), 0, "off: no balloon due");
  // Removes the whole settings key, so that later checks start from the defaults with reminders
  // off.
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Velmora");
  v.command(IDM_GO_TO_TODAY);
}
