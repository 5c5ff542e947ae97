#include "shell/dialogs/hijri_month_dialog.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "resources/resource_ids.h"
#include "shell/state/window_state.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/downloads/calendar_data_update.h"
#include "shell/stores/hijri_corrections_store.h"
#include "shell/rules/month_start_text.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"

namespace {

struct ListedMonth {
  int32_t year;
  int32_t month;
};
// What the open dialog lists, in the order of its controls: kept by the
// caller of the modal dialog for its life, found through DWLP_USER.
struct Listed {
  // The months offered: the Hijri years before, of and after the shown day
  // that the table covers.
  std::vector<ListedMonth> offered;
  std::vector<HijriMonthCorrection> corrections;
};

Listed& listedOf(HWND dialog) { return *reinterpret_cast<Listed*>(GetWindowLongPtrW(dialog, DWLP_USER)); }
constexpr int32_t YearsAround = 1;
constexpr int DateUnits = 32;

std::u16string monthLabel(int32_t year, int32_t month) { return hijriDateInWords({year, month, 1}); }

// In a line of English the Persian month name is a run of its own, so the
// line keeps its order in either direction (shell/rules/month_start_text.h).
std::u16string monthInLine(UiLanguage language, int32_t year, int32_t month) {
  const std::u16string label = monthLabel(year, month);
  return language == UiLanguage::Persian ? label : isolatedRightToLeft(label);
}

// The date as the edit field takes it.
std::wstring dayText(JulianDay jd) { return wide(gregorianDateText(jdToGregorian(jd))); }

// The date in a label; in Persian "۲۰۲۶/۱۲/۱۱", in Persian digits with the
// slashes of Persian dates, isolated (a slash keeps the numbers in their
// order where a renderer reads the digits as Arabic ones, as Wine does).
std::u16string shownDay(UiLanguage language, JulianDay jd) {
  std::u16string date = gregorianDateText(jdToGregorian(jd));
  if (language != UiLanguage::Persian) return isolatedLeftToRight(date);
  for (char16_t& c : date) {
    if (c == u'-') c = u'/';
  }
  return latinRun(language, persianDigits(date));
}

const HijriSetMonth* setMonthOf(const CalendarData& data, int32_t year, int32_t month) {
  for (const HijriSetMonth& m : data.hijri.setMonths) {
    if (m.year == year && m.month == month) return &m;
  }
  return nullptr;
}

// A message of the dialog or of the code beneath, in the window's language.
void setMessage(HWND dialog, const std::u16string& text) {
  const UiLanguage language = windowStateOf(dialog).language;
  SetDlgItemTextW(dialog, IDC_HM_MESSAGE,
                  wide(shownRightToLeft(language, translateMessage(language, text))).c_str());
}

bool chosenMonth(HWND dialog, ListedMonth& m) {
  const LRESULT i = SendDlgItemMessageW(dialog, IDC_HM_MONTH, CB_GETCURSEL, 0, 0);
  const std::vector<ListedMonth>& offered = listedOf(dialog).offered;
  if (i < 0 || static_cast<size_t>(i) >= offered.size()) return false;
  m = offered[static_cast<size_t>(i)];
  return true;
}

// What the chosen month's first day is now and where it comes from.
void showChosen(const WindowState& w, HWND dialog) {
  ListedMonth m{};
  if (!chosenMonth(dialog, m)) return;
  const CalendarData& data = w.data.value();
  const JulianDay first = hijriToJd(data.hijri, m.year, m.month, 1);
  const UiLanguage language = w.language;
  std::u16string text =
      say(language, ui::MonthStartsOn, {monthInLine(language, m.year, m.month), shownDay(language, first)});
  if (const HijriSetMonth* set = setMonthOf(data, m.year, m.month)) {
    text = say(language, ui::SetByYouTableSays, {text, shownDay(language, set->tableFirstDay)});
  } else if (isPredictedHijriDay(data.hijri, first)) {
    text = say(language, ui::PredictedMayMove, {text});
  } else {
    text = say(language, ui::OnTheRecord, {text});
  }
  SetDlgItemTextW(dialog, IDC_HM_TABLE, wide(shownRightToLeft(language, text)).c_str());
  SetDlgItemTextW(dialog, IDC_HM_DATE, dayText(first).c_str());
}

std::wstring correctionRow(UiLanguage language, const CalendarData& data, const HijriMonthCorrection& c) {
  std::u16string row = say(language, ui::CorrectionRow,
                           {monthInLine(language, c.year, c.month), shownDay(language, c.firstDay)});
  if (const HijriSetMonth* set = setMonthOf(data, c.year, c.month)) {
    row = set->tableFirstDay == c.firstDay
              ? say(language, ui::DataNowAgrees, {row})
              : say(language, ui::DataSays, {row, shownDay(language, set->tableFirstDay)});
  } else {
    row = say(language, ui::NotInForce, {row});
  }
  return wide(shownRightToLeft(language, row));
}

void reloadCorrections(const WindowState& w, HWND dialog) {
  std::vector<HijriMonthCorrection>& listedCorrections = listedOf(dialog).corrections;
  listedCorrections = storedHijriCorrections();
  HWND list = GetDlgItem(dialog, IDC_HM_LIST);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  for (const HijriMonthCorrection& c : listedCorrections) {
    const std::wstring row = correctionRow(w.language, w.data.value(), c);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  }
  const CorrectedHijriTable& inForce = w.data.value().hijriCorrections;
  if (!inForce.ok) {
    setMessage(dialog, u"Your corrections do not fit the calendar data in use, so none is in force: " +
                           inForce.problem + u" Change or remove them.");
  }
}

// True when saved.
bool save(WindowState& w, HWND dialog, const std::vector<HijriMonthCorrection>& corrections,
          const std::u16string& done) {
  // Checked against the data in use before anything is written.
  const CorrectedHijriTable trial = w.data.measureHijriCorrections(corrections);
  const std::u16string problem =
      trial.ok ? writeHijriCorrections(corrections) : trial.problem + u" Nothing was saved.";
  if (problem.empty()) w.data.rebuild();
  reloadCorrections(w, dialog);
  showChosen(w, dialog);
  if (!problem.empty()) {
    setMessage(dialog, problem);
    return false;
  }
  setMessage(dialog, done);
  showNewCalendarData(w);
  return true;
}

// The message of the correction-in-force state alone, when there is one: a
// refusal or a saved message of another month goes when a month is chosen.
void showStandingMessage(const WindowState& w, HWND dialog) {
  const CorrectedHijriTable& inForce = w.data.value().hijriCorrections;
  setMessage(dialog, inForce.ok
                         ? std::u16string()
                         : u"Your corrections do not fit the calendar data in use, so none is in force: " +
                               inForce.problem + u" Change or remove them.");
}

// Sets the chosen month to start on first; back on the table's own day the
// correction is removed instead.
void setFirstDay(WindowState& w, HWND dialog, JulianDay first) {
  ListedMonth m{};
  if (!chosenMonth(dialog, m)) return;
  // Held: saving builds the value again while set points into this one.
  const std::shared_ptr<const CalendarData> held = w.data.held();
  const JulianDay shownFirst = hijriToJd(held->hijri, m.year, m.month, 1);
  const HijriSetMonth* set = setMonthOf(*held, m.year, m.month);
  const JulianDay table = set != nullptr ? set->tableFirstDay : shownFirst;
  const std::vector<HijriMonthCorrection> stored = storedHijriCorrections();
  if (first == table) {
    save(w, dialog, withoutCorrection(stored, m.year, m.month), u"Back to the calendar data's day.");
    return;
  }
  const HijriMonthCorrection c{m.year, m.month, first, static_cast<int64_t>(std::time(nullptr))};
  if (!save(w, dialog, withCorrection(stored, c), u"Saved.")) return;
  const CalendarDate before =
      m.month == 1 ? CalendarDate{m.year - 1, 12, 1} : CalendarDate{m.year, m.month - 1, 1};
  const int32_t days = hijriMonthTable(w.data.value().hijri, before.year)[before.month];
  setMessage(dialog, correctionSavedText(before, first > shownFirst, days));
}

bool parseTypedDay(HWND dialog, JulianDay& jd) {
  wchar_t text[DateUnits] = {};
  GetDlgItemTextW(dialog, IDC_HM_DATE, text, DateUnits);
  const std::optional<JulianDay> typed =
      parseGregorianDateText(std::u16string_view(reinterpret_cast<const char16_t*>(text)));
  if (!typed) return false;
  jd = *typed;
  return true;
}

void onInit(const WindowState& w, HWND dialog) {
  const HijriMonths& hijri = w.data.value().hijri;
  const CalendarDate shown = jdToHijri(hijri, gregorianToJd(w.viewDate));
  const HijriLimits limits = hijri.limits;
  std::vector<ListedMonth>& offered = listedOf(dialog).offered;
  offered.clear();
  HWND months = GetDlgItem(dialog, IDC_HM_MONTH);
  int chosen = 0;
  for (int32_t y = shown.year - YearsAround; y <= shown.year + YearsAround; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      const JulianDay first = hijriToJd(hijri, y, m, 1);
      if (first < limits.minJulianday || first > limits.maxJulianday) continue;
      if (y == shown.year && m == shown.month) chosen = static_cast<int>(offered.size());
      offered.push_back({y, m});
      const std::wstring label = wide(shownRightToLeft(w.language, monthLabel(y, m)));
      SendMessageW(months, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    }
  }
  SendMessageW(months, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  SendDlgItemMessageW(dialog, IDC_HM_DATE, EM_LIMITTEXT, DateUnits - 1, 0);
  reloadCorrections(w, dialog);
  showChosen(w, dialog);
}

INT_PTR onCommand(WindowState& w, HWND dialog, WPARAM wParam) {
  ListedMonth m{};
  switch (LOWORD(wParam)) {
    case IDC_HM_MONTH:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        showStandingMessage(w, dialog);
        showChosen(w, dialog);
      }
      return TRUE;
    case IDC_HM_EARLIER:
    case IDC_HM_LATER:
      if (chosenMonth(dialog, m)) {
        const JulianDay first = hijriToJd(w.data.value().hijri, m.year, m.month, 1);
        setFirstDay(w, dialog, first + (LOWORD(wParam) == IDC_HM_LATER ? 1 : -1));
      }
      return TRUE;
    case IDC_HM_SET: {
      JulianDay jd = 0;
      if (!parseTypedDay(dialog, jd)) {
        setMessage(dialog, u"Type the first day as a Gregorian date, e.g. 2027-05-17.");
      } else {
        setFirstDay(w, dialog, jd);
      }
      return TRUE;
    }
    case IDC_HM_REMOVE: {
      const LRESULT i = SendDlgItemMessageW(dialog, IDC_HM_LIST, LB_GETCURSEL, 0, 0);
      const std::vector<HijriMonthCorrection>& listedCorrections = listedOf(dialog).corrections;
      if (i < 0 || static_cast<size_t>(i) >= listedCorrections.size()) {
        setMessage(dialog, u"Choose a correction in the list first.");
        return TRUE;
      }
      const HijriMonthCorrection& c = listedCorrections[static_cast<size_t>(i)];
      save(w, dialog, withoutCorrection(storedHijriCorrections(), c.year, c.month), u"Removed.");
      return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK hijriMonthDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      onInit(windowStateOf(dialog), dialog);
      return TRUE;
    case WM_COMMAND:
      // A control's notice before WM_INITDIALOG finds nothing listed yet.
      if (GetWindowLongPtrW(dialog, DWLP_USER) == 0) return FALSE;
      return onCommand(windowStateOf(dialog), dialog, wParam);
    case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
  }
  return FALSE;
}

}  // namespace

void openHijriMonthDialog(const WindowState& w) {
  Listed listed;
  dialogBoxIn(w.instance, VELMORA_RES_HIJRI_MONTH_DIALOG, w.language, w.window, hijriMonthDialogProc,
              reinterpret_cast<LPARAM>(&listed));
}
