// The date record and day number shared by the three calendars.
#pragma once
#include <cstdint>

// Julian day number of a civil day; day 0 is a Monday (24 November -4713).
using JulianDay = int32_t;

// One record for all three calendars; the routine that made it says which.
struct CalendarDate {
  int32_t year;
  int32_t month;
  int32_t day;
  friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The primary calendar of the page.
enum CalendarMode : int32_t { ModeJalali = 0, ModeMiladi = 1, ModeHijri = 2 };
