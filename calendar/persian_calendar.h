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

// Over the exact years the day number of every Nowruz and each year's leap
// state, and the month and day of every day of a year, are tables (in
// persian_calendar.cpp: the first filled at start, the second made at compile
// time), so that a conversion is a lookup.
inline constexpr int JalaliTableYears = JalaliExactLastYear - JalaliExactFirstYear + 1;
inline constexpr int32_t JalaliDaysInLongestYear = 366;
struct JalaliNowruzTable {
  JulianDay nowruz[JalaliTableYears + 1];  // one more: the end of the last year
  int8_t leap[JalaliTableYears];
};
struct JalaliMonthAndDay {
  int8_t month;
  int8_t day;
};
struct JalaliDaysOfYear {
  JalaliMonthAndDay of[JalaliDaysInLongestYear];
};
extern const JalaliNowruzTable jalaliNowruzTable;
extern const JalaliDaysOfYear jalaliDaysOfYear;

JalaliYearInfo jalaliYearInfo(int32_t jy);
// Days from 1 Farvardin to day 1 of month m (0 ... 336, 366 for month 13).
constexpr int32_t jalaliMonthOffset(int32_t m) { return (m - 1) * 31 - (m / 7) * (m - 7); }
// The day number of a date outside the table's years.
JulianDay jalaliToJdBeyondTable(int32_t jy, int32_t jm, int32_t jd);
// Month 1 to 13 and day from 0 up; no range test. Inline: a lookup inside
// the table's years.
inline JulianDay jalaliToJd(int32_t jy, int32_t jm, int32_t jd) {
  const uint32_t yearOfTable = static_cast<uint32_t>(jy) - static_cast<uint32_t>(JalaliExactFirstYear);
  if (yearOfTable >= static_cast<uint32_t>(JalaliTableYears)) return jalaliToJdBeyondTable(jy, jm, jd);
  return jalaliNowruzTable.nowruz[yearOfTable] + jalaliMonthOffset(jm) + jd - 1;
}
// The date of a day outside the table's years.
CalendarDate jdToJalaliBeyondTable(JulianDay jd);
// 33 Persian years have 12053 days: years a day, as a fraction of 2^32.
inline constexpr uint64_t JalaliYearsPerDayScaled = (uint64_t{33} << 32) / 12053;
// For a day of the table (days since its first Nowruz), the table index of
// a year such that the day falls in it or in the year before; the .cpp
// checks that on the first and last day of every year of the table.
constexpr int jalaliYearAtOrAfter(uint32_t dayOfTable) {
  return static_cast<int>((dayOfTable * JalaliYearsPerDayScaled) >> 32) + 1;
}
// Inline, since inside the table's years it is two lookups without a
// branch: the year from its estimate and one comparison, then month and day.
inline CalendarDate jdToJalali(JulianDay jd) {
  const JalaliNowruzTable& years = jalaliNowruzTable;
  const uint32_t dayOfTable = static_cast<uint32_t>(jd) - static_cast<uint32_t>(years.nowruz[0]);
  const uint32_t tableDays = static_cast<uint32_t>(years.nowruz[JalaliTableYears] - years.nowruz[0]);
  if (dayOfTable >= tableDays) return jdToJalaliBeyondTable(jd);
  const int estimate = jalaliYearAtOrAfter(dayOfTable);
  // Both Nowruz days are read at once, so that the choice waits on no load.
  const JulianDay nowruzAt = years.nowruz[estimate];
  const JulianDay nowruzBefore = years.nowruz[estimate - 1];
  const bool before = jd < nowruzAt;
  const JalaliMonthAndDay date = jalaliDaysOfYear.of[jd - (before ? nowruzBefore : nowruzAt)];
  return {JalaliExactFirstYear + estimate - (before ? 1 : 0), date.month, date.day};
}
CalendarDate gregorianToJalali(int32_t gy, int32_t gm, int32_t gd);
// 31 for months 1 to 6, 29 or 30 for month 12, 30 for any other month.
int32_t jalaliMonthDays(int32_t jy, int32_t jm);
