/*
 * Runs the modal dialog in which the user adds, changes and removes personal occasions. The file
 * is read into listed and shown row by row; choosing a row copies its entry into the input fields,
 * and a button turns the fields, the chosen row or both into an edit for savePersonalEdit. After a
 * successful save the list is read anew and the page, events dialog and tray tooltip are updated.
 * A row's index in the list box must be its index in listed.
 */
#include "shell/personal_dialog.h"

#include <string>
#include <vector>

#include "calendar/data_files.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/personal_file.h"
#include "resources/resource_ids.h"
#include "shell/window_state.h"
#include "shell/personal_store.h"
#include "shell/tray_icon.h"

namespace {
// The occasions as listed, in the list box's order.
std::vector<PersonalEntry> listed;

// Counts the terminating null, so the user can type at most 511 characters.
constexpr int MaxTypedText = 512;

const NameTable12& monthNames(OccasionCalendar calendar) {
  switch (calendar) {
    case OccasionCalendar::Gregorian: return MiladiMonthNames;
    case OccasionCalendar::Hijri: return HijriMonthNames;
    default: return JalaliMonthNames;
  }
}

// Trailing spaces of a table name would otherwise show as a gap before the bracket in rowText.
std::wstring trimmed(std::u16string_view name) {
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  return wide(name);
}

// The position in the combo box is the enum value itself, so the order in which onInit adds the
// calendars must follow OccasionCalendar. No selection (CB_ERR, which is -1) counts as position 0.
OccasionCalendar chosenCalendar(HWND dialog) {
  const LRESULT index = SendDlgItemMessageW(dialog, IDC_PERSONAL_CALENDAR, CB_GETCURSEL, 0, 0);
  return static_cast<OccasionCalendar>(index < 0 ? 0 : index);
}

// Months count from 1 and positions from 0, so month 3 selects position 2. The names follow the
// calendar combo box, which must therefore be set before this call.
void fillMonths(HWND dialog, int32_t month) {
  HWND list = GetDlgItem(dialog, IDC_PERSONAL_MONTH);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const NameTable12& names = monthNames(chosenCalendar(dialog));
  for (int i = 0; i < 12; ++i) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(trimmed(names[i]).c_str()));
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(month - 1), 0);
}

// The month indexes a table of twelve names unchecked, so it must be 1 to 12.
std::wstring rowText(const PersonalEntry& e) {
  std::wstring row = std::to_wstring(e.day) + L" " + trimmed(monthNames(e.calendar)[e.month - 1]) +
                     L" (" + wide(occasionCalendarName(e.calendar)) + L"): " + wide(e.text);
  if (e.flag == 1) row += L"  [holiday]";
  return row;
}

void setMessage(HWND dialog, const std::u16string& message) {
  SetDlgItemTextW(dialog, IDC_PERSONAL_MESSAGE, wide(message).c_str());
}

// Empties listed together with the list box before the read, so after a failed read both are empty
// and no stale row can be chosen. Rows are added in listed's order, which the list box keeps only
// while it does not sort.
void reloadList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_PERSONAL_LIST);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::string bytes;
  std::u16string message;
  listed.clear();
  if (!readPersonalFile(bytes, message)) {
    setMessage(dialog, message);
    return;
  }
  listed = readPersonalEntries(bytes);
  for (const PersonalEntry& e : listed) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rowText(e).c_str()));
  }
}

void showEntry(HWND dialog, const PersonalEntry& e) {
  SendDlgItemMessageW(dialog, IDC_PERSONAL_CALENDAR, CB_SETCURSEL, static_cast<WPARAM>(e.calendar), 0);
  // Selecting by message sends no CBN_SELCHANGE, so the months are not refilled by onCommand and
  // must be filled here, after the calendar is set.
  fillMonths(dialog, e.month);
  SetDlgItemInt(dialog, IDC_PERSONAL_DAY, static_cast<UINT>(e.day), FALSE);
  SetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, wide(e.text).c_str());
  CheckDlgButton(dialog, IDC_PERSONAL_HOLIDAY, e.flag == 1 ? BST_CHECKED : BST_UNCHECKED);
}

PersonalEntry typedEntry(HWND dialog) {
  PersonalEntry e;
  e.calendar = chosenCalendar(dialog);
  // With no month selected CB_GETCURSEL gives -1, and the month becomes 0.
  e.month = static_cast<int32_t>(SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_GETCURSEL, 0, 0)) + 1;
  BOOL number = FALSE;
  const UINT day = GetDlgItemInt(dialog, IDC_PERSONAL_DAY, &number, FALSE);
  // A blank, unreadable or too large day becomes 0, which is no day of any month: 45 gives 0, 31
  // stays 31. The length of the chosen month is not looked at here.
  e.day = number && day <= 31 ? static_cast<int32_t>(day) : 0;
  wchar_t text[MaxTypedText] = {};
  const UINT length = GetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, text, MaxTypedText);
  // On Windows wchar_t and char16_t are both 16 bits wide, so the text carries over unit by unit.
  e.text.assign(reinterpret_cast<const char16_t*>(text), length);
  e.flag = IsDlgButtonChecked(dialog, IDC_PERSONAL_HOLIDAY) == BST_CHECKED ? 1 : 0;
  return e;
}

// The page, an open events dialog and the tray tooltip show the change.
void showChange(HWND dialog) {
  WindowState& w = windowStateOf(dialog);
  dataFiles().refresh();
  invalidatePage(w);
  if (w.eventsDialog != nullptr) {
    RedrawWindow(w.eventsDialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  updateTrayTip(w);
}

// Add needs only the fields, Remove only the chosen row, and Change both. When the edit is not
// saved, the list and the fields stay as they are, so the user can correct them and try again.
void save(HWND dialog, PersonalEditKind kind) {
  const LRESULT selected = SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETCURSEL, 0, 0);
  PersonalEdit edit;
  edit.kind = kind;
  if (kind != PersonalEditKind::Add) {
    if (selected < 0 || static_cast<size_t>(selected) >= listed.size()) {
      setMessage(dialog, u"Choose an occasion in the list first.");
      return;
    }
    edit.before = listed[static_cast<size_t>(selected)];
  }
  if (kind != PersonalEditKind::Remove) edit.after = typedEntry(dialog);
  const std::u16string problem = savePersonalEdit(edit);
  if (!problem.empty()) {
    setMessage(dialog, problem);
    return;
  }
  reloadList(dialog);
  setMessage(dialog, kind == PersonalEditKind::Remove ? u"Removed." : u"Saved.");
  showChange(dialog);
}

void onInit(HWND dialog) {
  HWND calendars = GetDlgItem(dialog, IDC_PERSONAL_CALENDAR);
  for (const OccasionCalendar c :
       {OccasionCalendar::Persian, OccasionCalendar::Gregorian, OccasionCalendar::Hijri}) {
    SendMessageW(calendars, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(occasionCalendarName(c)).c_str()));
  }
  // A new occasion starts on the shown day in the Persian calendar.
  const CalendarDate persian = jdToJalali(gregorianToJd(windowStateOf(dialog).viewDate));
  PersonalEntry start;
  start.month = persian.month;
  start.day = persian.day;
  showEntry(dialog, start);
  SendDlgItemMessageW(dialog, IDC_PERSONAL_TEXT, EM_LIMITTEXT, MaxTypedText - 1, 0);
  reloadList(dialog);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_PERSONAL_CALENDAR:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT month = SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_GETCURSEL, 0, 0);
        // Keeps the position of the month across calendars: the third month stays the third, under
        // its new name.
        fillMonths(dialog, month < 0 ? 1 : static_cast<int32_t>(month) + 1);
      }
      return TRUE;
    case IDC_PERSONAL_LIST:
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        const LRESULT selected = SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETCURSEL, 0, 0);
        if (selected >= 0 && static_cast<size_t>(selected) < listed.size()) {
          showEntry(dialog, listed[static_cast<size_t>(selected)]);
        }
      }
      return TRUE;
    case IDC_PERSONAL_ADD: save(dialog, PersonalEditKind::Add); return TRUE;
    case IDC_PERSONAL_CHANGE: save(dialog, PersonalEditKind::Change); return TRUE;
    case IDC_PERSONAL_REMOVE: save(dialog, PersonalEditKind::Remove); return TRUE;
    // The Esc key arrives as this command too.
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK personalDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: onInit(dialog); return TRUE;
    case WM_COMMAND: return onCommand(dialog, wParam);
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}
}  // namespace

// Returns only once EndDialog has been called; the owner window is disabled until then.
void openPersonalDialog(HWND owner) {
  DialogBoxParamW(windowStateOf(owner).instance, VELMORA_RES_PERSONAL_DIALOG, owner, personalDialogProc, 0);
}
