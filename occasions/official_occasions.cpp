/*
 * Turns the lines of the official calendar into rules, and the rules into the days of one Persian
 * year. Parsing goes from the text to lines, fields and date tokens, and yields either an occasion
 * or a bad line number. Arranging resolves a rule in the nearby years of its own calendar, adds
 * the offset and keeps the days inside the Persian year, sorted and indexed by day. A lookup then
 * reads one range of that index. The arranged year holds indexes into the parsed occasions, so it
 * must be used with the same, unchanged calendar it was made from.
 */
#include "occasions/official_occasions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasion_categories.h"
#include "reader/profile_file.h"

namespace {

constexpr char16_t FieldSeparator = u'|';
constexpr char16_t CommentStart = u';';
// Calendar, date, category, same mark and title. This is a minimum: separators inside the title
// make more fields.
constexpr size_t FieldCount = 5;
constexpr int32_t MonthsInYear = 12;
// A bound for the parser alone, whatever the month or calendar; ruleDay tests the day against the
// real length of the month.
constexpr int32_t LongestMonth = 31;
// Days 1, 8, 15, 22 and 29 can share a weekday, so a month of up to 31 days has no sixth one.
constexpr int32_t MaxNth = 5;
constexpr int32_t MaxOffsetDays = 366;
constexpr int32_t MaxYear = 9999;
constexpr int32_t DaysInWeek = 7;
// A Persian year begins in March of this many years later: 1405 begins in 2026.
constexpr int32_t PersianToGregorianYears = 621;

// CR and LF are not listed because the text is cut into lines at them before anything is trimmed.
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0x1A || c == u'\v' || c == u'\f'; }

std::u16string_view trimmed(std::u16string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

bool sameWord(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// ASCII or Persian digits; nothing for anything else or more than four digits.
std::optional<int32_t> parseNumber(std::u16string_view s) {
  // Four digits keep n at 9999 or less, so the sum below cannot overflow.
  constexpr size_t MaxDigits = 4;
  if (s.empty() || s.size() > MaxDigits) return std::nullopt;
  int32_t n = 0;
  for (const char16_t c : s) {
    int32_t digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    if (c >= u'\u06F0' && c <= u'\u06F9') digit = c - u'\u06F0';
    if (digit < 0) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

// The parts are views into s, empty ones included, and an empty s gives one empty part. parseLine
// relies on the views to find where the title begins.
std::vector<std::u16string_view> split(std::u16string_view s, char16_t separator) {
  std::vector<std::u16string_view> parts;
  size_t start = 0;
  // Runs one step past the last character, so that the part after the last separator is pushed
  // too.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Splitting leaves an empty part between two neighbouring spaces; these are dropped. A tab is
// trimmed from the ends of a word but does not part two words by itself.
std::vector<std::u16string_view> words(std::u16string_view s) {
  std::vector<std::u16string_view> out;
  for (std::u16string_view part : split(s, u' ')) {
    part = trimmed(part);
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

std::optional<OccasionCalendar> parseCalendar(std::u16string_view s) {
  if (sameWord(s, u"persian")) return OccasionCalendar::Persian;
  if (sameWord(s, u"hijri")) return OccasionCalendar::Hijri;
  if (sameWord(s, u"gregorian")) return OccasionCalendar::Gregorian;
  return std::nullopt;
}

std::optional<OccasionCategory> parseCategory(std::u16string_view s) {
  for (const OccasionCategoryRow& row : OccasionCategoryRows) {
    if (sameWord(s, row.fileWord)) return row.category;
  }
  return std::nullopt;
}

std::optional<int32_t> parseWeekday(std::u16string_view s) {
  // The index is the weekday number that ruleDay compares with sundayFirstWeekday, so the order
  // must stay Sunday first.
  constexpr std::array<std::u16string_view, DaysInWeek> Names = {
      u"sunday", u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday"};
  for (size_t i = 0; i < Names.size(); ++i) {
    if (sameWord(s, Names[i])) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

std::optional<int32_t> parseOffset(std::u16string_view s) {
  // The sign is required: it tells an offset from the other tokens of a date.
  if (s.size() < 2 || (s[0] != u'+' && s[0] != u'-')) return std::nullopt;
  const std::optional<int32_t> n = parseNumber(s.substr(1));
  if (!n || *n > MaxOffsetDays) return std::nullopt;
  return s[0] == u'-' ? -*n : *n;
}

// "M/D", "Y/M/D", "M/last", "M/last WEEKDAY", "M/N WEEKDAY", "M/D last
// WEEKDAY", each with an optional "+K" or "-K".
bool parseDate(std::u16string_view field, OfficialOccasion& o) {
  // Fields of o are set as the tokens are read, so after a false return o may be half filled and
  // must be thrown away, as parseLine does.
  std::vector<std::u16string_view> tokens = words(field);
  if (tokens.empty() || tokens.size() > 4) return false;
  if (tokens.size() > 1) {
    // The offset is taken off first, so the token counts below see the date, "last" and the
    // weekday alone. One out of range, such as "+400", stays in the list and fails as a weekday.
    if (const std::optional<int32_t> offset = parseOffset(tokens.back())) {
      o.offsetDays = *offset;
      tokens.pop_back();
    }
  }
  // "last" between the date and the weekday: the last such weekday on or
  // before that day.
  const bool lastBy = tokens.size() == 3 && sameWord(tokens[1], u"last");
  // With "last" gone, "12/29 last wednesday" has the two tokens of "12/3 wednesday"; lastBy keeps
  // them apart.
  if (lastBy) tokens.erase(tokens.begin() + 1);
  if (tokens.size() > 2) return false;
  std::optional<int32_t> weekday;
  if (tokens.size() == 2) {
    weekday = parseWeekday(tokens[1]);
    if (!weekday) return false;
    o.weekday = *weekday;
  }
  const std::vector<std::u16string_view> parts = split(tokens[0], u'/');
  if (parts.size() == 3) {
    const std::optional<int32_t> year = parseNumber(parts[0]);
    // A given year goes with a plain day of the month; with a weekday or "last" the line is
    // refused.
    if (!year || *year < 1 || *year > MaxYear || weekday) return false;
    o.onlyYear = *year;
  } else if (parts.size() != 2) {
    return false;
  }
  const std::optional<int32_t> month = parseNumber(parts[parts.size() - 2]);
  if (!month || *month < 1 || *month > MonthsInYear) return false;
  o.month = *month;
  const std::u16string_view dayPart = parts.back();
  if (sameWord(dayPart, u"last")) {
    // Here "last" stands in place of the day: "3/last" is the month's last day, "3/last friday"
    // its last Friday.
    o.rule = weekday ? OccasionRule::LastWeekday : OccasionRule::LastDay;
    return o.onlyYear == 0 && !lastBy;
  }
  const std::optional<int32_t> n = parseNumber(dayPart);
  if (!n || *n < 1) return false;
  if (lastBy) {
    // A week back from day 7 would leave the month.
    o.rule = OccasionRule::LastWeekdayBy;
    o.day = *n;
    return *n >= DaysInWeek && *n <= LongestMonth && o.onlyYear == 0;
  }
  if (weekday) {
    o.rule = OccasionRule::NthWeekday;
    o.nth = *n;
    // A fifth weekday is accepted though many months lack one; ruleDay gives no day for those.
    return *n <= MaxNth;
  }
  o.rule = OccasionRule::DayOfMonth;
  o.day = *n;
  return *n <= LongestMonth;
}

std::u16string cutTitle(std::u16string_view title) {
  if (title.size() <= MaxOfficialTitleLength) return std::u16string(title);
  size_t keep = MaxOfficialTitleLength;
  // title[keep] is the first unit left out. If it is the second half of a surrogate pair, the
  // first half goes as well, and 254 units remain.
  if (title[keep] >= 0xDC00 && title[keep] <= 0xDFFF) --keep;  // not inside a pair
  return std::u16string(title.substr(0, keep));
}

std::optional<OfficialOccasion> parseLine(std::u16string_view line) {
  const std::vector<std::u16string_view> fields = split(line, FieldSeparator);
  if (fields.size() < FieldCount) return std::nullopt;
  OfficialOccasion o;
  const std::optional<OccasionCalendar> calendar = parseCalendar(trimmed(fields[0]));
  const std::optional<OccasionCategory> category = parseCategory(trimmed(fields[2]));
  const std::u16string_view same = trimmed(fields[3]);
  if (!calendar || !category || !parseDate(fields[1], o)) return std::nullopt;
  if (!sameWord(same, u"same") && same != u"-") return std::nullopt;
  o.calendar = *calendar;
  o.category = *category;
  o.sameAsEventsIni = same != u"-";
  // The title is the rest of the line, separators and all.
  const size_t titleStart = static_cast<size_t>(fields[FieldCount - 1].data() - line.data());
  // fields[4] is a view into line, so the distance between their pointers is the title's place. A
  // title "a|b" is thus kept whole although split cut it in two.
  const std::u16string_view title = trimmed(line.substr(titleStart));
  if (title.empty()) return std::nullopt;
  o.title = cutTitle(title);
  return o;
}

// A month of some calendar as days: its first day and its length.
struct MonthDays {
  JulianDay start;
  int32_t length;
};

MonthDays monthDays(const HijriMonths& hijri, OccasionCalendar calendar, int32_t year, int32_t month) {
  switch (calendar) {
    case OccasionCalendar::Persian: return {jalaliToJd(year, month, 1), jalaliMonthDays(year, month)};
    case OccasionCalendar::Gregorian: {
      const JulianDay start = gregorianToJd(year, month, 1);
      // The length is the distance to the first of the next month, which brings in 29 February
      // without a table of lengths; December goes on to January of the next year.
      const JulianDay next =
          month == MonthsInYear ? gregorianToJd(year + 1, 1, 1) : gregorianToJd(year, month + 1, 1);
      return {start, static_cast<int32_t>(next - start)};
    }
    case OccasionCalendar::Hijri: {
      const JulianDay start = hijriToJd(hijri, year, month, 1);
      return {start, static_cast<int32_t>(hijriToJd(hijri, year, month + 1, 1) - start)};
    }
  }
  return {0, 0};
}

// Adding 7 keeps the remainder from being negative. From a Monday (1) back to a Friday (5): (1 - 5
// + 7) % 7 = 3 days. A day already on that weekday gives 0 and is returned itself.
JulianDay weekdayOnOrBefore(JulianDay day, int32_t weekday) {
  return day - (sundayFirstWeekday(day) - weekday + DaysInWeek) % DaysInWeek;
}

// The day the rule gives in that year and month, before the offset.
std::optional<JulianDay> ruleDay(const OfficialOccasion& o, MonthDays m) {
  const JulianDay last = m.start + m.length - 1;
  switch (o.rule) {
    case OccasionRule::DayOfMonth:
      if (o.day > m.length) return std::nullopt;  // 30 of a 29-day month, 29 February...
      return m.start + o.day - 1;
    case OccasionRule::LastDay: return last;
    case OccasionRule::LastWeekday: return weekdayOnOrBefore(last, o.weekday);
    case OccasionRule::LastWeekdayBy:
      // Day 31 in a 30-day month is taken as day 30 before stepping back, so the search does not
      // start in the next month.
      return weekdayOnOrBefore(std::min(last, m.start + o.day - 1), o.weekday);
    case OccasionRule::NthWeekday: {
      // The third Monday (1) of a month that begins on a Wednesday (3): (1 - 3 + 7) % 7 = 5, so
      // the first Monday is day 6 and the third day 20. A fifth would be day 34, past the end, and
      // gives nothing.
      const JulianDay first = m.start + (o.weekday - sundayFirstWeekday(m.start) + DaysInWeek) % DaysInWeek;
      const JulianDay day = first + DaysInWeek * (o.nth - 1);
      if (day > last) return std::nullopt;
      return day;
    }
  }
  return std::nullopt;
}

// The years of the occasion's calendar that can reach into the Persian year
// (one more on each side for the offsets).
std::pair<int32_t, int32_t> yearsAround(const HijriMonths& hijri, OccasionCalendar calendar,
                                        int32_t persianYear, JulianDay first, JulianDay last) {
  switch (calendar) {
    case OccasionCalendar::Persian: return {persianYear - 1, persianYear + 1};
    case OccasionCalendar::Gregorian:
      // For 1405 this gives 2025 to 2027: the year opens in March 2026 and runs into 2027.
      return {persianYear + PersianToGregorianYears - 1, persianYear + PersianToGregorianYears + 1};
    case OccasionCalendar::Hijri: return {jdToHijri(hijri, first).year - 1, jdToHijri(hijri, last).year + 1};
  }
  // An empty range: the caller's loop over the years does not run.
  return {0, -1};
}

}  // namespace

OfficialCalendar parseOfficialCalendar(std::u16string_view text) {
  OfficialCalendar calendar;
  int32_t number = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    // Blank lines and comments are counted too, so that the numbers in badLines are those an
    // editor shows.
    ++number;
    const std::u16string_view line = trimmed(text.substr(start, end - start));
    if (!line.empty() && line.front() != CommentStart) {
      if (std::optional<OfficialOccasion> o = parseLine(line)) {
        calendar.occasions.push_back(std::move(*o));
      } else {
        calendar.badLines.push_back(number);
      }
    }
    // The step below reads text[end], so the last line must leave the loop here.
    if (end == text.size()) break;
    // CRLF is one line end.
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return calendar;
}

// The decoded text is needed for the parsing alone, since titles are copied into strings of their
// own.
OfficialCalendar readOfficialCalendar(std::string_view bytes) {
  return parseOfficialCalendar(decodeProfileText(bytes));
}

OfficialYear arrangeOfficialYear(const OfficialCalendar& calendar, const HijriMonths& hijri,
                                 int32_t persianYear) {
  OfficialYear year;
  year.persianYear = persianYear;
  year.first = jalaliToJd(persianYear, 1, 1);
  // The first day of the next year, not itself part of this one.
  const JulianDay end = jalaliToJd(persianYear + 1, 1, 1);
  for (size_t i = 0; i < calendar.occasions.size(); ++i) {
    const OfficialOccasion& o = calendar.occasions[i];
    const auto [fromYear, toYear] = yearsAround(hijri, o.calendar, persianYear, year.first, end - 1);
    // One occasion can be added more than once: a Hijri year is about 11 days shorter, so its date
    // may come at both the start and the end of a Persian year.
    for (int32_t y = fromYear; y <= toYear; ++y) {
      if (o.onlyYear != 0 && y != o.onlyYear) continue;
      const std::optional<JulianDay> day = ruleDay(o, monthDays(hijri, o.calendar, y, o.month));
      if (!day) continue;
      const JulianDay shifted = *day + o.offsetDays;
      // Tested after the offset: a date outside the year may be moved into it, and one inside may
      // be moved out.
      if (shifted >= year.first && shifted < end) {
        year.days.push_back({shifted, static_cast<int32_t>(i)});
      }
    }
  }
  // Occasions were added in the file's order, and a stable sort keeps that order within a day.
  std::stable_sort(year.days.begin(), year.days.end(),
                   [](const OfficialDay& a, const OfficialDay& b) { return a.day < b.day; });
  const int32_t length = static_cast<int32_t>(end - year.first);
  // One slot more than the year has days, so that the last day also has an end to its range.
  year.dayStart.assign(static_cast<size_t>(length) + 1, 0);
  size_t k = 0;
  // dayStart[d] becomes the number of entries before day d. With entries on days 0, 0 and 3 it
  // reads 0, 2, 2, 2, 3, and day 3 is the range from 2 to 3. k does not go back, so one pass is
  // enough.
  for (int32_t d = 0; d <= length; ++d) {
    while (k < year.days.size() && year.days[k].day < year.first + d) ++k;
    year.dayStart[static_cast<size_t>(d)] = static_cast<int32_t>(k);
  }
  return year;
}

std::vector<const OfficialOccasion*> officialOccasionsOn(const OfficialCalendar& calendar,
                                                         const OfficialYear& year, JulianDay day,
                                                         CategorySet shown, EventsIniDay eventsIni) {
  // The pointers lead into calendar.occasions and are valid while that vector lives unchanged.
  std::vector<const OfficialOccasion*> out;
  const int64_t index = static_cast<int64_t>(day) - static_cast<int64_t>(year.first);
  // Also true for a year that was not arranged, whose dayStart is empty.
  if (index < 0 || index + 1 >= static_cast<int64_t>(year.dayStart.size())) return out;
  for (int32_t k = year.dayStart[static_cast<size_t>(index)];
       k < year.dayStart[static_cast<size_t>(index) + 1]; ++k) {
    const OfficialOccasion& o = calendar.occasions[static_cast<size_t>(year.days[k].occasion)];
    if (!categoryShown(shown, o.category)) continue;
    // Applies to holidays too, which the category test lets through. A Gregorian occasion is not
    // held back here, even when marked.
    const bool shownByEventsIni =
        o.sameAsEventsIni && ((o.calendar == OccasionCalendar::Persian && eventsIni.persian) ||
                              (o.calendar == OccasionCalendar::Hijri && eventsIni.hijri));
    if (!shownByEventsIni) out.push_back(&o);
  }
  return out;
}
