#include "shell/rules/added_texts.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

#include "calendar/numerals_and_names.h"

namespace {

TEST(AddedTexts, PartsGoInTheirPlacesInEitherLanguage) {
  const TextPair pair{u"%2 before %1, 100%", u"%1 و %2"};
  struct Case {
    bool persian;
    std::u16string expected;
  } cases[] = {{false, u"b before a, 100%"}, {true, u"a و b"}};
  for (const Case& c : cases) EXPECT_EQ(textIn(pair, c.persian, {u"a", u"b"}), c.expected);
  // A part that is not given, and a mark without a number, stay as they are.
  EXPECT_EQ(textIn({u"%1 %3 %x %", u""}, false, {u"a"}), u"a %3 %x %");
}

// Each text names the same parts in both languages, so a caller's parts fit either.
TEST(AddedTexts, BothLanguagesNameTheSameParts) {
  for (const TextPair& pair :
       {texts::ComingDaysItem, texts::ComingDaysTitle, texts::ComingDaysNone, texts::RepeatLabel,
        texts::RepeatYearly, texts::RepeatMonthly, texts::RepeatOnce, texts::RowMonthly, texts::RowOnce,
        texts::LeadLabel, texts::RowLead, texts::ExportTitle, texts::ExportWhichDays,
        texts::ExportOutsideTable}) {
    EXPECT_FALSE(pair.english.empty());
    EXPECT_FALSE(pair.persian.empty());
    for (char16_t n = u'1'; n <= u'9'; ++n) {
      const std::u16string mark{u'%', n};
      EXPECT_EQ(pair.english.find(mark) != std::u16string_view::npos,
                pair.persian.find(mark) != std::u16string_view::npos)
          << toUtf8(pair.english) << " " << static_cast<char>(n);
    }
  }
}

}  // namespace
