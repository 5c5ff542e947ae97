// Conversion of one day into the three calendars, and the text forms the
// converter prints.
#pragma once
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

struct ThreeCalendarDay {
  JulianDay jd;
  CalendarDate gregorian;
  CalendarDate jalali;
  CalendarDate hijri;
  bool hijriShown = true;  // false outside the Hijri table (see hijriTableProblem)
};

ThreeCalendarDay threeCalendarDay(const HijriMonths& hijri, JulianDay jd);

// The day as three lines (Persian, Gregorian, Hijri), each weekday,day month,year:
// the text of the tray tooltip; without the Hijri line outside the table.
std::u16string threeCalendarLines(const HijriMonths& hijri, const ThreeCalendarDay& day);

// Why no tool gives the day's Hijri date: it lies outside the Hijri table
// of calendar.ini (velmora-ics refuses a year not wholly inside it, and the
// page draws no Hijri day there); empty when it lies inside, or when the
// months have no table at all (tests of the arithmetic calendar).
std::string hijriTableProblem(const HijriMonths& hijri, JulianDay jd);

// One line of the batch input: "G|J|H YEAR MONTH DAY".
struct BatchResult {
  bool ok;
  ThreeCalendarDay day;
  std::string error;  // reason when !ok
};
BatchResult convertBatchLine(const HijriMonths& hijri, std::string_view line);
// "GY GM GD JY JM JD HY HM HD W" for a converted line; "-" for each Hijri
// field of a day outside the Hijri table.
std::string batchOutputLine(const ThreeCalendarDay& day);
// The same appended to out, which allocates only when out must grow.
void appendBatchOutputLine(const ThreeCalendarDay& day, std::string& out);

// A date "YEAR-MM-DD" (year may carry a sign) of the given calendar ('g', 'j'
// or 'q'), checked against its month lengths; false with a reason when invalid.
bool parseCalendarDate(const HijriMonths& hijri, std::string_view text, char calendar, JulianDay& jd,
                       std::string& reason);
