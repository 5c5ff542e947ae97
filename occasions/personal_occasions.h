// The user's own occasions: a personal events.ini in the shipped file's
// format, plus sections "1m" for Gregorian months, held in the data value
// like the shipped occasions; with no personal file every lookup is empty
// and nothing changes.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"

// How an occasion comes again: every year (the file's month sections),
// every month of its calendar, or in one given year only.
enum class PersonalRepeat : uint8_t { Yearly, Monthly, Once };

struct PersonalOccasion {
  OccasionCalendar calendar;
  CalendarDate date;    // in that calendar; a monthly one past its month's end keeps its own day
  OccasionValue value;  // "text,flag", read as the shipped values are, in the value's own text
  PersonalRepeat repeat = PersonalRepeat::Yearly;
  int32_t leadDays = 0;  // reminded so many days before; 0: on the day and the day before only
};

// The section an occasion is filed under as its lead time names it: "07",
// "22" for Safar, "0monthly", "07-1405".
std::u16string personalSectionName(OccasionCalendar calendar, int32_t month, PersonalRepeat repeat,
                                   int32_t year);

// The personal occasions of one day: the yearly ones, at most one per
// calendar, in the order Persian, Gregorian, Hijri; then those of every
// Persian and every Hijri month (on a month's last day also those of the
// days it lacks); then those of this year alone.
inline constexpr int32_t MaxPersonalPerDay = 16;
struct DayPersonalOccasions {
  PersonalOccasion items[MaxPersonalPerDay];
  int32_t count = 0;
};
DayPersonalOccasions personalOccasionsOn(const CalendarData& data, JulianDay jd);
// False when there is no personal file: the callers that run for every day
// of a page then skip the lookups and keep the shipped cost.
inline bool personalOccasionsPossible(const CalendarData& data) { return !data.personal.empty; }
// (isPersonalHoliday, which reads their flags, is with the holiday test in
// occasions/occasions.h.)
