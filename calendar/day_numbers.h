// Julian day numbers and the proleptic Gregorian calendar (astronomical year
// numbering). All arithmetic is signed 32-bit with truncating division.
#pragma once
#include "calendar_date.h"

// The Gregorian day number, counted in years that begin on 1 March so that the
// leap day ends a year. The day may be 0 (last day of the month before) or
// run past the month's end; month 0 is the December before, 13 the January
// after. Years are shifted by 100100 so that every division below works on
// a positive number and truncation is floor; valid for years -100000 to
// 1300000 (the products stay inside 32 bits).
constexpr JulianDay gregorianToJd(int32_t y, int32_t m, int32_t d) {
  // January and February count with the year before: (m - 8) / 6 is -1 for
  // months 0 to 2 and 0 for 3 to 13.
  const int32_t marchYear = y + (m - 8) / 6;
  const int32_t shiftedYear = marchYear + 100100;                 // [99, 1400100]
  // 365.25 days a year, as if every fourth year were leap...
  const int32_t daysBeforeYear = (shiftedYear * 1461) / 4;        // [36159, 511386525]
  // ...less the three leap days the Gregorian calendar drops in 400 years.
  const int32_t droppedLeapDays = ((shiftedYear / 100) * 3) / 4;  // [0, 10500]
  const int32_t monthFromMarch = (m + 9) % 12;                    // 0 = March ... 11 = February
  // Days of the months since March: 31, 30, 31, 30, 31 repeat every 153 days.
  const int32_t daysBeforeMonth = (monthFromMarch * 153 + 2) / 5; // [0, 337]
  // 34839656 moves day 0 of shiftedYear 0 to the Julian day epoch.
  return daysBeforeYear - droppedLeapDays + daysBeforeMonth + d - 34839656;
}
constexpr JulianDay gregorianToJd(CalendarDate g) { return gregorianToJd(g.year, g.month, g.day); }

// The inverse: month 1 to 12, day 1 to 31. The same shift of 100100 years
// keeps every division on a positive number, for days from the year -100000
// on.
constexpr CalendarDate jdToGregorian(JulianDay jd) {
  // 146097 days make 400 Gregorian years, so four times the day over it
  // counts centuries (from a far epoch, to stay positive).
  const int32_t centuries = (4 * jd + 183187720) / 146097;          // > 0
  // Put back the leap days the Gregorian calendar dropped, three per 400
  // years: the day is then counted as if every fourth year were leap.
  const int32_t everyFourthLeapDay = jd + (centuries * 3) / 4;
  // Four times that day, shifted to years beginning 1 March: one year is
  // 1461 quarter days.
  const int32_t quarterDays = 4 * everyFourthLeapDay + 139357723;  // > 0
  const int32_t dayOfMarchYear = (quarterDays % 1461) / 4;          // [0, 365]
  // Five times the day, plus 308 so that March begins at 2 * 153: months of
  // 31, 30, 31, 30, 31 days repeat every 153.
  const int32_t fifthDays = dayOfMarchYear * 5 + 308;               // [308, 2133]
  const int32_t month = (fifthDays / 153) % 12 + 1;                 // [1, 12]
  const int32_t day = (fifthDays % 153) / 5 + 1;                    // [1, 31]
  // January and February belong to the next calendar year: (8 - month) / 6
  // is 1 for them, 0 otherwise.
  const int32_t year = quarterDays / 1461 - 100100 + (8 - month) / 6;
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
