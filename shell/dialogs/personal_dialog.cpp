/*
 * Runs a modal editor over the file of the user's own occasions. openPersonalDialog keeps a
 * DialogState on its stack, and onInit stores its address in DWLP_USER, builds the repeat row in
 * code and fills the list. The entry being edited lives only in the controls: showEntry writes
 * them and typedEntry reads them back. save turns them into a PersonalEdit, hands it to
 * savePersonalEdit, reads the file again and has the page redrawn. A list box index is also an
 * index into DialogState::listed, so reloadList refills the two together.
 */
#include "shell/dialogs/personal_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "reader/data_file_reader.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/personal_file.h"
#include "resources/resource_ids.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/downloads/calendar_data_update.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "shell/state/window_state.h"
#include "shell/stores/personal_store.h"
#include "shell/state/text_language.h"
#include "shell/rules/added_texts.h"
#include "shell/rules/navigation_rules.h"

namespace {
// What one open dialog holds besides its controls.
struct DialogState {
  std::vector<PersonalRow> listed;  // the file's rows as listed, in the list box's order
};

// Valid only after onInit has stored the pointer; personalDialogProc turns away WM_COMMAND until
// then.
DialogState& stateOf(HWND dialog) {
  return *reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Buffer size in UTF-16 units with the closing zero, so a text holds at most 511 units; onInit
// sets the same limit on the edit field.
constexpr int MaxTypedText = 512;
constexpr int MaxTypedDay = 8;
// A subclass is known by its procedure and id together, so removing one takes the same pair that
// set it.
constexpr UINT_PTR PasteGuardId = 1;
constexpr UINT_PTR DayKeysId = 2;

const NameTable12& monthNames(OccasionCalendar calendar) {
  switch (calendar) {
    case OccasionCalendar::Gregorian: return MiladiMonthNames;
    case OccasionCalendar::Hijri: return HijriMonthNames;
    default: return JalaliMonthNames;
  }
}

// Drops trailing spaces only, not leading ones; a name made of spaces alone comes back empty.
std::wstring trimmed(std::u16string_view name) {
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  return wide(name);
}

// The combo box index is used directly as the enum value, so onInit has to add the names in the
// enum's numeric order. With nothing selected, CB_GETCURSEL gives -1, which is read as 0.
OccasionCalendar chosenCalendar(HWND dialog) {
  const LRESULT index = SendDlgItemMessageW(dialog, IDC_PERSONAL_CALENDAR, CB_GETCURSEL, 0, 0);
  return static_cast<OccasionCalendar>(index < 0 ? 0 : index);
}

// The month is 1 to 12 and the list index is one less. The names follow the calendar now selected
// in the dialog, so a caller sets that first. The reset also clears the month selection, so a
// caller that wants to keep it must read it beforehand.
void fillMonths(HWND dialog, int32_t month) {
  HWND list = GetDlgItem(dialog, IDC_PERSONAL_MONTH);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const NameTable12& names = monthNames(chosenCalendar(dialog));
  for (int i = 0; i < 12; ++i) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(trimmed(names[i]).c_str()));
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(month - 1), 0);
}

UiLanguage languageOf(HWND dialog) { return windowStateOf(dialog).language; }

std::u16string calendarName(UiLanguage language, OccasionCalendar calendar) {
  return translateMessage(language, occasionCalendarName(calendar));
}

// When the page shows a row that does not show every year, or never.
const UiText* showsNote(PersonalRowShows shows) {
  switch (shows) {
    case PersonalRowShows::SafarOf29Days: return &ui::ShowsWhenSafarHas29Days;
    case PersonalRowShows::SafarOf30Days: return &ui::ShowsWhenSafarHas30Days;
    case PersonalRowShows::SafarUntabled: return &ui::ShowsBeyondHijriTable;
    case PersonalRowShows::Never: return &ui::ShowsNever;
    default: return nullptr;
  }
}

// Builds one list line: a sentence chosen by how the occasion repeats, then the marks for holiday,
// days before, cut line and unusual years, in that order. The direction is applied once, to the
// finished line.
std::wstring rowText(UiLanguage language, const PersonalRow& r) {
  const PersonalEntry& e = r.entry;
  // Looked up for a monthly row too, although its sentence leaves the month out, so every row
  // needs a month of 1 to 12: month 12 reads index 11.
  const std::u16string month = u16(trimmed(monthNames(e.calendar)[e.month - 1]));
  const std::u16string calendar = calendarName(language, e.calendar);
  const bool persian = language == UiLanguage::Persian;
  std::u16string row;
  if (e.repeat == PersonalRepeat::Monthly) {
    row = textIn(texts::RowMonthly, persian, {numberIn(language, e.day), calendar, e.text});
  } else if (e.repeat == PersonalRepeat::Once) {
    row = textIn(texts::RowOnce, persian,
                 {numberIn(language, e.day), month, numberIn(language, e.year), calendar, e.text});
  } else {
    row = say(language, ui::PersonalRow, {numberIn(language, e.day), month, calendar, e.text});
  }
  if (e.flag == 1) row += ui::HolidayMark.in(language);
  if (e.leadDays > 0) row += textIn(texts::RowLead, persian, {numberIn(language, e.leadDays)});
  if (r.cut) row += ui::LongerThanVelmoraReads.in(language);
  if (const UiText* note = showsNote(r.shows)) row += note->in(language);
  return wide(shownRightToLeft(language, row));
}

// A message of the dialog or of the code beneath, in the dialog's language.
void setMessage(HWND dialog, const std::u16string& message) {
  const UiLanguage language = languageOf(dialog);
  SetDlgItemTextW(dialog, IDC_PERSONAL_MESSAGE,
                  wide(shownRightToLeft(language, translateMessage(language, message))).c_str());
}

// Returns a copy, so the row outlives a refill of the list. No selection (-1) or an index past the
// listed rows gives nullopt.
std::optional<PersonalRow> selectedRow(HWND dialog) {
  const LRESULT selected = SendDlgItemMessageW(dialog, IDC_PERSONAL_LIST, LB_GETCURSEL, 0, 0);
  const std::vector<PersonalRow>& listed = stateOf(dialog).listed;
  if (selected < 0 || static_cast<size_t>(selected) >= listed.size()) return std::nullopt;
  return listed[static_cast<size_t>(selected)];
}

// Lists the file as it is now; the occasion selected stays selected while
// the file still holds it. A file that cannot be read leaves the list as it
// was.
void reloadList(HWND dialog) {
  std::string bytes;
  std::u16string message;
  if (!readPersonalFile(bytes, message)) {
    setMessage(dialog, message);
    return;
  }
  // Taken before LB_RESETCONTENT clears the selection and before the rows are replaced.
  const std::optional<PersonalRow> selected = selectedRow(dialog);
  HWND list = GetDlgItem(dialog, IDC_PERSONAL_LIST);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  std::vector<PersonalRow>& listed = stateOf(dialog).listed;
  listed = readPersonalRows(bytes);
  // The strings are added in the order of the rows, which keeps list index and row index the same.
  for (const PersonalRow& r : listed) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rowText(languageOf(dialog), r).c_str()));
  }
  // Looks for the row by its value, not its position: a row that moved from index 2 to 3 is
  // selected at 3. Of several equal rows the first is taken, and if none matches nothing is
  // selected.
  const auto again = selected ? std::find(listed.begin(), listed.end(), *selected) : listed.end();
  if (again != listed.end()) {
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(again - listed.begin()), 0);
  }
  // A file that was read may still have a problem to report; its rows are listed all the same.
  if (const std::u16string problem = personalFileProblem(bytes); !problem.empty()) {
    setMessage(dialog, problem);
  }
}

// Fills every field from one entry. The calendar is set first because fillMonths reads it back
// from the combo box. Setting a selection in code sends no CBN_SELCHANGE, so the months have to be
// refilled here.
void showEntry(HWND dialog, const PersonalEntry& e) {
  SendDlgItemMessageW(dialog, IDC_PERSONAL_CALENDAR, CB_SETCURSEL, static_cast<WPARAM>(e.calendar), 0);
  fillMonths(dialog, e.month);
  SetDlgItemInt(dialog, IDC_PERSONAL_DAY, static_cast<UINT>(e.day), FALSE);
  SetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, wide(e.text).c_str());
  CheckDlgButton(dialog, IDC_PERSONAL_HOLIDAY, e.flag == 1 ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessageW(dialog, IDC_PERSONAL_REPEAT, CB_SETCURSEL, static_cast<WPARAM>(e.repeat), 0);
  // A year or lead of 0 means none and leaves its field empty instead of showing a 0.
  SetDlgItemTextW(dialog, IDC_PERSONAL_YEAR, e.year > 0 ? wide(itow(e.year)).c_str() : L"");
  SetDlgItemTextW(dialog, IDC_PERSONAL_LEAD, e.leadDays > 0 ? wide(itow(e.leadDays)).c_str() : L"");
}

// The indexes follow the order in which addRepeatRow adds the choices: 0 yearly, 1 monthly, 2
// once. No selection counts as yearly.
PersonalRepeat chosenRepeat(HWND dialog) {
  const LRESULT index = SendDlgItemMessageW(dialog, IDC_PERSONAL_REPEAT, CB_GETCURSEL, 0, 0);
  return index == 1 ? PersonalRepeat::Monthly : index == 2 ? PersonalRepeat::Once : PersonalRepeat::Yearly;
}

// A number typed in a field (the year, the days before), in any digit script.
int32_t typedNumber(HWND dialog, int field) {
  wchar_t number[YearTextBufferUnits] = {};
  const UINT length = GetDlgItemTextW(dialog, field, number, YearTextBufferUnits);
  return parseTypedYear(std::u16string_view(reinterpret_cast<const char16_t*>(number), length));
}

// Collects the fields without judging them; whether the entry can be stored is settled in
// savePersonalEdit.
PersonalEntry typedEntry(HWND dialog) {
  PersonalEntry e;
  e.calendar = chosenCalendar(dialog);
  // Index 0 is month 1. With nothing selected the -1 becomes month 0.
  e.month = static_cast<int32_t>(SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_GETCURSEL, 0, 0)) + 1;
  wchar_t day[MaxTypedDay] = {};
  const UINT dayLength = GetDlgItemTextW(dialog, IDC_PERSONAL_DAY, day, MaxTypedDay);
  e.day = typedDayNumber(std::u16string_view(reinterpret_cast<const char16_t*>(day), dayLength));
  wchar_t text[MaxTypedText] = {};
  const UINT length = GetDlgItemTextW(dialog, IDC_PERSONAL_TEXT, text, MaxTypedText);
  e.text.assign(reinterpret_cast<const char16_t*>(text), length);
  e.flag = IsDlgButtonChecked(dialog, IDC_PERSONAL_HOLIDAY) == BST_CHECKED ? 1 : 0;
  e.repeat = chosenRepeat(dialog);
  // The year is read only for a one-time occasion; for the other kinds the field is ignored, even
  // when a number still stands in it.
  if (e.repeat == PersonalRepeat::Once) e.year = typedNumber(dialog, IDC_PERSONAL_YEAR);
  e.leadDays = typedNumber(dialog, IDC_PERSONAL_LEAD);
  return e;
}

// The page, an open events dialog and the tray tooltip show the change.
void showChange(HWND dialog) {
  WindowState& w = windowStateOf(dialog);
  w.data.refresh();
  showNewCalendarData(w);
}

// Adds the space only when there is a second part, so an empty note leaves the first text without
// a trailing blank.
std::u16string joined(std::u16string first, std::u16string_view second) {
  if (!second.empty()) first += u" " + std::u16string(second);
  return first;
}

// One path for all three buttons. Add needs no selection; Change and Remove carry the row as it
// was listed, both its entry and its lines, to tell savePersonalEdit which occasion is meant.
// Remove sends no new entry.
void save(HWND dialog, PersonalEditKind kind) {
  PersonalEdit edit;
  edit.kind = kind;
  if (kind != PersonalEditKind::Add) {
    const std::optional<PersonalRow> selected = selectedRow(dialog);
    if (!selected) {
      setMessage(dialog, u"Choose an occasion in the list first.");
      return;
    }
    edit.before = selected->entry;
    edit.lines = selected->lines;
  }
  if (kind != PersonalEditKind::Remove) edit.after = typedEntry(dialog);
  const ReplaceOutcome outcome = savePersonalEdit(edit);
  // Done after a failure too, so the list shows what the file holds now. It comes before the
  // messages below because reloadList may set one of its own, which the outcome of the save then
  // replaces.
  reloadList(dialog);
  if (!outcome.saved) {
    setMessage(dialog, outcome.message);
    return;
  }
  // Each part in the dialog's language, then joined.
  const UiLanguage language = languageOf(dialog);
  std::u16string message = say(language, kind == PersonalEditKind::Remove ? ui::Removed : ui::Saved);
  if (kind != PersonalEditKind::Remove) {
    // The note is made from the tidied entry, not from the raw text of the fields.
    message = joined(message, translateMessage(language, personalEntryNote(tidyPersonalEntry(edit.after))));
  }
  setMessage(dialog, joined(message, translateMessage(language, outcome.message)));
  // The next occasion starts as no holiday: a mark kept from this one would
  // slip into it unseen.
  if (kind == PersonalEditKind::Add) CheckDlgButton(dialog, IDC_PERSONAL_HOLIDAY, BST_UNCHECKED);
  showChange(dialog);
}

// Needs text that ends in a zero, as CF_UNICODETEXT does. A break at the very end counts too:
// "Birthday\r\n" is refused like two full lines.
bool holdsLineBreak(const wchar_t* text) {
  for (; *text != 0; ++text) {
    if (*text == L'\r' || *text == L'\n') return true;
  }
  return false;
}

// A single-line edit keeps only the first line of a pasted text: such a
// paste is refused with a message instead of being cut unseen.
LRESULT CALLBACK pasteGuard(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // If the clipboard has no Unicode text or cannot be opened, the paste goes on to the edit
  // control as usual.
  if (message == WM_PASTE && IsClipboardFormatAvailable(CF_UNICODETEXT) && OpenClipboard(edit)) {
    bool refused = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      // The handle belongs to the clipboard: it is locked and unlocked here but must not be freed.
      if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
        refused = holdsLineBreak(text);
        GlobalUnlock(data);
      }
    }
    // Closed before going on, because the edit control opens the clipboard itself to carry out the
    // paste.
    CloseClipboard();
    if (refused) {
      setMessage(GetParent(edit),
                 u"The pasted text has more than one line; the text of an "
                 u"occasion is one line. Nothing was pasted.");
      return 0;
    }
  }
  // The subclass has to be taken off before the window is gone; the message is still passed on
  // afterwards.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, pasteGuard, PasteGuardId);
  return DefSubclassProc(edit, message, wParam, lParam);
}

// The day field takes the digits of every script as they are typed: the
// number style of an edit lets only ASCII digits through under Wine, so it
// is taken off and this filter stands in for it.
LRESULT CALLBACK dayKeys(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // Backspace arrives as WM_CHAR as well, so isDayFieldKey has to accept it along with the digits.
  if (message == WM_CHAR && !isDayFieldKey(static_cast<char16_t>(wParam))) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, dayKeys, DayKeysId);
  return DefSubclassProc(edit, message, wParam, lParam);
}

// Clears only the ES_NUMBER bit and keeps the other styles. The year and lead fields are created
// without that bit and need just the filter.
void takeDigitsOfEveryScript(HWND edit) {
  SetWindowLongPtrW(edit, GWL_STYLE, GetWindowLongPtrW(edit, GWL_STYLE) & ~LONG_PTR{ES_NUMBER});
  SetWindowSubclass(edit, dayKeys, DayKeysId, 0);
}

// Dialog units as pixels of this dialog (its font at its resolution).
RECT unitsToPixels(HWND dialog, RECT r) {
  MapDialogRect(dialog, &r);
  return r;
}

// GetWindowRect gives screen coordinates, but a child is placed in its parent's client
// coordinates, hence the mapping. Passing both corners as two points lets Windows swap left and
// right in a mirrored dialog, so r.left stays the left edge.
void moveDown(HWND dialog, HWND control, int pixels) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(control, nullptr, r.left, r.top + pixels, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The rectangle holds edges in dialog units, not a width and height: {50, 144, 150, 204} is 100
// wide and 60 high. The kind is compared by its characters, since equal literals need not share an
// address.
HWND addControl(HWND dialog, const wchar_t* kind, DWORD style, int id, RECT units,
                const std::wstring& text = {}) {
  const RECT r = unitsToPixels(dialog, units);
  HWND control =
      CreateWindowExW(kind == std::wstring_view(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text.c_str(),
                      WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                      dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  // A control made in code starts with the system font, unlike those from the template, so it is
  // given the dialog's.
  SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
  return control;
}

// A row below the Holiday box: how the occasion repeats and, for one of a
// single year, the year. The message and the buttons move down to make room.
void addRepeatRow(HWND dialog) {
  constexpr int RowTop = 144;
  constexpr int RowHeight = 18;  // dialog units
  // The controls and the window's height all move by this same pixel amount, so the space below
  // the buttons stays as it was.
  const int shift = unitsToPixels(dialog, RECT{0, 0, 0, RowHeight}).bottom;
  for (const int id :
       {IDC_PERSONAL_MESSAGE, IDC_PERSONAL_ADD, IDC_PERSONAL_CHANGE, IDC_PERSONAL_REMOVE, IDCANCEL}) {
    moveDown(dialog, GetDlgItem(dialog, id), shift);
  }
  RECT outer{};
  GetWindowRect(dialog, &outer);
  SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + shift,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND after = GetDlgItem(dialog, IDC_PERSONAL_HOLIDAY);
  HWND label = addControl(dialog, L"STATIC", SS_LEFT, IDC_STATIC_TEXT, {6, RowTop + 2, 46, RowTop + 10},
                          shownText(texts::RepeatLabel));
  // For a drop-down list the height of 60 units includes the opened list, not just the closed box.
  HWND repeat = addControl(dialog, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                           IDC_PERSONAL_REPEAT, {50, RowTop, 150, RowTop + 60});
  HWND year = addControl(dialog, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_PERSONAL_YEAR,
                         {156, RowTop, 196, RowTop + 12});
  for (const TextPair* t : {&texts::RepeatYearly, &texts::RepeatMonthly, &texts::RepeatOnce}) {
    SendMessageW(repeat, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shownText(*t).c_str()));
  }
  SendMessageW(repeat, CB_SETCURSEL, 0, 0);
  HWND leadLabel = addControl(dialog, L"STATIC", SS_LEFT, IDC_STATIC_TEXT,
                              {202, RowTop + 2, 252, RowTop + 10}, shownText(texts::LeadLabel));
  HWND lead = addControl(dialog, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_PERSONAL_LEAD,
                         {258, RowTop, 294, RowTop + 12});
  // Four digits reach year 9999 and two digits reach 99 days before.
  SendMessageW(year, EM_LIMITTEXT, 4, 0);
  SendMessageW(lead, EM_LIMITTEXT, 2, 0);
  for (HWND digits : {year, lead}) SetWindowSubclass(digits, dayKeys, DayKeysId, 0);  // as the day
  // In the tab order after the Holiday box.
  SetWindowPos(label, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Tab order follows the z-order, so each control is placed right behind the previous one: label,
  // repeat, year, label, days before.
  SetWindowPos(repeat, label, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(year, repeat, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(leadLabel, year, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(lead, leadLabel, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The order matters. The state pointer comes first because reloadList uses it; the calendar names
// and the repeat row must exist before showEntry selects in them; the list comes last, so a
// message about the file stays visible.
void onInit(HWND dialog, LPARAM state) {
  SetWindowLongPtrW(dialog, DWLP_USER, state);
  windowStateOf(dialog).personalDialog = dialog;
  HWND calendars = GetDlgItem(dialog, IDC_PERSONAL_CALENDAR);
  for (const OccasionCalendar c :
       {OccasionCalendar::Persian, OccasionCalendar::Gregorian, OccasionCalendar::Hijri}) {
    const std::wstring name = wide(calendarName(languageOf(dialog), c));
    SendMessageW(calendars, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  // A new occasion starts on the shown day in the Persian calendar.
  const CalendarDate persian = jdToJalali(gregorianToJd(windowStateOf(dialog).viewDate));
  PersonalEntry start;
  start.month = persian.month;
  start.day = persian.day;
  addRepeatRow(dialog);
  showEntry(dialog, start);
  SendDlgItemMessageW(dialog, IDC_PERSONAL_TEXT, EM_LIMITTEXT, MaxTypedText - 1, 0);
  SetWindowSubclass(GetDlgItem(dialog, IDC_PERSONAL_TEXT), pasteGuard, PasteGuardId, 0);
  takeDigitsOfEveryScript(GetDlgItem(dialog, IDC_PERSONAL_DAY));
  reloadList(dialog);
}

// Each button writes to the file at once, so closing the dialog drops only what is still typed in
// the fields.
INT_PTR onCommand(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDC_PERSONAL_CALENDAR:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        // The month keeps its number when the calendar changes: the seventh Persian month becomes
        // July. It is read before fillMonths empties the list.
        const LRESULT month = SendDlgItemMessageW(dialog, IDC_PERSONAL_MONTH, CB_GETCURSEL, 0, 0);
        fillMonths(dialog, month < 0 ? 1 : static_cast<int32_t>(month) + 1);
      }
      return TRUE;
    case IDC_PERSONAL_LIST:
      if (HIWORD(wParam) == LBN_SELCHANGE) {
        if (const std::optional<PersonalRow> selected = selectedRow(dialog)) {
          showEntry(dialog, selected->entry);
          // Comes after showEntry, so the user sees the shortened text together with the reason.
          if (selected->cut) {
            setMessage(dialog,
                       u"This line is longer than Velmora reads: only its beginning is "
                       u"shown, and it can be removed here but changed only in Notepad.");
          }
        }
      }
      return TRUE;
    case IDC_PERSONAL_ADD: save(dialog, PersonalEditKind::Add); return TRUE;
    case IDC_PERSONAL_CHANGE: save(dialog, PersonalEditKind::Change); return TRUE;
    case IDC_PERSONAL_REMOVE: save(dialog, PersonalEditKind::Remove); return TRUE;
    // Esc arrives as this command too.
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK personalDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: onInit(dialog, lParam); return TRUE;
    case WM_COMMAND:
      // A control may speak before the dialog has its state.
      if (GetWindowLongPtrW(dialog, DWLP_USER) == 0) return FALSE;
      return onCommand(dialog, wParam);
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
    case WM_DESTROY:
      // Clears the handle only if it is this dialog's, so that openPersonalDialog does not take a
      // closed window for an open one.
      if (WindowState& w = windowStateOf(dialog); w.personalDialog == dialog) w.personalDialog = nullptr;
      return FALSE;
  }
  return FALSE;
}
}  // namespace

void openPersonalDialog(HWND owner) {
  // One dialog at a time: two would each list the file as they last read it.
  WindowState& w = windowStateOf(owner);
  // IsWindow guards against a handle left from a window that is gone. An open dialog is brought
  // forward, restored first if it is minimized.
  if (HWND open = w.personalDialog; open != nullptr && IsWindow(open)) {
    if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
    SetForegroundWindow(open);
    return;
  }
  // The dialog holds a pointer to this local, which works because the call below is modal and
  // returns only once the dialog has ended.
  DialogState state;
  dialogBoxIn(w.instance, VELMORA_RES_PERSONAL_DIALOG, w.language, owner, personalDialogProc,
              reinterpret_cast<LPARAM>(&state));
}
