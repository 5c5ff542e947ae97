/*
 * Turns a Persian year into iCalendar text in two separate stages. yearEvents walks the year day
 * by day and gathers occasions; icalendarText writes the list in the order given, using its year
 * only for the stamp and the default name. Free text is escaped first, then every line is folded.
 * Neither stage calls persianYearInHijriRange, so a caller who needs that answer must ask for it.
 */
#include "events/holiday_calendar.h"

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/lookups/occasions.h"
#include "velmora_version.h"

namespace {

// The later separator goes first, so that erasing it does not move the one at index 4; this relies
// on a four-digit year and a two-digit month.
std::string ymd(CalendarDate g) { return toUtf8(gregorianDateText(g)).erase(7, 1).erase(4, 1); }

// FNV-1a of the UTF-8 text: the identifier stays the same from run to run
// and from machine to machine.
uint64_t textHash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  // The bytes must be unsigned: a negative char would be sign-extended and disturb the upper bits
  // of the hash.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex(uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = digits[v & 15];
  return out;
}

// The identifier rests on the day, the kind of source, the filed calendar, month and day, and the
// text. A changed flag or category keeps it; a changed text or a renumbered OccasionCalendar gives
// a new one.
std::string uidOf(const CalendarEvent& e) {
  const char* source = e.source == HolidaySource::Personal ? "personal" : "official";
  return ymd(jdToGregorian(e.day)) + "-" + source + "-" +
         std::to_string(static_cast<int32_t>(e.calendar)) + "-" +
         std::to_string(e.filedDate.month) + "-" + std::to_string(e.filedDate.day) + "-" +
         hex(textHash(toUtf8(e.text))) + "@velmora";
}

std::u16string filedDateText(const CalendarEvent& e) {
  switch (e.calendar) {
    case OccasionCalendar::Persian: return persianDateInWords(e.filedDate);
    case OccasionCalendar::Gregorian: return gregorianDateText(e.filedDate);
    case OccasionCalendar::Hijri: return hijriDateInWords(e.filedDate);
  }
  return {};
}

std::u16string descriptionOf(const CalendarEvent& e) {
  // Shipped events reach the last wording without a look at their flag, which fits yearEvents
  // adding them only with flag 1.
  std::u16string d = e.source == HolidaySource::Personal
                         ? (e.holiday ? u"مناسبت شخصی (تعطیل)" : u"مناسبت شخصی")
                     : e.source == HolidaySource::Official && !e.holiday ? u"مناسبت رسمی"
                                                                          : u"تعطیل رسمی";
  d += u"، " + filedDateText(e);
  if (e.predictedHijri) {
    d += u"\n";
    d += PredictedHijriMark;
    d += u": ماه قمری پیش‌بینی شده است و تاریخ ممکن است یک روز جابه‌جا شود.";
  }
  return d;
}

void addLine(std::string& out, std::string_view line) { out += foldContentLine(line); }

}  // namespace

bool persianYearInHijriRange(int32_t persianYear) {
  const HijriLimits& limits = hijriLimits();
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  const JulianDay last = jalaliToJd(persianYear + 1, 1, 1) - 1;
  return limits.minJulianday > 0 && first >= limits.minJulianday && last <= limits.maxJulianday;
}

std::vector<CalendarEvent> yearEvents(int32_t persianYear, bool withPersonal) {
  std::vector<CalendarEvent> events;
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  const JulianDay end = jalaliToJd(persianYear + 1, 1, 1);
  // Stopping before the next year's first day needs no leap-year test. One day may add several
  // events, in the order Persian, Hijri, personal.
  for (JulianDay jd = first; jd < end; ++jd) {
    const CalendarDate p = jdToJalali(jd);
    const CalendarDate h = jdToHijri(jd);
    const bool predicted = isPredictedHijriDay(jd);
    const OccasionValue persian = persianOccasion(p.month, p.day);
    if (occasionFlag(persian) == 1) {
      events.push_back({jd, HolidaySource::ShippedPersian, OccasionCalendar::Persian, p,
                        std::u16string(occasionText(persian)), true, false});
    }
    const OccasionValue hijri = hijriOccasion(h.year, h.month, h.day);
    if (occasionFlag(hijri) == 1) {
      events.push_back({jd, HolidaySource::ShippedHijri, OccasionCalendar::Hijri, h,
                        std::u16string(occasionText(hijri)), true, predicted});
    }
    if (!withPersonal) continue;
    const DayPersonalOccasions own = personalOccasionsOn(jd);
    for (int32_t i = 0; i < own.count; ++i) {
      const PersonalOccasion& o = own.items[i];
      // Personal occasions are kept whatever their flag, which only sets the holiday field; the
      // prediction mark is just for those filed by a Hijri date.
      events.push_back({jd, HolidaySource::Personal, o.calendar, o.date,
                        std::u16string(occasionText(o.value)), occasionFlag(o.value) == 1,
                        o.calendar == OccasionCalendar::Hijri && predicted});
    }
  }
  return events;
}

std::string foldContentLine(std::string_view line) {
  std::string out;
  size_t room = 75;
  while (line.size() > room) {
    // line[cut] would start the next piece, so while it is a continuation byte the cut moves left:
    // a two-byte letter at 74 and 75 moves it from 75 to 74.
    size_t cut = room;
    // Back up to the start of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    room = 74;  // the leading space counts
  }
  out.append(line);
  out += "\r\n";
  return out;
}

// Bytes can be tested singly because UTF-8 has no ASCII values inside a longer sequence. Dropping
// the carriage return turns CRLF into one escaped break.
std::string escapeText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ';' || c == ',') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out.push_back(c);
    }
  }
  return out;
}

std::string icalendarText(int32_t persianYear, const std::vector<CalendarEvent>& events,
                          std::u16string_view calendarName) {
  // The stamp is 1 Farvardin of the year, so the same input gives the same file.
  const std::string stamp = ymd(jdToGregorian(jalaliToJd(persianYear, 1, 1))) + "T000000Z";
  std::string out;
  addLine(out, "BEGIN:VCALENDAR");
  addLine(out, "VERSION:2.0");
  addLine(out, "PRODID:-//Velmora//velmora-ics " VELMORA_VERSION_TEXT "//FA");
  addLine(out, "CALSCALE:GREGORIAN");
  addLine(out, "METHOD:PUBLISH");
  const std::u16string name =
      calendarName.empty() ? u"تعطیلات " + std::u16string(toPersianDigits(persianYear))
                           : std::u16string(calendarName);
  addLine(out, "X-WR-CALNAME:" + escapeText(toUtf8(name)));
  for (const CalendarEvent& e : events) {
    const CalendarDate start = jdToGregorian(e.day);
    // DTEND is exclusive, so a one-day event ends on the following date; adding to the day number
    // carries over month ends, as from 31 March to 1 April.
    const CalendarDate next = jdToGregorian(e.day + 1);
    addLine(out, "BEGIN:VEVENT");
    addLine(out, "UID:" + uidOf(e));
    addLine(out, "DTSTAMP:" + stamp);
    addLine(out, "DTSTART;VALUE=DATE:" + ymd(start));
    addLine(out, "DTEND;VALUE=DATE:" + ymd(next));
    addLine(out, "SUMMARY:" + escapeText(toUtf8(e.text)));
    addLine(out, "DESCRIPTION:" + escapeText(toUtf8(descriptionOf(e))));
    // The escaped comma keeps a category that contains one from being read as two.
    if (!e.category.empty()) addLine(out, "CATEGORIES:" + escapeText(toUtf8(e.category)));
    addLine(out, "TRANSP:TRANSPARENT");
    addLine(out, "END:VEVENT");
  }
  addLine(out, "END:VCALENDAR");
  return out;
}
