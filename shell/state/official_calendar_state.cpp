/*
 * Keeps the arranged official year and the shown categories in OfficialState and hands out views
 * of them. arrangedYear rebuilds the year only on a change, so the dialog's computation can
 * arrange it and a paint can then read the same result through a const state. The category choice
 * goes through the user settings: a toggle writes the hidden set, then showCategorySettings reads
 * it back into the state and the menu.
 */
#include "shell/state/official_calendar_state.h"

#include <optional>

#include "occasions/occasion_categories.h"
#include "shell/state/window_state.h"
#include "shell/stores/user_settings.h"

namespace {
// The hidden categories; the shown ones under the old value.
constexpr const wchar_t* HiddenCategoriesValue = L"HiddenOccasionCategories";
constexpr const wchar_t* OldShownCategoriesValue = L"OccasionCategories";
// No DWORD the program stores in either value.
constexpr DWORD NoSetting = 0xFFFFFFFF;

// Tells a value that is absent from a stored 0, which is a valid setting.
std::optional<uint32_t> storedSetting(const wchar_t* name) {
  const DWORD value = readUserSetting(name, NoSetting);
  if (value == NoSetting) return std::nullopt;
  return value;
}

const OfficialYear& arrangedYear(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                                 int32_t persianYear) {
  // Data is compared by pointer, not by content. Holding arrangedData also keeps the old object
  // alive, so new data cannot turn up at the same address and pass for it.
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

EventsDialogOfficial eventsDialogOfficial(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                                          int32_t persianYear) {
  const OfficialYear& year = arrangedYear(s, data, persianYear);
  // The result points into data and s, so a later arrangement changes the year it refers to.
  return {&data->official, &year, s.shown};
}

EventsDialogOfficial arrangedEventsDialogOfficial(const OfficialState& s) {
  // Nothing has been arranged yet, so the result is empty.
  if (s.arrangedData == nullptr) return {};
  return {&s.arrangedData->official, &s.year, s.shown};
}

TrayOfficial trayOfficial(const OfficialState& s, const CalendarData& data) {
  // Points into data, which the caller must keep alive while using the result.
  return {&data.official, s.shown};
}

void showCategorySettings(WindowState& a) {
  a.official.shown =
      shownCategories(storedSetting(HiddenCategoriesValue), storedSetting(OldShownCategoriesValue));
  for (const OccasionCategoryRow& row : OccasionCategoryRows) {
    // Official holidays are always shown; their item stays checked and grey.
    if (row.category == OccasionCategory::Holiday) continue;
    const bool on = categoryShown(a.official.shown, row.category);
    CheckMenuItem(a.menuBar, row.command, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  }
}

bool toggleCategory(WindowState& a, UINT commandId) {
  // Official holidays cannot be hidden: their item is grey.
  const std::optional<OccasionCategory> category = categoryOfCommand(commandId);
  if (!category || *category == OccasionCategory::Holiday) return false;
  // The XOR flips one category: shown bits 0111 with bit 0010 become 0101, stored as the hidden
  // set.
  writeUserSetting(HiddenCategoriesValue, hiddenCategories(a.official.shown ^ categoryBit(*category)));
  // The state is updated only here, from the stored setting, so it and the menu follow what was
  // really saved.
  showCategorySettings(a);
  return true;
}
