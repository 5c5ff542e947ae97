// The primary month of the shown date and the column counter that puts
// every day under its weekday; the grid and both secondary calendars walk
// the same positions, so their numbers always share a cell.
#pragma once
#include <cstdint>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

struct PrimaryMonth {
  int32_t year;
  int32_t month;
  JulianDay dayZero;  // J0: the day before day 1
  int32_t length;     // n
};

// The month of mode's calendar that contains the shown date.
PrimaryMonth primaryMonth(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate);
// The date of day number jd in mode's calendar.
CalendarDate primaryDate(const HijriMonths& hijri, CalendarMode mode, JulianDay jd);

// Column counter at the start of the walk: 2 + the weekday (Monday 0) of
// day 0. Taken as a floor remainder so that a day number below 0 still lands
// in its weekday's column.
constexpr int32_t firstGridColumn(JulianDay dayZero) {
  const int32_t r = dayZero % 7;
  return (r < 0 ? r + 7 : r) + 2;
}

// Position of a column counter in the row: right to left in Jalali and
// Hijri Mode, left to right in Miladi Mode.
constexpr int32_t gridPosition(CalendarMode mode, int32_t col) { return mode == ModeMiladi ? col : 6 - col; }

// Visits every position of the grid, rows 1 (or 0 when day 1 falls on
// Saturday to Monday) to 6, seven per row, calling
// visit(placed, day, col, row): placed days carry the day and the column
// counter after its increment (its weekday, 0 = Saturday ... 6 = Friday).
template <typename Visit>
constexpr void walkGrid(JulianDay dayZero, int32_t length, Visit&& visit) {
  int32_t col = firstGridColumn(dayZero);
  int32_t day = 0;
  for (int32_t row = col < 6 ? 1 : 0; row <= 6; ++row) {
    for (int32_t k = 0; k < 7; ++k) {
      if (col < 6 && day < length) {
        ++day;
        ++col;
        visit(true, day, col, row);
      } else {
        visit(false, day, col, row);
      }
    }
    col -= 7;
  }
}
