// The check of a package's Hijri table as calendar data, before it can
// replace the shipped one: every month 29 or 30 days, every year 353 to
// 355, the months of the shipped record unchanged unless the package lists
// them as its corrections, and a range at least the shipped one. A signed
// package holding a table that would put every Hijri date wrong is refused.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A month the package corrects on purpose: its length differs from the
// shipped record's (corrections=YEAR-MONTH ... in the package's header).
struct HijriMonthRef {
  int32_t year = 0;
  int32_t month = 0;
  friend bool operator==(const HijriMonthRef&, const HijriMonthRef&) = default;
};

enum class CalendarTableProblem {
  None,
  NoTable,              // no [value] limits to read
  NarrowerRange,        // it covers fewer days or years than the shipped table
  MonthLength,          // a month of neither 29 nor 30 days
  YearLength,           // a year of fewer than 353 or more than 355 days
  DisagreesWithRecord,  // a month of the shipped record changed, not listed
};

struct CalendarTableCheck {
  CalendarTableProblem problem = CalendarTableProblem::None;
  int32_t year = 0;  // where it was found
  int32_t month = 0;
  int32_t days = 0;  // the month's or the year's length in the package
};

CalendarTableCheck checkPackageCalendar(std::string_view packageCalendarIni,
                                        std::string_view shippedCalendarIni,
                                        std::span<const HijriMonthRef> corrections);

// What the user is told (without the closing "Nothing was changed.").
std::u16string calendarTableProblemText(const CalendarTableCheck& check);
