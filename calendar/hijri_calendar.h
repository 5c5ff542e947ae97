// The lunar Hijri calendar: month lengths per year and long-year flags from
// calendar.ini, the arithmetic 30-year cycle where the file says nothing.
#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "calendar/hijri_set_month.h"

// The range values of section "value" of calendar.ini.
struct HijriLimits {
  int32_t minJulianday;  // 1 Muharram of minYear: origin of the file's years
  int32_t maxJulianday;  // last day for which Hijri dates are shown
  int32_t minYear;
  int32_t maxYear;   // read, no effect
  int32_t endHijri;  // latest day next-month navigation reaches in Hijri Mode
};

// Month lengths of one Hijri year in slots 1 to 12; slot 0 as the file has it.
struct HijriMonthTable {
  int32_t slot[13];
  constexpr int32_t operator[](int32_t k) const { return slot[k]; }
};

inline constexpr int32_t hijriCycleDays[31] = {
    0,    354,  708,  1063, 1417, 1771, 2126, 2480, 2835, 3189, 3543, 3898, 4252, 4606,  4961, 5315,
    5669, 6024, 6378, 6733, 7087, 7441, 7796, 8150, 8504, 8859, 9213, 9568, 9922, 10276, 10631};

// What calendar.ini says, asked for by the builder of HijriMonths: integer
// keys by section (the reader's rules), and the years that have a section of
// their own. The calendar itself knows no file.
class HijriMonthsSource {
 public:
  virtual ~HijriMonthsSource() = default;
  virtual int32_t integer(std::u16string_view section, std::u16string_view key, int32_t fallback) const = 0;
  virtual std::vector<int32_t> yearSections() const = 0;
  // The integers of the numbered keys first to first + values.size() - 1 of
  // section (a key is its number's decimal text), as integer() gives them
  // with values[i] as the fallback; a source that holds the file reads the
  // section once.
  virtual void numberedIntegers(std::u16string_view section, int32_t first, std::span<int32_t> values) const;
};

// One year's table filed by its year (the years outside the span read ahead).
struct HijriYearTable {
  int32_t year;
  HijriMonthTable table;
};

// The first day of one month of the month index, and its month.
struct HijriMonthEntry {
  JulianDay start;
  int32_t year;
  int32_t month;
};

// Blocks of the month index: 16 days, shorter than the months of any real
// table, so that a block holds days of two months at most.
inline constexpr int32_t HijriIndexBlockShift = 4;

// Everything the Hijri conversions derive from calendar.ini, built once per
// version of the file; without a file, the arithmetic calendar.
struct HijriMonths {
  HijriLimits limits{};  // day numbers kept where the Gregorian conversions are exact
  bool usable = false;   // the limits give the file's years an origin
  // start[i]: days from minJulianday to 1 Muharram of minYear + i.
  std::vector<int64_t> start;
  // The month tables of years firstYear on, with their running sums
  // (sums[k]: days of months 1 to k) and the day numbers of their months'
  // first days (monthStarts[12 * i + m - 1]).
  int32_t firstYear = 0;
  std::vector<HijriMonthTable> yearTables;
  std::vector<HijriMonthTable> yearSums;
  std::vector<int64_t> monthStarts;
  // The years with a section of their own outside that span, by year.
  std::vector<HijriYearTable> otherYears;
  // First day of the first predicted month (key predictedFromJulianday), or 0.
  JulianDay predictedFrom = 0;
  // The months the user has set, no longer predicted.
  std::vector<HijriSetMonth> setMonths;
  // The months of the years read ahead as the day-to-date conversion finds
  // them, in order of their first days from indexedFirst to indexedEnd (a
  // month that no day of its year reaches left out; a last entry starting at
  // indexedEnd)...
  JulianDay indexedFirst = 0;
  JulianDay indexedEnd = 0;
  std::vector<HijriMonthEntry> monthIndex;
  // ...and for every block of 16 days from indexedFirst the place in
  // monthIndex of the month of its first day: the month after holds the
  // block's other days when every month is at least a block long, so a
  // day's month is one lookup and a choice of two neighbours. Four bytes a
  // block, not the two months' entries, keeps the index small.
  std::vector<uint32_t> dayBlocks;
  // The days from indexedFirst that the blocks answer: all indexed days when
  // every month spans its blocks, else none.
  uint32_t blockDays = 0;
};

// Builds the value from what the file says; builds the arithmetic calendar
// from a source that says nothing.
HijriMonths buildHijriMonths(const HijriMonthsSource& file);
// The same with other limits than the file's (tests, tools).
HijriMonths buildHijriMonths(const HijriMonthsSource& file, const HijriLimits& limits);
// The arithmetic calendar alone: no file, limits all 0.
HijriMonths arithmeticHijriMonths();

// True for a year of 355 days by the arithmetic rule.
// (For negative years the remainder is taken as a floor remainder.)
constexpr bool isArithmeticHijriLeap(int32_t y) {
  const int64_t r = (11 * int64_t{y} + 14) % 30;
  return (r < 0 ? r + 30 : r) <= 10;
}

// The arithmetic (tabular) calendar, used where calendar.ini says nothing:
// the default length of month 1 to 12 of a year, and the day number of
// 1 Muharram of a year (30-year cycles counted with a floor division, so
// negative years continue the cycle backwards).
int32_t arithmeticHijriMonthLength(int32_t year, int32_t month);
int64_t arithmeticHijriYearStart(int64_t year);

HijriMonthTable hijriMonthTable(const HijriMonths& months, int32_t year);
// Every day number hijriToJd returns lies in this range, where the Gregorian
// conversions are exact, whatever the file holds.
inline constexpr int64_t HijriLowestResultDay = -40'000'000;
inline constexpr int64_t HijriHighestResultDay = 400'000'000;
// The day number of a date outside the month tables read ahead (or of month 0 or 13).
JulianDay hijriToJdBeyondTables(const HijriMonths& months, int32_t hy, int32_t hm, int32_t hd);
// Month 0 to 13 (0 = Dhu al-Hijjah before, 13 = Muharram after), day from 0 up.
// Inline, since the usual date is one entry of the month starts.
inline JulianDay hijriToJd(const HijriMonths& months, int32_t hy, int32_t hm, int32_t hd) {
  const int64_t yearOfTables = int64_t{hy} - months.firstYear;
  const bool inTables = yearOfTables >= 0 && yearOfTables < static_cast<int64_t>(months.yearTables.size());
  if (hm < 1 || hm > 12 || !inTables) return hijriToJdBeyondTables(months, hy, hm, hd);
  const int64_t jd = months.monthStarts[static_cast<size_t>(yearOfTables * 12 + hm - 1)] + hd - 1;
  return static_cast<JulianDay>(jd < HijriLowestResultDay    ? HijriLowestResultDay
                                : jd > HijriHighestResultDay ? HijriHighestResultDay
                                                             : jd);
}
// The date of a day that jdToHijri does not find in the day blocks.
CalendarDate jdToHijriBeyondBlocks(const HijriMonths& months, JulianDay jd);
// Always a valid date: month 1 to 12, day at least 1. Inline, since the
// usual day is one lookup in the day blocks (one unsigned comparison tests
// both ends of their span); the block picks its month without a branch.
inline CalendarDate jdToHijri(const HijriMonths& months, JulianDay jd) {
  const uint32_t dayOfIndex = static_cast<uint32_t>(jd) - static_cast<uint32_t>(months.indexedFirst);
  if (dayOfIndex < months.blockDays) {
    const HijriMonthEntry* first = &months.monthIndex[months.dayBlocks[dayOfIndex >> HijriIndexBlockShift]];
    const HijriMonthEntry& month = first[jd >= first[1].start];
    return {month.year, month.month, jd - month.start + 1};
  }
  return jdToHijriBeyondBlocks(months, jd);
}
// Keeps a Gregorian year of the shown date inside the navigable range of mode.
int32_t clampYear(const HijriLimits& limits, int32_t year, CalendarMode mode);
