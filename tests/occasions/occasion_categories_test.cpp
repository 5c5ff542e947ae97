// The table of the official calendar's categories: the words of
// official-occasions.txt, the menu's commands, and the stored setting of
// the hidden categories, old form included.
#include "text/utf8.h"
#include "occasions/occasion_categories.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/numerals_and_names.h"
#include "occasions/official_occasions.h"

namespace {

std::u16string upper(std::u16string_view word) {
  std::u16string out(word);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

// Each category's word in the file gives that category, in any case.
TEST(OccasionCategories, EachFileWordReadsAsItsCategory) {
  for (const OccasionCategoryRow& row : OccasionCategoryRows) {
    for (const std::u16string& word : {std::u16string(row.fileWord), upper(row.fileWord)}) {
      const OfficialCalendar c = parseOfficialCalendar(u"persian | 1/5 | " + word + u" | - | title\n");
      ASSERT_EQ(c.occasions.size(), 1u) << toUtf8(word);
      EXPECT_EQ(c.occasions[0].category, row.category) << toUtf8(word);
    }
  }
}

TEST(OccasionCategories, CommandsOfTheMenuAndNoOther) {
  for (const OccasionCategoryRow& row : OccasionCategoryRows) {
    EXPECT_EQ(categoryOfCommand(row.command), row.category) << row.command;
  }
  EXPECT_EQ(categoryOfCommand(IDM_SHOW_HOLIDAYS - 1), std::nullopt);
  EXPECT_EQ(categoryOfCommand(IDM_SHOW_ANCIENT + 1), std::nullopt);
  EXPECT_EQ(categoryOfCommand(0), std::nullopt);
}

constexpr CategorySet bit(OccasionCategory c) { return categoryBit(c); }

TEST(OccasionCategories, TheSettingOfTheShownCategories) {
  constexpr CategorySet religious = bit(OccasionCategory::Religious);
  constexpr CategorySet ancient = bit(OccasionCategory::Ancient);
  struct Case {
    std::optional<uint32_t> hidden, oldShown;
    CategorySet shown;
    const char* what;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, AllCategories, "nothing stored: all shown"},
      {religious, std::nullopt, AllCategories & ~religious, "the hidden ones"},
      {0, std::nullopt, AllCategories, "none hidden"},
      {std::nullopt, AllCategories & ~religious, AllCategories & ~religious, "the old form: the shown ones"},
      {std::nullopt, 0, 0, "the old form with every category off"},
      {ancient, AllCategories & ~religious, AllCategories & ~ancient, "the hidden ones over the old form"},
      // Bits of no category, and a category the old form did not know, are
      // neither hidden nor shown by accident.
      {0xFFFFFFE0u | religious, std::nullopt, AllCategories & ~religious, "unknown hidden bits"},
      {std::nullopt, 0xFFFFFFE0u, 0, "unknown shown bits of the old form"},
  };
  for (const Case& c : cases) EXPECT_EQ(shownCategories(c.hidden, c.oldShown), c.shown) << c.what;
}

TEST(OccasionCategories, WhatIsStoredReadsBackAsShown) {
  for (CategorySet shown = 0; shown <= AllCategories; ++shown) {
    EXPECT_EQ(shownCategories(hiddenCategories(shown), std::nullopt), shown) << shown;
  }
}

}  // namespace
