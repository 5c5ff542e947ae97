// The Persian solar calendar by Borkowski's algorithm: a table of break years
// where the 33-year leap pattern shifts, and one analysis per year.
#pragma once
#include "calendar_date.h"

struct JalaliYearInfo {
  int32_t leap;           // years since the last leap year; 0 = this year is leap
  int32_t gregorianYear;  // Gregorian year in which the Persian year begins
  int32_t marchDay;       // day of March of 1 Farvardin
};

// The years of the break-year table, where the analysis is exact and every
// date converts to a day number and back unchanged.
constexpr int32_t JalaliExactFirstYear = -61;
constexpr int32_t JalaliExactLastYear = 3177;

JalaliYearInfo jalaliYearInfo(int32_t jy);
// Month 1 to 13 and day from 0 up; no range test.
JulianDay jalaliToJd(int32_t jy, int32_t jm, int32_t jd);
CalendarDate jdToJalali(JulianDay jd);
CalendarDate gregorianToJalali(int32_t gy, int32_t gm, int32_t gd);
// 31 for months 1 to 6, 29 or 30 for month 12, 30 for any other month.
int32_t jalaliMonthDays(int32_t jy, int32_t jm);
// Days from 1 Farvardin to day 1 of month m (0 ... 336, 366 for month 13).
constexpr int32_t jalaliMonthOffset(int32_t m) { return (m - 1) * 31 - (m / 7) * (m - 7); }
