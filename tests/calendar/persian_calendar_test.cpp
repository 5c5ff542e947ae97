#include "calendar/persian_calendar.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "calendar/day_numbers.h"

namespace {

TEST(PersianCalendar, YearInfo) {
  struct Case {
    int32_t year;
    JalaliYearInfo info;
  };
  const Case cases[] = {
      {1386, {3, 2007, 21}}, {1387, {0, 2008, 20}}, {1388, {1, 2009, 21}}, {2517, {0, 3138, 21}},
      {2518, {1, 3139, 22}}, {-100, {-2, 521, 22}}, {-101, {-3, 520, 21}},
  };
  for (const Case& c : cases) {
    const JalaliYearInfo r = jalaliYearInfo(c.year);
    EXPECT_EQ(r.leap, c.info.leap) << c.year;
    EXPECT_EQ(r.gregorianYear, c.info.gregorianYear) << c.year;
    EXPECT_EQ(r.marchDay, c.info.marchDay) << c.year;
  }
}

TEST(PersianCalendar, KnownDays) {
  struct Case {
    JulianDay jd;
    CalendarDate persian;
  };
  const Case cases[] = {
      {2454180, {1385, 12, 29}},
      {2454181, {1386, 1, 1}},
      {2454546, {1387, 1, 1}},
      {2454547, {1387, 1, 2}},
      {2454911, {1387, 12, 30}},
      {gregorianToJd(2009, 3, 21), {1388, 1, 1}},
      {gregorianToJd(2000, 1, 1), {1378, 10, 11}},
      {1948321, {1, 1, 1}},
      {gregorianToJd(560, 3, 20), {-61, 1, 1}},
      {gregorianToJd(3621, 3, 20), {3000, 1, 1}},
      {gregorianToJd(3621, 12, 31), {3000, 10, 11}},
      {gregorianToJd(-4379, 1, 1), {-5001, 10, 9}},
      {gregorianToJd(2025, 3, 21), {1404, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jdToJalali(c.jd), c.persian) << c.jd;
    EXPECT_EQ(jalaliToJd(c.persian.year, c.persian.month, c.persian.day), c.jd) << c.jd;
  }
}

TEST(PersianCalendar, DayZeroAndMonthThirteen) {
  EXPECT_EQ(jalaliToJd(1387, 1, 0), 2454545);
  EXPECT_EQ(jdToJalali(2454545), (CalendarDate{1386, 12, 29}));
  EXPECT_EQ(jalaliToJd(1386, 13, 1), 2454547);
  EXPECT_EQ(jdToJalali(2454547), (CalendarDate{1387, 1, 2}));
  EXPECT_EQ(jalaliToJd(1387, 13, 1), 2454912);
  EXPECT_EQ(jdToJalali(2454912), (CalendarDate{1388, 1, 1}));
  EXPECT_EQ(gregorianToJalali(2008, 3, 20), (CalendarDate{1387, 1, 1}));
}

TEST(PersianCalendar, MonthLengths) {
  EXPECT_EQ(jalaliMonthDays(1402, 12), 29);
  EXPECT_EQ(jalaliMonthDays(1403, 12), 30);
  EXPECT_EQ(jalaliMonthDays(1403, 6), 31);
  EXPECT_EQ(jalaliMonthDays(1403, 7), 30);
  EXPECT_EQ(jalaliYearInfo(3000).leap, 0);
}

// Over the span of the break-year table every year is 366 days long exactly
// when it is leap, and every date converts back to itself.
TEST(PersianCalendar, RoundTripOverTheTable) {
  for (int32_t y = -61; y <= 3176; ++y) {
    const JulianDay start = jalaliToJd(y, 1, 1);
    const int32_t length = jalaliToJd(y + 1, 1, 1) - start;
    ASSERT_EQ(length == 366, jalaliYearInfo(y).leap == 0) << y;
    ASSERT_EQ(length, 365 + (jalaliYearInfo(y).leap == 0 ? 1 : 0)) << y;
    JulianDay jd = start;
    for (int32_t m = 1; m <= 12; ++m) {
      for (int32_t d = 1; d <= jalaliMonthDays(y, m); ++d, ++jd) {
        ASSERT_EQ(jalaliToJd(y, m, d), jd);
        ASSERT_EQ(jdToJalali(jd), (CalendarDate{y, m, d})) << jd;
      }
    }
  }
}

// Before the table the years are shown as computed; conversions stay
// consistent with themselves (each day has one date, months stay in range).
TEST(PersianCalendar, BeforeTheTableStaysInRange) {
  for (JulianDay jd = gregorianToJd(-4379, 1, 1); jd < gregorianToJd(560, 3, 20); jd += 7) {
    const CalendarDate p = jdToJalali(jd);
    ASSERT_GE(p.month, 1) << jd;
    ASSERT_LE(p.month, 12) << jd;
    ASSERT_GE(p.day, 1) << jd;
    ASSERT_LE(p.day, 31) << jd;
  }
}

}  // namespace

namespace {

// The tables of the conversions give what Borkowski's analysis gives, on
// every day of their years and 2000 days either side, and for every date of
// those years (day 0 and month 13 too).
TEST(PersianCalendar, TheTablesAnswerAsTheAnalysis) {
  const JulianDay first = jalaliToJd(JalaliExactFirstYear, 1, 1);
  const JulianDay end = jalaliToJd(JalaliExactLastYear + 1, 1, 1);
  for (JulianDay jd = first - 2000; jd < end + 2000; ++jd)
    ASSERT_EQ(jdToJalali(jd), jdToJalaliBeyondTable(jd)) << jd;
  for (int32_t y = JalaliExactFirstYear - 5; y <= JalaliExactLastYear + 5; ++y) {
    for (int32_t m = 1; m <= 13; ++m) {
      for (const int32_t d : {0, 1, 29, 31})
        ASSERT_EQ(jalaliToJd(y, m, d), jalaliToJdBeyondTable(y, m, d)) << y << m << d;
    }
  }
}

}  // namespace
