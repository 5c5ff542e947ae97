#include "shell/official_calendar_state.h"

#include "occasions/official_file.h"
#include "reader/program_directory.h"
#include "resources/resource_ids.h"
#include "reader/profile_file.h"
#include "shell/calendar_data_owner.h"
#include "shell/window_state.h"
#include "shell/user_settings.h"

namespace {
constexpr const wchar_t* CategoriesValue = L"OccasionCategories";

struct CategoryItem {
  UINT id;
  OccasionCategory category;
};
constexpr CategoryItem CategoryItems[] = {
    {IDM_SHOW_NATIONAL, OccasionCategory::National},
    {IDM_SHOW_RELIGIOUS, OccasionCategory::Religious},
    {IDM_SHOW_INTERNATIONAL, OccasionCategory::International},
    {IDM_SHOW_ANCIENT, OccasionCategory::Ancient},
};

// The file read again when it is not the one read last; a missing or
// unreadable file shows no official occasions.
const OfficialCalendar& currentCalendar(OfficialState& s) {
  if (s.checked) return *s.calendar;
  s.checked = true;
  const std::u16string path = programDirectory() + std::u16string(OfficialFileName);
  const DataFileFacts facts = dataFileFacts(path);
  const bool present = facts.present;
  const uintmax_t size = present ? static_cast<uintmax_t>(facts.size) : 0;
  const int64_t modified = facts.modified;
  if (s.calendar != nullptr && present == s.present && size == s.size && modified == s.modified) {
    return *s.calendar;
  }
  s.present = present;
  s.size = size;
  s.modified = modified;
  s.calendar = std::make_shared<const OfficialCalendar>(
      present ? loadOfficialCalendar(path).value_or(OfficialCalendar{}) : OfficialCalendar{});
  return *s.calendar;
}

const OfficialYear& arrangedYear(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                                  int32_t persianYear) {
  currentCalendar(s);
  if (s.year.persianYear != persianYear || s.arrangedCalendar != s.calendar || s.arrangedData != data) {
    s.year = arrangeOfficialYear(*s.calendar, data->hijri, persianYear);
    s.arrangedCalendar = s.calendar;
    s.arrangedData = data;
  }
  return s.year;
}
}  // namespace

void refreshOfficialCalendar(OfficialState& s) { s.checked = false; }

void prepareOfficialCalendar(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                             int32_t persianYear) {
  arrangedYear(s, data, persianYear);
}

EventsDialogOfficial eventsDialogOfficial(OfficialState& s,
                                          const std::shared_ptr<const CalendarData>& data,
                                          int32_t persianYear) {
  const OfficialYear& year = arrangedYear(s, data, persianYear);
  return {s.calendar.get(), &year, s.shown};
}

EventsDialogOfficial arrangedEventsDialogOfficial(const OfficialState& s) {
  if (s.arrangedCalendar == nullptr) return {};
  return {s.arrangedCalendar.get(), &s.year, s.shown};
}

TrayOfficial trayOfficial(OfficialState& s) { return {&currentCalendar(s), s.shown}; }

void showCategorySettings(WindowState& a) {
  a.official.shown = readUserSetting(CategoriesValue, AllCategories) & AllCategories;
  for (const CategoryItem& item : CategoryItems) {
    const bool on = categoryShown(a.official.shown, item.category);
    CheckMenuItem(a.menuBar, item.id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }
}

bool toggleCategory(WindowState& a, UINT commandId) {
  for (const CategoryItem& item : CategoryItems) {
    if (item.id != commandId) continue;
    writeUserSetting(CategoriesValue, a.official.shown ^ categoryBit(item.category));
    showCategorySettings(a);
    return true;
  }
  return false;
}
