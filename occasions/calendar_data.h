// What the data files say, as one immutable value: the Hijri month table of
// calendar.ini, the occasions of events.ini, the user's own occasions and
// Iran's official calendar (official-occasions.txt). It
// is built by loadCalendarData (calendar_data_loader.h) and handed down by
// const reference; every calendar, occasion and page function that needs the
// files takes it and reads nothing else. Further sources (corrections of the
// Hijri months, more occasion files) are layered into it by the loader.
#pragma once
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_corrections.h"
#include "occasions/holiday_years.h"
#include "occasions/occasion_tables.h"
#include "occasions/official_calendar.h"

struct CalendarData {
  HijriMonths hijri = arithmeticHijriMonths();
  OccasionTables occasions;  // the shipped events.ini
  OccasionTables personal;   // the user's own events.ini
  HolidayYears holidays;     // the shipped holidays by Persian year, from the two above
  // The user's Hijri month corrections as measured against calendar.ini;
  // in force (in hijri) only when ok, else problem says why not.
  CorrectedHijriTable hijriCorrections;
  // Iran's official calendar; empty when its file is missing or unreadable.
  OfficialCalendar official;
};
