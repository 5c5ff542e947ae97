#include "shell/holiday_export.h"

#include <windows.h>
#include <commdlg.h>

#include <memory>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "calendar/hijri_prediction.h"
#include "events/holiday_calendar.h"
#include "occasions/personal_occasions.h"
#include "shell/calendar_data_owner.h"
#include "shell/localized_resources.h"
#include "shell/rules/message_translation.h"
#include "shell/rules/ui_texts.h"
#include "shell/window_state.h"
#include "shell/personal_store.h"

namespace {
constexpr int64_t FileTimeTicksPerSecond = 10000000;
constexpr int64_t FileTimeSecondsTo1970 = 11644473600;  // 1601 to 1970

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
int64_t personalFileRevisedAt() {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(personalFilePathOnDisk().c_str(), GetFileExInfoStandard, &data)) return 0;
  const int64_t ticks = (static_cast<int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                        data.ftLastWriteTime.dwLowDateTime;
  return ticks / FileTimeTicksPerSecond - FileTimeSecondsTo1970;
}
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
  sources.occasionsRevisedAt = w.data.installedAt();
  const std::shared_ptr<const CalendarData> data = w.data.held();
  for (const HijriSetMonth& m : data->hijri.setMonths) {
    sources.hijriRevisions.push_back({m.from, m.to, m.setAt});
  }
  if (!GetSaveFileNameW(&dialog)) return;
  const std::string text = icalendarText(year, yearEvents(*data, year, sources));
  const std::u16string problem = writeFileSafely(file, text, false);
  if (!problem.empty()) tell(w, problem);
}
