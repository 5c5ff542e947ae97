#include "shell/holiday_export.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "calendar/hijri_prediction.h"
#include "export/holiday_calendar.h"
#include "files/file_system.h"
#include "occasions/personal_occasions.h"
#include "shell/calendar_data_owner.h"
#include "shell/calendar_data_store.h"
#include "shell/hijri_corrections_store.h"
#include "shell/localized_resources.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "shell/window_state.h"
#include "shell/personal_store.h"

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

void exportHolidays(const WindowState& w) {
  const int32_t year = jdToJalali(gregorianToJd(w.viewDate)).year;
  if (!persianYearInHijriRange(w.data.value().hijri.limits, year)) {
    tell(w, u"The year " + itow(year) + u" lies outside the Hijri table, so its lunar holidays are unknown.");
    return;
  }
  std::wstring name = L"holidays-" + wide(itow(year)) + L".ics";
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
  if (!GetSaveFileNameW(&dialog)) return;
  // Made now: its DTSTAMP says so.
  const std::string text =
      icalendarText(year, yearEvents(*data, year, sources), {}, static_cast<int64_t>(std::time(nullptr)));
  const std::u16string problem = writeFileSafely(file, text, false);
  if (!problem.empty()) tell(w, problem);
}
