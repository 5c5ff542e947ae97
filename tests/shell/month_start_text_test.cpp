#include "shell/rules/month_start_text.h"

#include <gtest/gtest.h>

#include "calendar/date_formats.h"
#include "calendar/numerals_and_names.h"

namespace {

// Every strong right-to-left letter and Persian digit of the line lies
// inside a right-to-left isolate, and (latinDigitsToo) every Latin date
// inside a left-to-right one, so neither direction of the dialog reorders
// the runs.
bool runsIsolated(const std::u16string& text, bool latinDigitsToo) {
  std::u16string open;  // the isolates not yet closed
  for (char16_t c : text) {
    if (c == RightToLeftIsolate || c == LeftToRightIsolate) {
      open.push_back(c);
    } else if (c == PopIsolate) {
      if (open.empty()) return false;
      open.pop_back();
    } else if (c >= 0x0600 && c <= 0x06FF && (open.empty() || open.back() != RightToLeftIsolate)) {
      return false;
    } else if (latinDigitsToo && c >= u'0' && c <= u'9' &&
               (open.empty() || open.back() != LeftToRightIsolate)) {
      return false;  // a Latin date outside its isolate
    }
  }
  return open.empty();
}

TEST(MonthStartText, TheMonthAndItsDayKeepTheirOrder) {
  const std::u16string line = monthStartLine({1448, 10, 1}, {2027, 3, 10}, u": on the record");
  EXPECT_TRUE(runsIsolated(line, true));
  const std::u16string month = isolatedRightToLeft(hijriDateInWords({1448, 10, 1}));
  const std::u16string day = isolatedLeftToRight(u"2027-03-10");
  EXPECT_EQ(line, month + u" is " + day + u": on the record");
}

TEST(MonthStartText, TheSavedMessageNamesTheMonthThatChanged) {
  const struct {
    CalendarDate before;
    bool longer;
    int32_t days;
    const char16_t* how;
  } cases[] = {
      {{1447, 11, 1}, true, 30, u"a day longer (30 days)"},
      {{1447, 12, 1}, false, 29, u"a day shorter (29 days)"},
      {{1447, 1, 1}, true, 30, u"a day longer (30 days)"},
  };
  for (const auto& c : cases) {
    const std::u16string text = correctionSavedText(c.before, c.longer, c.days);
    EXPECT_TRUE(runsIsolated(text, false));  // "(30 days)" is of the English text
    EXPECT_NE(text.find(monthName(HijriMonthNames, c.before.month)), std::u16string::npos);
    EXPECT_NE(text.find(toPersianDigits(c.before.year)), std::u16string::npos);
    EXPECT_NE(text.find(c.how), std::u16string::npos);
    EXPECT_NE(text.find(u"the months after keep their days"), std::u16string::npos);
  }
}

}  // namespace
