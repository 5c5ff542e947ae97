// The official holidays of one Persian year, and optionally the user's own
// occasions, as an iCalendar file (RFC 5545) that any calendar application
// can import: all-day events, UTF-8, CRLF, lines folded at 75 octets.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "events/lookups/personal_occasions.h"

enum class HolidaySource { ShippedPersian, ShippedHijri, Personal, Official };

struct CalendarEvent {
  JulianDay day;
  HolidaySource source;
  OccasionCalendar calendar;  // the calendar the occasion is filed under
  CalendarDate filedDate;     // its date in that calendar
  std::u16string text;
  bool holiday;               // flag 1
  bool predictedHijri;        // a Hijri date in a predicted month
  std::u16string category = {};  // CATEGORIES when not empty
};

// Every day of the Persian year: the flag-1 occasions of events.ini (Persian
// and Hijri sections) and, when withPersonal, every personal occasion.
std::vector<CalendarEvent> yearEvents(int32_t persianYear, bool withPersonal);

// Whether every day of the Persian year has a Hijri date from the table.
bool persianYearInHijriRange(int32_t persianYear);

// The whole file for the events of the Persian year; the calendar's name is
// "تعطیلات" and the year unless another name is given.
std::string icalendarText(int32_t persianYear, const std::vector<CalendarEvent>& events,
                          std::u16string_view calendarName = {});

// One content line folded at 75 octets, never inside a UTF-8 sequence;
// each line ends in CRLF, continuation lines start with a space.
std::string foldContentLine(std::string_view line);
// TEXT value escaping: backslash, semicolon, comma and line breaks.
std::string escapeText(std::string_view text);
