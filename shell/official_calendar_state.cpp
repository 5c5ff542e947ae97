/*
 * Keeps one Persian year of the official calendar arranged and the set of shown categories, both
 * in an OfficialState. The year is rebuilt on demand through arrangedYear, while a paint reads
 * what was last arranged and the tray reads the data directly. The categories come from the user's
 * settings; a menu command writes the changed set there and reads it back.
 */
#include "shell/official_calendar_state.h"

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

// Arranges again when the year or the data pointer differs. The reference is to s.year, so the
// next arrangement changes what it shows.
const OfficialYear& arrangedYear(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                                  int32_t persianYear) {
  if (s.year.persianYear != persianYear || s.arrangedData != data) {
    s.year = arrangeOfficialYear(data->official, data->hijri, persianYear);
    s.arrangedData = data;
  }
  return s.year;
}
}  // namespace

void prepareOfficialCalendar(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                             int32_t persianYear) {
  arrangedYear(s, data, persianYear);
}

EventsDialogOfficial eventsDialogOfficial(OfficialState& s,
                                          const std::shared_ptr<const CalendarData>& data,
                                          int32_t persianYear) {
  const OfficialYear& year = arrangedYear(s, data, persianYear);
  return {&data->official, &year, s.shown};
}

EventsDialogOfficial arrangedEventsDialogOfficial(const OfficialState& s) {
  // Before the first arrangement the result is empty.
  if (s.arrangedData == nullptr) return {};
  return {&s.arrangedData->official, &s.year, s.shown};
}

TrayOfficial trayOfficial(const OfficialState& s, const CalendarData& data) {
  return {&data.official, s.shown};
}

void showCategorySettings(WindowState& a) {
  // The mask drops stored bits that belong to no category.
  a.official.shown = readUserSetting(CategoriesValue, AllCategories) & AllCategories;
  for (const CategoryItem& item : CategoryItems) {
    const bool on = categoryShown(a.official.shown, item.category);
    CheckMenuItem(a.menuBar, item.id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }
}

bool toggleCategory(WindowState& a, UINT commandId) {
  for (const CategoryItem& item : CategoryItems) {
    if (item.id != commandId) continue;
    // The exclusive or flips this one category's bit and keeps the others.
    writeUserSetting(CategoriesValue, a.official.shown ^ categoryBit(item.category));
    showCategorySettings(a);
    return true;
  }
  return false;
}
