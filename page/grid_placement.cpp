/*
 * Finds dates and months in the calendar of the current mode, with day numbers as the common
 * ground between the calendars.
 */
#include "page/grid_placement.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"

CalendarDate primaryDate(const HijriMonths& hijri, CalendarMode mode, JulianDay jd) {
  if (mode == ModeJalali) return jdToJalali(jd);
  if (mode == ModeHijri) return jdToHijri(hijri, jd);
  return jdToGregorian(jd);
}

PrimaryMonth primaryMonth(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate) {
  if (mode == ModeMiladi) {
    // The shown date is already Gregorian, so its month is used directly; day 0 gives the day
    // number just before the 1st.
    return {viewDate.year, viewDate.month, gregorianToJd(viewDate.year, viewDate.month, 0),
            gregorianMonthDays(viewDate.year, viewDate.month)};
  }
  // Goes through the day number, since viewDate is Gregorian in every mode.
  const CalendarDate p = primaryDate(hijri, mode, gregorianToJd(viewDate));
  if (mode == ModeJalali) {
    return {p.year, p.month, jalaliToJd(p.year, p.month, 0), jalaliMonthDays(p.year, p.month)};
  }
  // jdToHijri keeps the month within 1 to 12, so the table slot exists.
  return {p.year, p.month, hijriToJd(hijri, p.year, p.month, 0), hijriMonthTable(hijri, p.year)[p.month]};
}
