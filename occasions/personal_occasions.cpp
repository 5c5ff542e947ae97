/*
 * Collects the user's own occasions for one day number. The day is converted to the Persian,
 * Gregorian and Hijri calendars in turn, each date picks a section and day in that calendar's
 * table, and a hit is appended together with its date. The items therefore keep that order, and a
 * day without hits comes back with count 0.
 */
#include "occasions/personal_occasions.h"

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"

namespace {
void addIfFound(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date,
                const OccasionValue& value) {
  // No bounds check is needed: the one caller makes at most three calls per day, matching the
  // three items.
  if (!value.empty()) day.items[day.count++] = {calendar, date, value};
}
}  // namespace

DayPersonalOccasions personalOccasionsOn(const CalendarData& data, JulianDay jd) {
  DayPersonalOccasions day;
  if (!personalOccasionsPossible(data)) return day;
  const OccasionTables& own = data.personal;
  const CalendarDate persian = jdToJalali(jd);
  addIfFound(day, OccasionCalendar::Persian, persian,
             occasionOn(own.persian, MonthSections, persian.month, persian.day));
  const CalendarDate gregorian = jdToGregorian(jd);
  addIfFound(day, OccasionCalendar::Gregorian, gregorian,
             occasionOn(own.gregorian, MonthSections, gregorian.month, gregorian.day));
  // As in the shipped file, a Hijri year of 0 or less has no occasions; only
  // Safar needs its year's table.
  const CalendarDate hijri = jdToHijri(data.hijri, jd);
  if (hijri.year > 0) {
    const HijriMonthTable table =
        hijri.month == 2 ? hijriMonthTable(data.hijri, hijri.year) : HijriMonthTable{};
    addIfFound(day, OccasionCalendar::Hijri, hijri,
               occasionOn(own.hijri, HijriSections, hijriSectionIndex(hijri.month, table),
                          hijri.day));
  }
  return day;
}
