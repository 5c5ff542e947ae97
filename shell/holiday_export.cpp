#include "shell/holiday_export.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/holiday_calendar.h"
#include "shell/window_state.h"
#include "shell/personal_store.h"

namespace {
void tell(const WindowState& w, const std::u16string& message) {
  MessageBoxW(w.window, wide(message).c_str(), L"Export Holidays", MB_OK | MB_ICONWARNING);
}
}  // namespace

void exportHolidays(const WindowState& w) {
  const int32_t year = jdToJalali(gregorianToJd(w.viewDate)).year;
  if (!persianYearInHijriRange(year)) {
    tell(w, u"The year " + itow(year) + u" lies outside the Hijri table, so its lunar holidays are unknown.");
    return;
  }
  std::wstring name = L"holidays-" + std::to_wstring(year) + L".ics";
  wchar_t file[MAX_PATH] = {};
  name.copy(file, MAX_PATH - 1);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = w.window;
  dialog.lpstrFilter = L"iCalendar (*.ics)\0*.ics\0All files (*.*)\0*.*\0";
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = L"ics";
  dialog.lpstrTitle = L"Export Holidays";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) return;
  const std::string text = icalendarText(year, yearEvents(year, true));
  const std::u16string problem = writeFileSafely(file, text, false);
  if (!problem.empty()) tell(w, problem);
}
