// The categories of Iran's official calendar, one row each: the command of
// its item under Option > Occasions Shown, its English menu text, its
// Persian name (the export's CATEGORIES, the help page) and its word in
// official-occasions.txt. The dispatch, the export, the reader and the
// resource check (tools/resources/check_resources.py) all read this table.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "occasions/official_calendar.h"
#include "resources/resource_ids.h"

struct OccasionCategoryRow {
  OccasionCategory category;
  uint32_t command;
  std::u16string_view english;
  std::u16string_view persian;
  std::u16string_view fileWord;
};

inline constexpr std::array<OccasionCategoryRow, OccasionCategoryCount> OccasionCategoryRows = {{
    {OccasionCategory::Holiday, IDM_SHOW_HOLIDAYS, u"Official Holidays", u"تعطیل رسمی", u"holiday"},
    {OccasionCategory::National, IDM_SHOW_NATIONAL, u"National", u"ملی", u"national"},
    {OccasionCategory::Religious, IDM_SHOW_RELIGIOUS, u"Religious", u"مذهبی", u"religious"},
    {OccasionCategory::International, IDM_SHOW_INTERNATIONAL, u"International", u"بین‌المللی",
     u"international"},
    {OccasionCategory::Ancient, IDM_SHOW_ANCIENT, u"Ancient Festivals", u"جشن باستانی", u"ancient"},
}};

// A row per category in the enum's order, and the commands in that order
// one after another, so a row is found by its category or its command.
constexpr bool categoryRowsInOrder() {
  for (size_t i = 0; i < OccasionCategoryRows.size(); ++i) {
    const OccasionCategoryRow& row = OccasionCategoryRows[i];
    if (static_cast<size_t>(row.category) != i) return false;
    if (row.command != OccasionCategoryRows[0].command + i) return false;
  }
  return true;
}
static_assert(categoryRowsInOrder(), "one row per category, in the enum's order, with consecutive commands");

constexpr const OccasionCategoryRow& categoryRow(OccasionCategory category) {
  return OccasionCategoryRows[static_cast<size_t>(category)];
}
// The row of a command of Occasions Shown; nothing for another command.
constexpr std::optional<OccasionCategory> categoryOfCommand(uint32_t command) {
  const uint32_t first = OccasionCategoryRows.front().command;
  if (command < first || command - first >= OccasionCategoryRows.size()) return std::nullopt;
  return OccasionCategoryRows[command - first].category;
}

// The categories the setting knew when it stored the shown ones (the old
// value OccasionCategories); it now stores the hidden ones, so that a
// category added later is shown to a user who hid another.
inline constexpr CategorySet CategoriesOfTheShownSetting = 0x1F;
// The shown categories from the stored hidden ones, or else from the old
// stored shown ones; all when neither is stored.
constexpr CategorySet shownCategories(std::optional<uint32_t> hidden, std::optional<uint32_t> oldShown) {
  if (hidden) return AllCategories & ~*hidden;
  if (oldShown) return AllCategories & ~(CategoriesOfTheShownSetting & ~*oldShown);
  return AllCategories;
}
// What the setting stores for the shown categories.
constexpr uint32_t hiddenCategories(CategorySet shown) { return AllCategories & ~shown; }
