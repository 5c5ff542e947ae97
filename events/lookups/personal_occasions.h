// The user's own occasions: a personal events.ini in the shipped file's
// format, plus sections "1m" for Gregorian months. Read through the data-file
// reader in force like the shipped occasions; with no personal file every
// lookup is empty and nothing changes.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

// The calendar an occasion is filed under; its value is the first digit of
// the section name.
enum class OccasionCalendar : int32_t { Persian = 0, Gregorian = 1, Hijri = 2 };

// "0m", "1m" or "2m"; a Hijri Safar gets "a" or "b" by its length in the
// table, as in the shipped file.
std::u16string personalSectionName(OccasionCalendar calendar, int32_t month,
                                   const HijriMonthTable& monthTable);

struct PersonalOccasion {
  OccasionCalendar calendar;
  CalendarDate date;     // in that calendar
  std::u16string value;  // "text,flag", read as the shipped values are
};

// The personal occasions of one day, at most one per calendar, in the order
// Persian, Gregorian, Hijri.
struct DayPersonalOccasions {
  PersonalOccasion items[3];
  int32_t count = 0;
};
DayPersonalOccasions personalOccasionsOn(JulianDay jd);
// False when there is no personal file to read: the callers that run for
// every day of a page then skip the lookups and keep the shipped cost.
bool personalOccasionsPossible();
// (isPersonalHoliday, which reads their flags, is with the holiday test in
// events/lookups/occasions.h.)
