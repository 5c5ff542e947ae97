// Julian day numbers and the proleptic Gregorian calendar (astronomical year
// numbering). All arithmetic is signed 32-bit with truncating division.
#pragma once
#include "calendar_date.h"

// Borkowski's Gregorian day-number formula folded into one expression. The
// day may be 0 (last day of the month before) or run past the month's end.
constexpr JulianDay gregorianToJd(int32_t y, int32_t m, int32_t d) {
  const int32_t a = y + (m - 8) / 6 + 100100;
  return (a * 1461) / 4 + (((m + 9) % 12) * 153 + 2) / 5 + d - ((a / 100) * 3) / 4 - 34839656;
}
constexpr JulianDay gregorianToJd(CalendarDate g) { return gregorianToJd(g.year, g.month, g.day); }

// The inverse: month 1 to 12, day 1 to 31.
constexpr CalendarDate jdToGregorian(JulianDay jd) {
  const int32_t j = 4 * (jd + (((4 * jd + 183187720) / 146097) * 3) / 4) + 139357723;
  const int32_t i = ((j % 1461) / 4) * 5 + 308;
  const int32_t month = (i / 153) % 12 + 1;
  const int32_t day = (i % 153) / 5 + 1;
  const int32_t year = j / 1461 - 100100 + (8 - month) / 6;
  return {year, month, day};
}

// 0 = Monday ... 6 = Sunday.
constexpr int32_t weekdayOf(JulianDay jd) { return jd % 7; }
// Column order of the month page: 0 = Saturday ... 6 = Friday.
constexpr int32_t saturdayFirstWeekday(JulianDay jd) { return (jd + 2) % 7; }
// Order of the tray tooltip: 0 = Sunday ... 6 = Saturday.
constexpr int32_t sundayFirstWeekday(JulianDay jd) { return (jd % 7 + 1) % 7; }

constexpr bool isGregorianLeap(int32_t y) {
  return (y % 100 != 0) ? (y % 4 == 0) : (y % 400 == 0);
}

// Month lengths with an extra 31 at month 0 (December before) and 13 (January after).
inline constexpr int32_t GregorianCommonMonthDays[14] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
inline constexpr int32_t GregorianLeapMonthDays[14] = {31, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};

// Length of month m (0 to 13) in year y; any other month gives 31 rather than
// reading outside the table.
constexpr int32_t gregorianMonthDays(int32_t y, int32_t m) {
  if (m < 0 || m > 13) return 31;
  return isGregorianLeap(y) ? GregorianLeapMonthDays[m] : GregorianCommonMonthDays[m];
}

static_assert(gregorianToJd(2000, 1, 1) == 2451545);
static_assert(gregorianToJd(2008, 3, 20) == 2454546);
static_assert(jdToGregorian(1948440) == CalendarDate{622, 7, 19});
static_assert(weekdayOf(2451545) == 5);
