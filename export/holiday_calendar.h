// The official holidays of one Persian year, and optionally the user's own
// occasions, as an iCalendar file (RFC 5545) that any calendar application
// can import: all-day events, UTF-8, CRLF, lines folded at 75 octets.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_corrections.h"
#include "occasions/personal_occasions.h"

enum class HolidaySource { ShippedPersian, ShippedHijri, Personal, Official };

struct CalendarEvent {
  JulianDay day;
  HolidaySource source;
  OccasionCalendar calendar;  // the calendar the occasion is filed under
  CalendarDate filedDate;     // its date in that calendar
  std::u16string text;
  bool holiday;                  // flag 1
  bool predictedHijri;           // a Hijri date in a predicted month
  std::u16string category = {};  // CATEGORIES when not empty
  // When what places the event last changed (seconds since 1970, UTC): a
  // correction or an installed update of its Hijri month, an edit of the
  // personal file. 0 for the shipped data, which never changes in place.
  int64_t revisedAt = 0;
  // An occasion given by a rule rather than a day, as its year, month and
  // rule ("1449-2-last": the month's last day; "1405-7-2-fri", "1404-12-
  // last-wed-1" with days after or before): its UID names the rule instead
  // of the day, so that a change of a month's length that moves the day
  // keeps its identity. Empty for a fixed day.
  std::string rule = {};
  // A personal occasion of every month or of one year: one event per day it falls on.
  PersonalRepeat repeat = PersonalRepeat::Yearly;
};

// When the Hijri days from..to (inclusive) were last placed anew, e.g. by the
// user's correction of their month.
struct HijriRevision {
  JulianDay from;
  JulianDay to;
  int64_t revisedAt;
};

// The days a removed correction moved back (the month before and the month,
// as the table now places them), revised when it was removed: a SEQUENCE
// never falls back when a correction goes.
std::vector<HijriRevision> removalRevisions(std::span<const HijriCorrectionRemoval> removals,
                                            const HijriMonths& hijri);

// What the export needs beyond the data files: whether the user's own
// occasions go in, when their file last changed, and the Hijri revisions.
struct ExportSources {
  bool withPersonal = false;
  int64_t personalRevisedAt = 0;
  int64_t occasionsRevisedAt = 0;  // an installed update of the occasions
  std::vector<HijriRevision> hijriRevisions;
};

// Every day of the Persian year: the flag-1 occasions of events.ini (Persian
// and Hijri sections) and, when sources.withPersonal, every personal occasion.
std::vector<CalendarEvent> yearEvents(const CalendarData& data, int32_t persianYear,
                                      const ExportSources& sources);

// Gives events made elsewhere (the official calendar's) the revisions of
// sources: the occasions' update, and the Hijri revision of their day.
void reviseEvents(std::vector<CalendarEvent>& events, const ExportSources& sources);

// Whether every day of the Persian year has a Hijri date from the table.
bool persianYearInHijriRange(const HijriLimits& limits, int32_t persianYear);

// Days first..last, both included: an export of other days than a Persian year.
struct DayRange {
  JulianDay first;
  JulianDay last;
};
// The next 12 months from the day on: to the day before the same day of the
// Persian calendar a year later (the year's last day when that day is none).
DayRange twelveMonthsFrom(JulianDay day);
// Whether every day of the range has a Hijri date from the table.
bool daysInHijriRange(const HijriLimits& limits, DayRange days);
// The events of the range, in order of day: those of each Persian year it
// touches (as eventsOfYear gives them), less the days outside it.
template <typename EventsOfYear>
std::vector<CalendarEvent> rangeEvents(DayRange days, EventsOfYear eventsOfYear);
// The range's events from the data files, as yearEvents gives them.
std::vector<CalendarEvent> rangeEvents(const CalendarData& data, DayRange days, const ExportSources& sources);
// The calendar's name for a range, what it holds and its days:
// "تعطیلات ۱۴۰۵/۱۰/۱۱ تا ۱۴۰۶/۱۰/۱۰".
inline constexpr std::u16string_view HolidaysName = u"تعطیلات";
std::u16string rangeCalendarName(std::u16string_view holds, DayRange days);

// The whole file for the events of the Persian year; the calendar's name is
// "تعطیلات" and the year unless another name is given. An event's UID names
// the occasion and its year (or its rule), not its day, and its SEQUENCE
// grows with revisedAt (minutes since 2000; 0 for the shipped data), so a
// client that imports a corrected export moves the event instead of adding
// a second one. LAST-MODIFIED is the event's revision. DTSTAMP is, as RFC
// 5545 has it for a file with METHOD, when the file was made: createdAt
// (seconds since 1970) when given, else the latest revision of anything in
// it (at least 1 Farvardin of the year), so that the same data gives the
// same bytes and no DTSTAMP comes before a LAST-MODIFIED.
std::string icalendarText(int32_t persianYear, const std::vector<CalendarEvent>& events,
                          std::u16string_view calendarName = {}, int64_t createdAt = 0);

// One content line folded at 75 octets, never inside a UTF-8 sequence;
// each line ends in CRLF, continuation lines start with a space.
std::string foldContentLine(std::string_view line);
// TEXT value escaping: backslash, semicolon, comma and line breaks.
std::string escapeText(std::string_view text);
// "YYYYMMDDTHHMMSSZ" of a time in seconds since 1970 (UTC).
std::string utcStampText(int64_t secondsSince1970);
// The SEQUENCE of an event revised then.
int64_t sequenceOf(int64_t revisedAt);

int32_t persianYearOf(JulianDay day);
template <typename EventsOfYear>
std::vector<CalendarEvent> rangeEvents(DayRange days, EventsOfYear eventsOfYear) {
  std::vector<CalendarEvent> events;
  for (int32_t year = persianYearOf(days.first); year <= persianYearOf(days.last); ++year) {
    for (CalendarEvent& e : eventsOfYear(year)) {
      if (e.day >= days.first && e.day <= days.last) events.push_back(std::move(e));
    }
  }
  return events;
}
