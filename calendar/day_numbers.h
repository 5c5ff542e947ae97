// Julian day numbers and the proleptic Gregorian calendar (astronomical year
// numbering). The day-number conversions work in unsigned 32-bit arithmetic.
#pragma once
#include "calendar_date.h"

// The Gregorian day number, counted in years that begin on 1 March so that the
// leap day ends a year. The day may be 0 (last day of the month before) or
// run past the month's end; month 0 is the December before, 13 the January
// after. Valid for years -100000 to 1300000.
//
// Neri and Schneider's form: unsigned 32-bit arithmetic on years shifted by
// 251 cycles of 400 years (100400), so every quotient is a floor, and the
// month's offset as one multiply and shift. A day before the first of the
// month wraps around 2^32 and back in the sum.
inline constexpr uint32_t GregorianYearShift = 100400;  // 251 * 400 years
inline constexpr uint32_t GregorianDayShift =
    34949227;  // day 0 of the shifted count, less the Julian day epoch

constexpr JulianDay gregorianToJd(int32_t y, int32_t m, int32_t d) {
  // January and February (and month 0) count with the year before as its
  // months 13 and 14; month 13 is already the January after.
  const uint32_t january = m <= 2 ? 1 : 0;
  const uint32_t marchYear = static_cast<uint32_t>(y) + GregorianYearShift - january;  // [300, 1400400]
  const uint32_t month = static_cast<uint32_t>(m) + 12 * january;                      // 3 = March ... 14
  const uint32_t century = marchYear / 100;
  // 365.25 days a year, less the three leap days dropped in 400 years.
  const uint32_t daysBeforeYear = 1461 * marchYear / 4 - century + century / 4;
  // Days of the months since March: 31, 30, 31, 30, 31 repeat every 153 days.
  const uint32_t daysBeforeMonth = (979 * month - 2919) / 32;
  return static_cast<JulianDay>(daysBeforeYear + daysBeforeMonth + static_cast<uint32_t>(d) - 1 -
                                GregorianDayShift);
}
constexpr JulianDay gregorianToJd(CalendarDate g) { return gregorianToJd(g.year, g.month, g.day); }

// The inverse: month 1 to 12, day 1 to 31, for days from the year -100000 on.
constexpr CalendarDate jdToGregorian(JulianDay jd) {
  const uint32_t n = static_cast<uint32_t>(jd) + GregorianDayShift;
  // Centuries of 36524.25 days, and the day within the century.
  const uint32_t quarterDays = 4 * n + 3;
  const uint32_t century = quarterDays / 146097;
  const uint32_t dayOfCentury = quarterDays % 146097 / 4;
  // Years of 365.25 days within the century: the high half of one product
  // is the year, its low half the day of the year (from 1 March).
  const uint64_t product = uint64_t{2939745} * (4 * dayOfCentury + 3);
  const uint32_t yearOfCentury = static_cast<uint32_t>(product >> 32);
  const uint32_t dayOfYear = static_cast<uint32_t>(product) / 2939745 / 4;  // [0, 365]
  // Month and day from the day of the year: 2141 / 65536 is 5 / 153.
  const uint32_t monthAndDay = 2141 * dayOfYear + 197913;
  const uint32_t marchMonth = monthAndDay >> 16;  // 3 ... 14
  const uint32_t day = (monthAndDay & 0xFFFF) / 2141 + 1;
  const uint32_t january = dayOfYear >= 306 ? 1 : 0;
  const int32_t year = static_cast<int32_t>(100 * century + yearOfCentury + january - GregorianYearShift);
  return {year, static_cast<int32_t>(marchMonth - 12 * january), static_cast<int32_t>(day)};
}

// 0 = Monday ... 6 = Sunday.
constexpr int32_t weekdayOf(JulianDay jd) { return jd % 7; }
// Column order of the month page: 0 = Saturday ... 6 = Friday.
constexpr int32_t saturdayFirstWeekday(JulianDay jd) { return (jd + 2) % 7; }
// Order of the tray tooltip: 0 = Sunday ... 6 = Saturday.
constexpr int32_t sundayFirstWeekday(JulianDay jd) { return (jd % 7 + 1) % 7; }

constexpr bool isGregorianLeap(int32_t y) { return (y % 100 != 0) ? (y % 4 == 0) : (y % 400 == 0); }

// Month lengths with an extra 31 at month 0 (December before) and 13 (January after).
inline constexpr int32_t GregorianCommonMonthDays[14] = {31, 31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31, 31};
inline constexpr int32_t GregorianLeapMonthDays[14] = {31, 31, 29, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31, 31};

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
