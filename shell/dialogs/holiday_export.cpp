#include "shell/dialogs/holiday_export.h"

#include <windows.h>
#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "calendar/hijri_prediction.h"
#include "export/holiday_calendar.h"
#include "files/file_system.h"
#include "occasions/personal_occasions.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/stores/calendar_data_store.h"
#include "shell/stores/hijri_corrections_store.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "shell/state/window_state.h"
#include "shell/stores/personal_store.h"
#include "shell/state/text_language.h"
#include "shell/rules/added_texts.h"
#include "shell/platform/system_library.h"

namespace {
void tell(const WindowState& w, const std::u16string& message) {
  messageBoxIn(w.window, w.language, translateMessage(w.language, message), ui::ExportHolidaysTitle,
               MB_OK | MB_ICONWARNING);
}

// A holidays file is often shared, so the user's own occasions (birthdays,
// anniversaries) go in only when asked for; "No" is the default button.
bool userWantsOwnOccasions(const WindowState& w) {
  if (!personalOccasionsPossible(w.data.value())) return false;
  return messageBoxIn(w.window, w.language, ui::IncludeOwnOccasions.in(w.language), ui::ExportHolidaysTitle,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// When the personal file was last written, in seconds since 1970; 0 when unknown.
int64_t personalFileRevisedAt() { return fileModifiedSeconds(u16(personalFilePathOnDisk())); }
}  // namespace

namespace {
// The days of the export: the shown Persian year (the first answer, as
// before) or the next 12 months from today; nothing when cancelled.
struct ExportDays {
  DayRange days;
  std::optional<int32_t> persianYear;  // when the days are that whole year
};

std::u16string persianDateText(JulianDay day, bool persianDigits) {
  return persianDateNumeric(jdToJalali(day), persianDigits);
}

std::optional<ExportDays> chosenDays(const WindowState& w) {
  const int32_t year = jdToJalali(gregorianToJd(w.viewDate)).year;
  const DayRange next = twelveMonthsFrom(gregorianToJd(localToday()));
  const bool persian = persianTexts();
  const std::u16string question =
      textIn(texts::ExportWhichDays, persian,
             {persian ? toPersianDigits(year) : itow(year), isolated(persianDateText(next.first, persian)),
              isolated(persianDateText(next.last, persian))});
  const int answer = MessageBoxW(w.window, wide(question).c_str(), shownText(texts::ExportTitle).c_str(),
                                 MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1 | messageBoxReading());
  if (answer == IDYES) return ExportDays{{jalaliToJd(year, 1, 1), jalaliToJd(year + 1, 1, 1) - 1}, year};
  if (answer == IDNO) return ExportDays{next, std::nullopt};
  return std::nullopt;
}

// "holidays-1405.ics", or "holidays-1405-10-01-1406-09-30.ics" for other days.
std::wstring fileNameOf(const ExportDays& e) {
  if (e.persianYear) return L"holidays-" + wide(itow(*e.persianYear)) + L".ics";
  std::u16string name = u"holidays-" + persianDateText(e.days.first, false) + u"-" +
                        persianDateText(e.days.last, false) + u".ics";
  for (char16_t& c : name) {
    if (c == u'/') c = u'-';
  }
  return wide(name);
}

// The user's Documents folder: an export never lands in the program's
// folder (the working folder), where it kept the uninstaller from removing it.
std::wstring documentsFolder() {
  PWSTR path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}
}  // namespace

void exportHolidays(const WindowState& w) {
  const std::optional<ExportDays> chosen = chosenDays(w);
  if (!chosen) return;
  if (chosen->persianYear && !persianYearInHijriRange(w.data.value().hijri.limits, *chosen->persianYear)) {
    tell(w, u"The year " + itow(*chosen->persianYear) +
                u" lies outside the Hijri table, so its lunar holidays are unknown.");
    return;
  }
  if (!chosen->persianYear && !daysInHijriRange(w.data.value().hijri.limits, chosen->days)) {
    const bool persian = persianTexts();
    tell(w, textIn(texts::ExportOutsideTable, persian,
                   {isolated(persianDateText(chosen->days.first, persian)),
                    isolated(persianDateText(chosen->days.last, persian))}));
    return;
  }
  const std::wstring name = fileNameOf(*chosen);
  const std::wstring folder = documentsFolder();
  wchar_t file[MAX_PATH] = {};
  name.copy(file, MAX_PATH - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = w.window;
  const std::wstring filter = fileFilterIn(w.language, ui::ICalendarFiles, L"*.ics");
  const std::wstring title = wide(ui::ExportHolidaysTitle.in(w.language));
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrDefExt = L"ics";
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  ExportSources sources;
  sources.withPersonal = userWantsOwnOccasions(w);
  if (sources.withPersonal) sources.personalRevisedAt = personalFileRevisedAt();
  // A month the user set, or data installed from a package, raises the
  // SEQUENCE of what it places.
  // So does a change between the shipped data and the package, either way:
  // the SEQUENCE never falls back.
  sources.occasionsRevisedAt = std::max(w.data.installedAt(), calendarDataChoiceChangedAt());
  const std::shared_ptr<const CalendarData> data = w.data.held();
  for (const HijriSetMonth& m : data->hijri.setMonths) {
    sources.hijriRevisions.push_back({m.from, m.to, m.setAt});
  }
  for (const HijriRevision& r : removalRevisions(storedHijriRemovals(), data->hijri)) {
    sources.hijriRevisions.push_back(r);
  }
  const auto saveFileDialog =
      systemFunction<decltype(&GetSaveFileNameW)>(loadSystemLibrary(L"comdlg32.dll"), "GetSaveFileNameW");
  if (saveFileDialog == nullptr || !saveFileDialog(&dialog)) return;
  const int32_t firstYear = jdToJalali(chosen->days.first).year;
  // Made now: its DTSTAMP says so.
  const int64_t madeAt = static_cast<int64_t>(std::time(nullptr));
  const std::string text = chosen->persianYear
                               ? icalendarText(firstYear, yearEvents(*data, firstYear, sources), {}, madeAt)
                               : icalendarText(firstYear, rangeEvents(*data, chosen->days, sources),
                                               rangeCalendarName(HolidaysName, chosen->days), madeAt);
  const std::u16string problem = writeFileSafely(file, text, false);
  if (!problem.empty()) tell(w, problem);
}
