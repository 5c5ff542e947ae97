#include "shell/official_calendar_state.h"

#include "calendar/data_files.h"
#include "calendar/profile_file.h"
#include "calendar/program_directory.h"
#include "events/lookups/official_file.h"
#include "resources/resource_ids.h"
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
const OfficialCalendar& currentCalendar() {
  OfficialState& s = app().official;
  if (s.checked) return s.calendar;
  s.checked = true;
  const std::u16string path = programDirectory() + std::u16string(OfficialFileName);
  const DataFileFacts facts = dataFileFacts(path);
  const bool present = facts.present;
  const uintmax_t size = present ? static_cast<uintmax_t>(facts.size) : 0;
  const int64_t modified = facts.modified;
  if (present == s.present && size == s.size && modified == s.modified && s.loads > 0) {
    return s.calendar;
  }
  s.present = present;
  s.size = size;
  s.modified = modified;
  s.calendar = present ? loadOfficialCalendar(path).value_or(OfficialCalendar{})
                       : OfficialCalendar{};
  ++s.loads;
  return s.calendar;
}

const OfficialYear& arrangedYear(int32_t persianYear) {
  OfficialState& s = app().official;
  const OfficialCalendar& calendar = currentCalendar();
  if (!s.arranged || s.year.persianYear != persianYear || s.arrangedLoads != s.loads ||
      s.arrangedRevision != dataFileRevision()) {
    s.year = arrangeOfficialYear(calendar, persianYear);
    s.arranged = true;
    s.arrangedLoads = s.loads;
    s.arrangedRevision = dataFileRevision();
  }
  return s.year;
}
}  // namespace

void refreshOfficialCalendar() { app().official.checked = false; }

void prepareOfficialCalendar(int32_t persianYear) { arrangedYear(persianYear); }

EventsDialogOfficial eventsDialogOfficial(int32_t persianYear) {
  const OfficialYear& year = arrangedYear(persianYear);
  return {&app().official.calendar, &year, app().official.shown};
}

TrayOfficial trayOfficial() { return {&currentCalendar(), app().official.shown}; }

void showCategorySettings() {
  WindowState& a = app();
  a.official.shown = readUserSetting(CategoriesValue, AllCategories) & AllCategories;
  for (const CategoryItem& item : CategoryItems) {
    const bool on = categoryShown(a.official.shown, item.category);
    CheckMenuItem(a.menuBar, item.id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }
}

bool toggleCategory(UINT commandId) {
  for (const CategoryItem& item : CategoryItems) {
    if (item.id != commandId) continue;
    WindowState& a = app();
    writeUserSetting(CategoriesValue, a.official.shown ^ categoryBit(item.category));
    showCategorySettings();
    return true;
  }
  return false;
}
