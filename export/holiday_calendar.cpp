/*
 * Collects the occasions of a Persian year, or of a range of days, and writes them as iCalendar
 * text. yearEvents walks the year day by day and makes one CalendarEvent for each occasion it
 * finds; rangeEvents draws on it through a callback. reviseEvents can then raise the events'
 * revision times, which has to happen before icalendarText turns them into LAST-MODIFIED and
 * SEQUENCE. The identity from uidOf leaves the Gregorian day out while the sequence number grows
 * with each revision, so a calendar application can move an event it already holds. No clock is
 * read here: every time comes in from the caller as seconds since 1970.
 */
#include "export/holiday_calendar.h"

#include <algorithm>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasions.h"
#include "velmora_version.h"
#include "text/utf8.h"

namespace {

// Erases the later separator first, so that index 4 still points at the earlier one: 2025-03-21
// becomes 2025-0321, then 20250321.
std::string ymd(CalendarDate g) { return toUtf8(gregorianDateText(g)).erase(7, 1).erase(4, 1); }

constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t SecondsPerMinute = 60;
constexpr JulianDay UnixEpochJulianDay = 2440588;  // 1 January 1970
constexpr int64_t Year2000Seconds = 946684800;     // 1 January 2000, 00:00 UTC

char calendarLetter(OccasionCalendar calendar) {
  switch (calendar) {
    case OccasionCalendar::Persian: return 'p';
    case OccasionCalendar::Gregorian: return 'g';
    case OccasionCalendar::Hijri: return 'h';
  }
  return '?';
}

// FNV-1a of the UTF-8 text: the same from run to run and machine to machine.
uint64_t textHash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  // Read as unsigned char: a signed char would sign-extend the bytes of Persian letters, and the
  // hash would then differ between platforms.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Fills from the last digit backwards, so the result has 16 digits with leading zeros: 255 gives
// 00000000000000ff.
std::string hex(uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = digits[v & 15];
  return out;
}

// These words become part of the UID, so changing one makes every event of that source look new to
// a calendar that already imported it. Both shipped sources fall to the default, "official", while
// HolidaySource::Official gives "occasion".
const char* sourceName(HolidaySource source) {
  switch (source) {
    case HolidaySource::Personal: return "personal";
    case HolidaySource::Official: return "occasion";
    default: return "official";
  }
}

// The occasion and the year of its own calendar: at most one occasion of
// events.ini or of the personal file sits on a date of a calendar (the
// official calendar's several are told apart by their text), and a Persian
// year can hold the same Hijri date twice, in two Hijri years. The
// Gregorian day is left out, so a correction that moves the day keeps the
// identity.
std::string uidOf(const CalendarEvent& e) {
  // A rule, where there is one, stands in for the date. A shipped Persian holiday on 1/1/1404 gets
  // "official-p1404-1-1@velmora"; a shipped Hijri one on Safar's last day in 1446 gets
  // "official-h1446-2-last@velmora", whether that day is the 29th or the 30th.
  const std::string dateOrRule = !e.rule.empty() ? e.rule
                                                 : std::to_string(e.filedDate.year) + "-" +
                                                       std::to_string(e.filedDate.month) + "-" +
                                                       std::to_string(e.filedDate.day);
  std::string uid = std::string(sourceName(e.source)) + "-" + calendarLetter(e.calendar) + dateOrRule;
  if (e.source == HolidaySource::Official) uid += "-" + hex(textHash(toUtf8(e.text)));
  if (e.repeat == PersonalRepeat::Monthly) uid += "-monthly";
  if (e.repeat == PersonalRepeat::Once) uid += "-once";
  return uid + "@velmora";
}

// Both ends of a revision's range count. Where ranges overlap the latest time wins, and 0 means
// that no revision touches the day.
int64_t hijriRevisionOn(JulianDay jd, const std::vector<HijriRevision>& revisions) {
  int64_t latest = 0;
  for (const HijriRevision& r : revisions) {
    if (jd >= r.from && jd <= r.to && r.revisedAt > latest) latest = r.revisedAt;
  }
  return latest;
}

// For 0 to 99 only: 7 gives "07", while a larger value would give a character that is no digit.
std::string twoDigits(int64_t v) {
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::u16string filedDateText(const CalendarEvent& e) {
  switch (e.calendar) {
    case OccasionCalendar::Persian: return persianDateInWords(e.filedDate);
    case OccasionCalendar::Gregorian: return gregorianDateText(e.filedDate);
    case OccasionCalendar::Hijri: return hijriDateInWords(e.filedDate);
  }
  return {};
}

// The first line says what kind of occasion it is and gives its date in its own calendar. Shipped
// events take the last branch, the official holiday, since yearEvents adds them only with flag 1.
std::u16string descriptionOf(const CalendarEvent& e) {
  std::u16string d = e.source == HolidaySource::Personal
                         ? (e.holiday ? u"مناسبت شخصی (تعطیل)" : u"مناسبت شخصی")
                     : e.source == HolidaySource::Official && !e.holiday ? u"مناسبت رسمی"
                                                                         : u"تعطیل رسمی";
  d += u"، " + filedDateText(e);
  if (e.predictedHijri) {
    d += u"\n";
    d += PredictedHijriMark;
    d +=
        u": ماه قمری پیش‌بینی شده است و تاریخ ممکن است یک روز جابه‌جا شود.";
  }
  return d;
}

// A predicted lunar date carries the mark in the title too, where a
// calendar application shows it without opening the event.
std::u16string summaryOf(const CalendarEvent& e) {
  if (!e.predictedHijri) return e.text;
  return e.text + u" (" + std::u16string(PredictedHijriMark) + u")";
}

void addLine(std::string& out, std::string_view line) { out += foldContentLine(line); }

// events.ini files Safar in two forms, of 29 and of 30 days: an occasion on
// the last day of either is the occasion of Safar's last day.
std::string safarLastDayRule(const CalendarData& data, CalendarDate hijri) {
  constexpr int32_t Safar = 2;
  if (hijri.month != Safar) return {};
  // The length comes from the month table in force. In a Safar of 30 days the 29th gets no rule
  // and keeps its plain date as identity; in one of 29 days it gets "1446-2-last".
  if (hijri.day != hijriMonthTable(data.hijri, hijri.year)[Safar]) return {};
  return std::to_string(hijri.year) + "-2-last";
}

}  // namespace

// Times are only ever raised, so a second call with the same sources changes nothing. The Hijri
// revision is looked up by the day the event falls on now, and only for events filed under the
// Hijri calendar.
void reviseEvents(std::vector<CalendarEvent>& events, const ExportSources& sources) {
  for (CalendarEvent& e : events) {
    const int64_t lunar =
        e.calendar == OccasionCalendar::Hijri ? hijriRevisionOn(e.day, sources.hijriRevisions) : 0;
    e.revisedAt = std::max({e.revisedAt, sources.occasionsRevisedAt, lunar});
  }
}

std::vector<HijriRevision> removalRevisions(std::span<const HijriCorrectionRemoval> removals,
                                            const HijriMonths& hijri) {
  std::vector<HijriRevision> out;
  for (const HijriCorrectionRemoval& r : removals) {
    // Month 0 is the year before's last, month 13 the next year's first.
    out.push_back({hijriToJd(hijri, r.year, r.month - 1, 1), hijriToJd(hijri, r.year, r.month + 1, 1) - 1,
                   r.removedAt});
  }
  return out;
}

bool persianYearInHijriRange(const HijriLimits& limits, int32_t persianYear) {
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  const JulianDay last = jalaliToJd(persianYear + 1, 1, 1) - 1;
  // A lower limit of 0 or less counts as no range at all. Otherwise the whole year must lie
  // inside, from 1 Farvardin to the last day of Esfand.
  return limits.minJulianday > 0 && first >= limits.minJulianday && last <= limits.maxJulianday;
}

int32_t persianYearOf(JulianDay day) { return jdToJalali(day).year; }

DayRange twelveMonthsFrom(JulianDay day) {
  const CalendarDate p = jdToJalali(day);
  // The range includes both ends, so it normally stops the day before the same date next year: 15
  // Mehr 1404 runs to 14 Mehr 1405. From 30 Esfand 1403 the day is clamped to 29 Esfand 1404, and
  // nothing is subtracted, since that day is already the last before the missing 30th.
  const int32_t dayNextYear = std::min(p.day, jalaliMonthDays(p.year + 1, p.month));
  return {day, jalaliToJd(p.year + 1, p.month, dayNextYear) - (dayNextYear == p.day ? 1 : 0)};
}

bool daysInHijriRange(const HijriLimits& limits, DayRange days) {
  // A range whose last day comes before its first is refused too.
  return limits.minJulianday > 0 && days.first <= days.last && days.first >= limits.minJulianday &&
         days.last <= limits.maxJulianday;
}

std::vector<CalendarEvent> rangeEvents(const CalendarData& data, DayRange days,
                                       const ExportSources& sources) {
  // The lambda holds data and sources by reference, so it must not be kept beyond this call.
  return rangeEvents(days, [&](int32_t year) { return yearEvents(data, year, sources); });
}

std::u16string rangeCalendarName(std::u16string_view holds, DayRange days) {
  return std::u16string(holds) + u" " + persianDateNumeric(jdToJalali(days.first), true) + u" تا " +
         persianDateNumeric(jdToJalali(days.last), true);
}

std::vector<CalendarEvent> yearEvents(const CalendarData& data, int32_t persianYear,
                                      const ExportSources& sources) {
  std::vector<CalendarEvent> events;
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  // The first day of the next year, itself left out, so a leap year's 30 Esfand is covered without
  // a special case.
  const JulianDay end = jalaliToJd(persianYear + 1, 1, 1);
  for (JulianDay jd = first; jd < end; ++jd) {
    const CalendarDate p = jdToJalali(jd);
    const CalendarDate h = jdToHijri(data.hijri, jd);
    const bool predicted = isPredictedHijriDay(data.hijri, jd);
    const int64_t hijriRevised = hijriRevisionOn(jd, sources.hijriRevisions);
    const OccasionValue& persian = persianOccasion(data, p.month, p.day);
    if (occasionFlag(persian) == 1) {
      // The fields are filled by position, here and in the two calls below, so a field added to or
      // moved within CalendarEvent must be followed in all three.
      events.push_back({jd,
                        HolidaySource::ShippedPersian,
                        OccasionCalendar::Persian,
                        p,
                        std::u16string(occasionText(persian)),
                        true,
                        false,
                        {},
                        sources.occasionsRevisedAt});
    }
    // Looked up independently of the Persian occasion: a day that is a holiday in both calendars
    // yields two events, each with its own identity.
    const OccasionValue& hijri = hijriOccasion(data, h.year, h.month, h.day);
    if (occasionFlag(hijri) == 1) {
      events.push_back({jd,
                        HolidaySource::ShippedHijri,
                        OccasionCalendar::Hijri,
                        h,
                        std::u16string(occasionText(hijri)),
                        true,
                        predicted,
                        {},
                        std::max(sources.occasionsRevisedAt, hijriRevised),
                        safarLastDayRule(data, h)});
    }
    // Personal occasions are added whatever their flag, which only sets the holiday field, whereas
    // the shipped ones above need flag 1. Only those filed under the Hijri calendar take on the
    // prediction mark and the Hijri revision time.
    if (!sources.withPersonal) continue;
    const DayPersonalOccasions own = personalOccasionsOn(data, jd);
    for (int32_t i = 0; i < own.count; ++i) {
      const PersonalOccasion& o = own.items[i];
      const bool lunar = o.calendar == OccasionCalendar::Hijri;
      events.push_back({jd,
                        HolidaySource::Personal,
                        o.calendar,
                        o.date,
                        std::u16string(occasionText(o.value)),
                        occasionFlag(o.value) == 1,
                        lunar && predicted,
                        {},
                        std::max(sources.personalRevisedAt, lunar ? hijriRevised : 0),
                        {},
                        o.repeat});
    }
  }
  return events;
}

// iCalendar limits a line to 75 bytes without its line end, and a continuation starts with a
// space. A line of 160 ASCII bytes becomes pieces of 75, 74 and 11; one of exactly 75 stays whole.
// The closing CRLF is added here, so callers pass the line without one.
std::string foldContentLine(std::string_view line) {
  std::string out;
  size_t room = 75;
  while (line.size() > room) {
    // line[cut] is the first byte of the next piece. If it continues a character, the cut moves
    // back so that the character goes over whole.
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

// For text values only, and before folding, since the added backslashes count towards the line
// length. A line break becomes a backslash and the letter n; dropping '\r' makes CRLF give one
// break, not two.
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

std::string utcStampText(int64_t secondsSince1970) {
  // Rounds down for times before 1970 too, so that rest stays within 0 to 86399: -1 gives day -1
  // and rest 86399, which is 19691231T235959Z.
  const int64_t days = secondsSince1970 >= 0 ? secondsSince1970 / SecondsPerDay
                                             : -((-secondsSince1970 + SecondsPerDay - 1) / SecondsPerDay);
  const int64_t rest = secondsSince1970 - days * SecondsPerDay;
  const CalendarDate g = jdToGregorian(static_cast<JulianDay>(UnixEpochJulianDay + days));
  return ymd(g) + "T" + twoDigits(rest / 3600) + twoDigits(rest / 60 % 60) + twoDigits(rest % 60) + "Z";
}

// Whole minutes since 2000, so a later revision never gets a lower number, though two within the
// same minute may share one. 946684920 gives 2; an unknown time of 0 gives 0.
int64_t sequenceOf(int64_t revisedAt) {
  return revisedAt > Year2000Seconds ? (revisedAt - Year2000Seconds) / SecondsPerMinute : 0;
}

std::string icalendarText(int32_t persianYear, const std::vector<CalendarEvent>& events,
                          std::u16string_view calendarName, int64_t createdAt) {
  // 1 Farvardin of the year: the revision of the shipped data.
  const std::string stamp = ymd(jdToGregorian(jalaliToJd(persianYear, 1, 1))) + "T000000Z";
  int64_t latest = 0;
  for (const CalendarEvent& e : events) latest = std::max(latest, e.revisedAt);
  // Without a creation time the later of the year's stamp and the newest revision is used, so the
  // same input gives the same text on every run. Comparing the stamps as strings works because
  // they have a fixed width and run from year down to second.
  const std::string made =
      createdAt > 0 ? utcStampText(createdAt) : std::max(stamp, latest > 0 ? utcStampText(latest) : stamp);
  std::string out;
  addLine(out, "BEGIN:VCALENDAR");
  addLine(out, "VERSION:2.0");
  addLine(out, "PRODID:-//Velmora//velmora-ics " VELMORA_VERSION_TEXT "//FA");
  addLine(out, "CALSCALE:GREGORIAN");
  addLine(out, "METHOD:PUBLISH");
  const std::u16string name = calendarName.empty()
                                  ? u"تعطیلات " + std::u16string(toPersianDigits(persianYear).view())
                                  : std::u16string(calendarName);
  addLine(out, "X-WR-CALNAME:" + escapeText(toUtf8(name)));
  for (const CalendarEvent& e : events) {
    const CalendarDate start = jdToGregorian(e.day);
    // DTEND is exclusive in iCalendar, so an event of one whole day ends on the day after.
    const CalendarDate next = jdToGregorian(e.day + 1);
    addLine(out, "BEGIN:VEVENT");
    addLine(out, "UID:" + uidOf(e));
    // An event with no known revision falls back to the stamp of 1 Farvardin. DTSTAMP is shared by
    // the whole file, while LAST-MODIFIED and SEQUENCE follow each event's own revision.
    const std::string revised = e.revisedAt > 0 ? utcStampText(e.revisedAt) : stamp;
    addLine(out, "DTSTAMP:" + made);
    addLine(out, "LAST-MODIFIED:" + revised);
    addLine(out, "SEQUENCE:" + std::to_string(sequenceOf(e.revisedAt)));
    addLine(out, "DTSTART;VALUE=DATE:" + ymd(start));
    addLine(out, "DTEND;VALUE=DATE:" + ymd(next));
    addLine(out, "SUMMARY:" + escapeText(toUtf8(summaryOf(e))));
    addLine(out, "DESCRIPTION:" + escapeText(toUtf8(descriptionOf(e))));
    if (!e.category.empty()) addLine(out, "CATEGORIES:" + escapeText(toUtf8(e.category)));
    // Keeps the day from being shown as busy time.
    addLine(out, "TRANSP:TRANSPARENT");
    addLine(out, "END:VEVENT");
  }
  addLine(out, "END:VCALENDAR");
  return out;
}
