#include "shell/rules/tray_text.h"

#include <gtest/gtest.h>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"

namespace {

TEST(TrayTooltip, NowruzOf1387ReadsAsTheExample) {
  MemoryDataFiles files;
  const std::u16string tip = trayTooltipText(files.hijri(), {2008, 3, 20});
  const std::u16string expected =
      u" \u067E\u0646\u062C\u0634\u0646\u0628\u0647,1 \u0641\u0631\u0648\u0631\u062F\u06CC\u0646 ,1387\n"
      u"Thursday,20 March,2008\n";
  EXPECT_EQ(tip.substr(0, expected.size()), expected) << toUtf8(tip);
  // Third line: Arabic weekday, Hijri day, month and year (12 Rabi al-Awwal 1429).
  const std::u16string third = tip.substr(expected.size());
  EXPECT_EQ(third,
            std::u16string(TrayWeekdayNames[2][4]) + u",12 " + std::u16string(HijriMonthNames[2]) + u",1429");
}

TEST(TrayTooltip, MondayThirdLineBeginsWithABlank) {
  MemoryDataFiles files;
  const std::u16string tip = trayTooltipText(files.hijri(), {2024, 1, 1});  // a Monday
  const size_t third = tip.rfind(u'\n') + 1;
  EXPECT_EQ(tip[third], u' ');
  EXPECT_NE(tip.find(u"Monday,1 January,2024"), std::u16string::npos);
}

TEST(TrayTooltip, NeverLongerThan85CharactersWithFourDigitYears) {
  MemoryDataFiles files;
  size_t longest = 0;
  for (JulianDay jd = gregorianToJd(2000, 1, 1); jd < gregorianToJd(2040, 1, 1); ++jd) {
    longest = std::max(longest, trayTooltipText(files.hijri(), jdToGregorian(jd)).size());
  }
  EXPECT_LE(longest, 85u);
  // The lower bound keeps the test from passing on empty or broken texts.
  EXPECT_GT(longest, 50u);
}

TEST(TrayTooltip, FormattingIsCutToTheField) {
  const std::u16string big(200, u'x');
  const FormatArgument args[] = {{big, 0, false}, {{}, -17, true}};
  const std::u16string out = formatText(ThreeCalendarFormat, args, 2, TrayTipUnits - 1);
  EXPECT_EQ(out.size(), 127u);
  EXPECT_EQ(out.substr(0, 3), u" xx");
  // Conversions without arguments produce nothing; "%%" is a percent sign.
  EXPECT_EQ(formatText(u"%d,%s %%", args + 1, 1, 127), u"-17, %");
}

TEST(TrayIconDay, IsThePersianDayOfMonth) {
  MemoryDataFiles files;
  EXPECT_EQ(trayIconDay({2008, 3, 20}), 1);   // 1 Farvardin 1387
  EXPECT_EQ(trayIconDay({2008, 3, 19}), 29);  // 29 Esfand 1386
  EXPECT_EQ(trayIconDay({2009, 3, 20}), 30);  // 30 Esfand 1387, a leap year
}

// The ten-minute timer refreshes the day when it fires in the first hour of
// a day (a wake from sleep after midnight, a clock put forward), and at no
// other time of day, when the page would move under the user's eyes.
TEST(MidnightCheck, TheDayIsRefreshedInTheFirstHourOfADayOnly) {
  const struct {
    int32_t hour;
    bool refreshed;
    const char* when;
  } cases[] = {{23, false, "a minute before midnight"},
               {0, true, "at midnight"},
               {0, true, "at ten to one"},
               {1, false, "at one"},
               {12, false, "at noon"}};
  for (const auto& c : cases) EXPECT_EQ(midnightResetDue(c.hour), c.refreshed) << c.when;
}

}  // namespace
