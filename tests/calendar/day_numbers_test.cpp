#include "calendar/day_numbers.h"

#include <gtest/gtest.h>

namespace {

struct KnownDay {
  CalendarDate date;
  JulianDay jd;
};

TEST(DayNumbers, KnownDates) {
  const KnownDay cases[] = {
      {{2000, 1, 1}, 2451545},  {{2008, 3, 20}, 2454546}, {{1, 1, 1}, 1721426},
      {{-4713, 11, 24}, 0},     {{622, 7, 19}, 1948440},  {{-4379, 1, 1}, 121664},
      {{3621, 12, 31}, 3043968},
  };
  for (const KnownDay& c : cases) {
    EXPECT_EQ(gregorianToJd(c.date), c.jd) << c.date.year;
    EXPECT_EQ(jdToGregorian(c.jd), c.date) << c.jd;
  }
}

TEST(DayNumbers, WeekdaysInThreeOrders) {
  EXPECT_EQ(weekdayOf(2451545), 5);  // Saturday
  EXPECT_EQ(saturdayFirstWeekday(2451545), 0);
  EXPECT_EQ(weekdayOf(2454546), 3);  // Thursday
  EXPECT_EQ(saturdayFirstWeekday(2454546), 5);
  EXPECT_EQ(sundayFirstWeekday(2454546), 4);
  EXPECT_EQ(weekdayOf(0), 0);  // day 0 is a Monday
}

TEST(DayNumbers, DayZeroAndDaysPastTheMonth) {
  EXPECT_EQ(gregorianToJd(2008, 3, 0), 2454526);
  EXPECT_EQ(jdToGregorian(2454526), (CalendarDate{2008, 2, 29}));
  EXPECT_EQ(jdToGregorian(gregorianToJd(2008, 1, 32)), (CalendarDate{2008, 2, 1}));
  EXPECT_EQ(jdToGregorian(gregorianToJd(2024, 2, 31)), (CalendarDate{2024, 3, 2}));
}

TEST(DayNumbers, LeapYears) {
  EXPECT_EQ(gregorianToJd(0, 3, 1) - gregorianToJd(0, 2, 28), 2);
  for (int y : {0, -4, -400, 2000, 2024}) EXPECT_TRUE(isGregorianLeap(y)) << y;
  for (int y : {-1, -100, -200, 1900, 2023}) EXPECT_FALSE(isGregorianLeap(y)) << y;
  EXPECT_EQ(gregorianMonthDays(2008, 2), 29);
  EXPECT_EQ(gregorianMonthDays(1900, 2), 28);
  EXPECT_EQ(gregorianMonthDays(2008, 0), 31);
  EXPECT_EQ(gregorianMonthDays(2008, 13), 31);
  EXPECT_EQ(gregorianMonthDays(2008, 99), 31);  // out of range never reads outside the table
}

TEST(DayNumbers, RoundTripOverTheNavigableRange) {
  JulianDay expected = gregorianToJd(-4379, 1, 1);
  for (int32_t y = -4379; y <= 3621; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      for (int32_t d = 1; d <= gregorianMonthDays(y, m); ++d) {
        const JulianDay jd = gregorianToJd(y, m, d);
        ASSERT_EQ(jd, expected) << y << "-" << m << "-" << d;
        ASSERT_EQ(jdToGregorian(jd), (CalendarDate{y, m, d}));
        ++expected;
      }
    }
  }
}

}  // namespace
