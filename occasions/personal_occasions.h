// The user's own occasions: a personal events.ini in the shipped file's
// format, plus sections "1m" for Gregorian months, held in the data value
// like the shipped occasions; with no personal file every lookup is empty
// and nothing changes.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"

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
DayPersonalOccasions personalOccasionsOn(const CalendarData& data, JulianDay jd);
// False when there is no personal file: the callers that run for every day
// of a page then skip the lookups and keep the shipped cost.
inline bool personalOccasionsPossible(const CalendarData& data) { return !data.personal.empty; }
// (isPersonalHoliday, which reads their flags, is with the holiday test in
// occasions/occasions.h.)
