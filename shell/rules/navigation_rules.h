// The rules of every navigation input, free of the window system: how the
// typed year is read, how a list text maps to a month, which year range each
// path accepts, and the date each path moves to.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"

// The last navigation inputs; set to today's Gregorian date at start-up.
struct NavigationInput {
  int32_t typedYear;
  int32_t chosenMonth;
  int32_t startDay;
};

// Buffers the controls are read with: the year edit with 9 units (8
// characters count), a month list with 15 (14 characters).
inline constexpr std::size_t YearTextBufferUnits = 9;
inline constexpr std::size_t MonthTextBufferUnits = 15;

// Blanks, one sign, then the longest run of decimal digits of any of the
// Unicode digit runs (ASCII, Arabic-Indic, Persian, ...); no digit gives 0.
// Only the first 8 characters count.
int32_t parseTypedYear(std::u16string_view text);

// Position of the first name equal to text, or -1 when none is.
int32_t findMonthIndex(std::u16string_view text, const NameTable12& names);
// The month names of the mode's list.
const NameTable12& monthNames(CalendarMode mode);

// The mode to start in from the stored choice: Jalali Mode for any value
// that is no other mode (a damaged or a future one).
CalendarMode startMode(uint32_t stored);

// The 0-based month of the primary calendar that contains the date.
int32_t shownMonthIndex(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate);

enum class NavigationPath { MonthList, Enter, Spin, NextMonth, PreviousMonth };
struct YearRange {
  int32_t low;
  int32_t high;
  constexpr bool contains(int32_t year) const { return year >= low && year <= high; }
};
// The inclusive range a path tests; none where the path clamps instead.
std::optional<YearRange> yearRange(NavigationPath path, CalendarMode mode);

struct MonthListOutcome {
  CalendarDate viewDate;
  NavigationInput input;
  bool fallback;  // the range test failed: the year was clamped, nothing chosen
};
// A selection of list position monthIndex with typedYear read from the edit.
MonthListOutcome selectListMonth(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                                 NavigationInput input, int32_t typedYear, int32_t monthIndex);
// Enter in the year edit; today is the local Gregorian date of the key press.
CalendarDate enterTypedYear(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                            int32_t typedYear, int32_t monthIndex, CalendarDate today);
// The spin control's change of position to the year step: -1 (the up
// arrow of the default range) moves forward, +1 back, anything else not at all.
int32_t spinStep(int32_t delta);
CalendarDate spinYear(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate, int32_t step);
CalendarDate nextMonthDate(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                           int32_t typedYear, int32_t monthIndex, int32_t startDay);
CalendarDate previousMonthDate(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                               int32_t typedYear, int32_t monthIndex, int32_t startDay);

// Names of the months after and before the shown one, for the button tips.
struct NeighbourMonths {
  std::u16string_view next;
  std::u16string_view previous;
};
// jalaliListIndex is the Persian list's position (used in Jalali Mode).
NeighbourMonths neighbourMonths(const HijriMonths& hijri, CalendarMode mode, int32_t jalaliListIndex,
                                CalendarDate viewDate);
