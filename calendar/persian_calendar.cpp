// Borkowski's algorithm for the Persian solar calendar. The break years mark
// where the leap-year pattern of 33-year cycles shifts; one walk over them
// gives a year's leap state, its Gregorian year and the March day of Nowruz.
#include "calendar/persian_calendar.h"

#include <initializer_list>

#include "calendar/day_numbers.h"

namespace {
constexpr int32_t breakYears[20] = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                    1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

// leapCount[i]: the leap-year count leapJ of the walk once it has passed the
// break years up to breakYears[i], computed once at compile time so that a
// year's analysis needs no per-interval divisions.
struct LeapCounts {
  int32_t value[20];
};
constexpr LeapCounts leapCounts = [] {
  LeapCounts c{};
  c.value[0] = -14;
  for (int i = 1; i < 20; ++i) {
    const int32_t jump = breakYears[i] - breakYears[i - 1];
    c.value[i] = c.value[i - 1] + (jump / 33) * 8 + (jump % 33) / 4;
  }
  return c;
}();

constexpr JalaliYearInfo analyseYear(int32_t jy) {
  const int32_t gy = jy + 621;
  // The walk stops at the first break year above jy; past the last one it
  // keeps the last interval.
  int i = 1;
  while (i < 19 && jy >= breakYears[i]) ++i;
  if (jy >= breakYears[19]) i = 20;
  const int32_t jp = breakYears[i - 1];
  const int32_t jump = i < 20 ? breakYears[i] - jp : breakYears[19] - breakYears[18];
  // Leap years of the Persian calendar from the year 621 to the start of jy:
  // those up to the break year jp, then 8 in each 33 years since it and one
  // in each 4 of the rest...
  int32_t n = jy - jp;  // years since jp, [0, jump)
  int32_t leapJ = leapCounts.value[i - 1];
  leapJ += (n / 33) * 8 + ((n % 33) + 3) / 4;
  // ...and one more in the last 4 years of an interval of 33k + 4 years.
  if (jump % 33 == 4 && jump - n == 4) ++leapJ;
  // Leap years of the Gregorian calendar over the same span: one in 4, less
  // three in 400 (the years 100, 200 and 300 of each 400), less the 150 that
  // fell before 621.
  const int32_t leapG = gy / 4 - (((gy / 100) + 1) * 3) / 4 - 150;
  // Nowruz falls on 20 March, moved one day later by each Persian leap year
  // and one day earlier by each Gregorian one since 621.
  const int32_t marchDay = 20 + leapJ - leapG;
  // Years since the last Persian leap year (0 = jy is leap), counted in the
  // 33-year pattern, which near the end of an interval the next one decides.
  if (jump - n < 6) n = n - jump + ((jump + 4) / 33) * 33;
  int32_t leap = (((n + 1) % 33) - 1) % 4;
  if (leap == -1) leap = 4;
  return {leap, gy, marchDay};
}

// Over the span of the break-year table the day number of every Nowruz is
// kept in a table made by the same analysis, so that the
// conversions there are a lookup. Outside it they run the analysis itself.
constexpr int32_t FirstTableYear = JalaliExactFirstYear;
constexpr int32_t LastTableYear = JalaliExactLastYear;
constexpr int TableYears = JalaliTableYears;

constexpr bool inTable(int32_t jy) { return jy >= FirstTableYear && jy <= LastTableYear; }

}  // namespace

namespace {
// Entry i of the table: the Nowruz of table year i and, but for the entry
// past the last year, its leap state.
constexpr void fillTableYear(JalaliNowruzTable& t, int i) {
  const JalaliYearInfo r = analyseYear(FirstTableYear + i);
  t.nowruz[i] = gregorianToJd(r.gregorianYear, 3, r.marchDay);
  if (i < TableYears) t.leap[i] = static_cast<int8_t>(r.leap);
}

constexpr JalaliNowruzTable nowruzTableByAnalysis() {
  JalaliNowruzTable t{};
  for (int i = 0; i <= TableYears; ++i) fillTableYear(t, i);
  return t;
}

// The estimate of jdToJalali holds on every day of the table: it grows with
// the day, so each year's first and last day bound it.
constexpr bool yearEstimateHolds() {
  constexpr JalaliNowruzTable table = nowruzTableByAnalysis();
  const JulianDay first = table.nowruz[0];
  for (int i = 0; i < TableYears; ++i) {
    for (const JulianDay jd : {table.nowruz[i], table.nowruz[i + 1] - 1}) {
      const int estimate = jalaliYearAtOrAfter(static_cast<uint32_t>(jd - first));
      if (i != estimate && i != estimate - 1) return false;
    }
  }
  return true;
}
static_assert(yearEstimateHolds());

// Not constexpr, so that the table is filled as the program starts (a
// fraction of a millisecond) instead of taking 16 KB of every executable.
JalaliNowruzTable nowruzTableAtStart() {
  JalaliNowruzTable t;
  for (int i = 0; i <= TableYears; ++i) fillTableYear(t, i);
  return t;
}
}  // namespace

// Filled before every other static object of the program, so that no other
// initialiser converts a date with an empty table.
const JalaliNowruzTable jalaliNowruzTable __attribute__((init_priority(101))) = nowruzTableAtStart();

JalaliYearInfo jalaliYearInfo(int32_t jy) {
  if (!inTable(jy)) return analyseYear(jy);
  const int i = jy - FirstTableYear;
  const CalendarDate nowruz = jdToGregorian(jalaliNowruzTable.nowruz[i]);
  return {jalaliNowruzTable.leap[i], jy + 621, nowruz.day};
}

JulianDay jalaliToJdBeyondTable(int32_t jy, int32_t jm, int32_t jd) {
  const JalaliYearInfo r = analyseYear(jy);
  return gregorianToJd(r.gregorianYear, 3, r.marchDay) + jalaliMonthOffset(jm) + jd - 1;
}

namespace {
// Month and day of the k-th day (from 0) after Nowruz within one year.
constexpr CalendarDate dayOfYearToDate(int32_t jy, int32_t k) {
  if (k > 185) return {jy, (k - 186) / 30 + 7, (k - 186) % 30 + 1};
  return {jy, k / 31 + 1, k % 31 + 1};
}
}  // namespace

// The month and day of every day of a year, by the rule above.
constexpr JalaliDaysOfYear jalaliDaysOfYear = [] {
  JalaliDaysOfYear t{};
  for (int32_t k = 0; k < JalaliDaysInLongestYear; ++k) {
    const CalendarDate d = dayOfYearToDate(0, k);
    t.of[k] = {static_cast<int8_t>(d.month), static_cast<int8_t>(d.day)};
  }
  return t;
}();

CalendarDate jdToJalaliBeyondTable(JulianDay jd) {
  const int32_t gy = jdToGregorian(jd).year;
  const int32_t jy = gy - 621;
  const JalaliYearInfo r = jalaliYearInfo(jy);
  const int32_t k = jd - gregorianToJd(gy, 3, r.marchDay);
  if (k >= 0) return dayOfYearToDate(jy, k);
  // Before this Nowruz: the last months of the year before, which has 366
  // days when this year is the first after a leap year.
  const int32_t daysOfYearBefore = r.leap == 1 ? 366 : 365;
  return dayOfYearToDate(jy - 1, k + daysOfYearBefore);
}

CalendarDate gregorianToJalali(int32_t gy, int32_t gm, int32_t gd) {
  return jdToJalali(gregorianToJd(gy, gm, gd));
}

int32_t jalaliMonthDays(int32_t jy, int32_t jm) {
  if (jm <= 6) return 31;
  if (jm == 12) return 29 + (jalaliYearInfo(jy).leap == 0 ? 1 : 0);
  return 30;
}
