#include "calendar/day_numbers.h"

#include <gtest/gtest.h>

namespace {

struct KnownDay {
  CalendarDate date;
  JulianDay jd;
};

TEST(DayNumbers, KnownDates) {
  const KnownDay cases[] = {
      {{2000, 1, 1}, 2451545}, {{2008, 3, 20}, 2454546}, {{1, 1, 1}, 1721426},      {{-4713, 11, 24}, 0},
      {{622, 7, 19}, 1948440}, {{-4379, 1, 1}, 121664},  {{3621, 12, 31}, 3043968},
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

// The earlier formulas, counted in years from 1 March with signed
// arithmetic on years shifted by 100100, kept as the reference that the
// present ones must match on their whole range.
namespace march_year {
constexpr JulianDay gregorianToJd(int32_t y, int32_t m, int32_t d) {
  // January and February count with the year before: (m - 8) / 6 is -1 for
  // months 0 to 2 and 0 for 3 to 13.
  const int32_t marchYear = y + (m - 8) / 6;
  const int32_t shiftedYear = marchYear + 100100;  // [99, 1400100]
  // 365.25 days a year, as if every fourth year were leap...
  const int32_t daysBeforeYear = (shiftedYear * 1461) / 4;  // [36159, 511386525]
  // ...less the three leap days the Gregorian calendar drops in 400 years.
  const int32_t droppedLeapDays = ((shiftedYear / 100) * 3) / 4;  // [0, 10500]
  const int32_t monthFromMarch = (m + 9) % 12;                    // 0 = March ... 11 = February
  // Days of the months since March: 31, 30, 31, 30, 31 repeat every 153 days.
  const int32_t daysBeforeMonth = (monthFromMarch * 153 + 2) / 5;  // [0, 337]
  // 34839656 moves day 0 of shiftedYear 0 to the Julian day epoch.
  return daysBeforeYear - droppedLeapDays + daysBeforeMonth + d - 34839656;
}
constexpr CalendarDate jdToGregorian(JulianDay jd) {
  // 146097 days make 400 Gregorian years, so four times the day over it
  // counts centuries (from a far epoch, to stay positive).
  const int32_t centuries = (4 * jd + 183187720) / 146097;  // > 0
  // Put back the leap days the Gregorian calendar dropped, three per 400
  // years: the day is then counted as if every fourth year were leap.
  const int32_t everyFourthLeapDay = jd + (centuries * 3) / 4;
  // Four times that day, shifted to years beginning 1 March: one year is
  // 1461 quarter days.
  const int32_t quarterDays = 4 * everyFourthLeapDay + 139357723;  // > 0
  const int32_t dayOfMarchYear = (quarterDays % 1461) / 4;         // [0, 365]
  // Five times the day, plus 308 so that March begins at 2 * 153: months of
  // 31, 30, 31, 30, 31 days repeat every 153.
  const int32_t fifthDays = dayOfMarchYear * 5 + 308;  // [308, 2133]
  const int32_t month = (fifthDays / 153) % 12 + 1;    // [1, 12]
  const int32_t day = (fifthDays % 153) / 5 + 1;       // [1, 31]
  // January and February belong to the next calendar year: (8 - month) / 6
  // is 1 for them, 0 otherwise.
  const int32_t year = quarterDays / 1461 - 100100 + (8 - month) / 6;
  return {year, month, day};
}
}  // namespace march_year

// Every day from 1 January -100000 to 31 December 1300000 both ways, and
// months 0 and 13 and days 0 and past the month's end in every year.
TEST(DayNumbers, SameAsTheEarlierFormulasOnTheirWholeRange) {
  constexpr int32_t FirstYear = -100000, LastYear = 1300000;
  const JulianDay first = march_year::gregorianToJd(FirstYear, 1, 1);
  const JulianDay last = march_year::gregorianToJd(LastYear, 12, 31);
  int64_t mismatches = 0;
  for (JulianDay jd = first; jd <= last; ++jd) {
    const CalendarDate g = jdToGregorian(jd);
    if (g != march_year::jdToGregorian(jd) || gregorianToJd(g) != jd) {
      if (++mismatches <= 5) ADD_FAILURE() << jd;
    }
  }
  for (int32_t y = FirstYear; y <= LastYear; ++y) {
    for (int32_t m = 0; m <= 13; ++m) {
      for (int32_t d : {0, 1, 32, 100000}) {
        if (gregorianToJd(y, m, d) != march_year::gregorianToJd(y, m, d)) {
          if (++mismatches <= 10) ADD_FAILURE() << y << "-" << m << "-" << d;
        }
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
