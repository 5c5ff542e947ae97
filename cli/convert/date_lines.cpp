#include "cli/convert/date_lines.h"

#include <cstdint>
#include <cstring>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "calendar/three_calendar_text.h"

namespace {

// Year bounds of the batch and date input. Persian years stop where the
// break-year table of the solar formulas ends: outside it the formulas give
// years of 364 or 367 days and dates that do not convert back. The Gregorian
// and Hijri bounds are the navigable span of each calendar with room around it.
struct YearRange {
  int32_t lo, hi;
};
constexpr YearRange GregorianYears{-4713, 9999};
constexpr YearRange JalaliYears{JalaliExactFirstYear, JalaliExactLastYear};
constexpr YearRange HijriYears{-5498, 9666};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional '+', then what std::from_chars takes for an int: an optional
// '-' and decimal digits, failing beyond the 32-bit range.
bool parseInt(std::string_view& text, int32_t& value) {
  const char* p = text.data();
  const char* end = text.data() + text.size();
  if (p != end && *p == '+') ++p;
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  const char* digits = p;
  uint64_t magnitude = 0;
  for (; p != end && isDigit(*p); ++p) {
    if (magnitude <= (uint64_t{1} << 31)) magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (p == digits || magnitude > (uint64_t{1} << 31) - (negative ? 0 : 1)) return false;
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
  text.remove_prefix(static_cast<size_t>(p - text.data()));
  return true;
}

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of 0 to 99, two bytes each, a one-digit number's digit first:
// its second byte is overwritten by what follows, so that the length is
// computed and not branched on (months and days mix one and two digits).
struct ShortDecimals {
  char text[200];
  constexpr ShortDecimals() : text() {
    for (int n = 0; n < 100; ++n) {
      text[2 * n] = static_cast<char>(n < 10 ? '0' + n : '0' + n / 10);
      text[2 * n + 1] = static_cast<char>(n < 10 ? ' ' : '0' + n % 10);
    }
  }
};
constexpr ShortDecimals Short;

int32_t decimalLength(uint32_t u) {
  int32_t length = 1;
  for (uint32_t bound = 10; length < 10 && u >= bound; bound *= 10) ++length;
  return length;
}

// The decimal form of v at p, written from its end two digits at a time;
// returns its end. Writes two bytes even for one digit.
char* putDecimal(char* p, int32_t v) {
  if (static_cast<uint32_t>(v) < 100) {
    std::memcpy(p, Short.text + 2 * v, 2);
    return p + 1 + (v >= 10);
  }
  uint32_t u = static_cast<uint32_t>(v);
  if (v < 0) {
    *p++ = '-';
    u = 0u - u;
  }
  char* const end = p + decimalLength(u);
  char* q = end;
  while (u >= 100) {
    q -= 2;
    std::memcpy(q, DigitPairs + 2 * (u % 100), 2);
    u /= 100;
  }
  if (u >= 10) {
    std::memcpy(q - 2, DigitPairs + 2 * u, 2);
  } else {
    q[-1] = static_cast<char>('0' + u);
  }
  return end;
}

void skipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// Why the date is no day of its calendar, or empty: the year within the
// calendar's bounds, month 1 to 12, day 1 to the month's length.
std::string dateProblem(const HijriMonths& hijri, char calendar, int32_t year, int32_t month, int32_t day) {
  const YearRange r = calendar == 'G' ? GregorianYears : calendar == 'J' ? JalaliYears : HijriYears;
  if (year < r.lo || year > r.hi)
    return "year out of range (" + std::to_string(r.lo) + " to " + std::to_string(r.hi) + ")";
  if (month < 1 || month > 12) return "month must be 1 to 12";
  int32_t length = 0;
  if (calendar == 'G') length = gregorianMonthDays(year, month);
  if (calendar == 'J') length = jalaliMonthDays(year, month);
  if (calendar == 'H') length = hijriMonthTable(hijri, year)[month];
  if (day < 1 || day > length) return "that month has days 1 to " + std::to_string(length);
  return {};
}

JulianDay toJd(const HijriMonths& hijri, char calendar, int32_t year, int32_t month, int32_t day) {
  if (calendar == 'G') return gregorianToJd(year, month, day);
  if (calendar == 'J') return jalaliToJd(year, month, day);
  return hijriToJd(hijri, year, month, day);
}

// The days whose Persian date lies in the years where the solar formulas are
// exact, the bounds a Persian date itself is held to.
const JulianDay FirstExactDay = jalaliToJd(JalaliExactFirstYear, 1, 1);
const JulianDay LastExactDay = jalaliToJd(JalaliExactLastYear, 12, jalaliMonthDays(JalaliExactLastYear, 12));

// Why the day cannot be printed, or empty: before the first day number, or a
// Persian date outside the exact years.
std::string dayProblem(JulianDay jd) {
  if (jd < 0) return "before the first day number";
  return "its Persian date falls outside the years " + std::to_string(JalaliExactFirstYear) + " to " +
         std::to_string(JalaliExactLastYear);
}

bool printableDay(JulianDay jd) { return jd >= FirstExactDay && jd <= LastExactDay && jd >= 0; }

}  // namespace

std::string hijriTableProblem(const HijriMonths& hijri, JulianDay jd) {
  const HijriLimits& limits = hijri.limits;
  if (limits.minJulianday <= 0 || (jd >= limits.minJulianday && jd <= limits.maxJulianday)) return {};
  const auto iso = [](JulianDay day) {
    const CalendarDate d = jdToGregorian(day);
    std::string text = std::to_string(d.year);
    for (const int32_t n : {d.month, d.day}) {
      text += n < 10 ? "-0" : "-";
      text += std::to_string(n);
    }
    return text;
  };
  return "the day lies outside the Hijri table of calendar.ini (" + iso(limits.minJulianday) + " to " +
         iso(limits.maxJulianday) + "), where no tool gives a Hijri date";
}

ThreeCalendarDay threeCalendarDay(const HijriMonths& hijri, JulianDay jd) {
  return {jd, jdToGregorian(jd), jdToJalali(jd), jdToHijri(hijri, jd), hijriTableProblem(hijri, jd).empty()};
}

std::u16string threeCalendarLines(const HijriMonths& hijri, const ThreeCalendarDay& d) {
  std::u16string lines = threeCalendarText(hijri, d.gregorian);
  if (!d.hijriShown) lines.resize(lines.rfind(u'\n'));
  return lines;
}

BatchResult convertBatchLine(const HijriMonths& hijri, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  skipBlanks(line);
  if (line.empty()) return {false, {}, "empty line"};
  char calendar = line.front();
  if (calendar >= 'a' && calendar <= 'z') calendar = static_cast<char>(calendar - 32);
  if (calendar != 'G' && calendar != 'J' && calendar != 'H') return {false, {}, "calendar must be G, J or H"};
  line.remove_prefix(1);
  int32_t fields[3];
  for (int32_t& field : fields) {
    const size_t before = line.size();
    skipBlanks(line);
    if (line.size() == before || !parseInt(line, field))
      return {false, {}, "expected YEAR MONTH DAY as whole numbers"};
  }
  skipBlanks(line);
  if (!line.empty()) return {false, {}, "unexpected text after the day"};
  const std::string problem = dateProblem(hijri, calendar, fields[0], fields[1], fields[2]);
  if (!problem.empty()) return {false, {}, problem};
  const JulianDay jd = toJd(hijri, calendar, fields[0], fields[1], fields[2]);
  if (!printableDay(jd)) return {false, {}, dayProblem(jd)};
  std::string outside = hijriTableProblem(hijri, jd);
  if (calendar == 'H' && !outside.empty()) return {false, {}, std::move(outside)};
  // A checked Gregorian or Persian date is its own conversion within the
  // bounds (tests/convert); a Hijri one need not be, where the file's months
  // overrun their year.
  const CalendarDate input{fields[0], fields[1], fields[2]};
  return {true,
          {jd, calendar == 'G' ? input : jdToGregorian(jd), calendar == 'J' ? input : jdToJalali(jd),
           jdToHijri(hijri, jd), outside.empty()},
          {}};
}

std::string batchOutputLine(const ThreeCalendarDay& d) {
  std::string out;
  appendBatchOutputLine(d, out);
  return out;
}

void appendBatchOutputLine(const ThreeCalendarDay& d, std::string& out) {
  const int32_t values[10] = {d.gregorian.year, d.gregorian.month, d.gregorian.day, d.jalali.year,
                              d.jalali.month,   d.jalali.day,      d.hijri.year,    d.hijri.month,
                              d.hijri.day,      weekdayOf(d.jd)};
  // Ten numbers of at most 11 characters each and their spaces, and the
  // byte a one-digit number may write past its end.
  char buffer[10 * 12 + 1];
  char* end = buffer;
  constexpr int FirstHijriField = 6, LastHijriField = 8;
  for (int i = 0; i < 10; ++i) {
    if (i > 0) *end++ = ' ';
    if (!d.hijriShown && i >= FirstHijriField && i <= LastHijriField) {
      *end++ = '-';
    } else {
      end = putDecimal(end, values[i]);
    }
  }
  out.append(buffer, end);
}

bool parseCalendarDate(const HijriMonths& hijri, std::string_view text, char calendar, JulianDay& jd,
                       std::string& reason) {
  int32_t year = 0, month = 0, day = 0;
  std::string_view rest = text;
  bool shape = parseInt(rest, year) && !rest.empty() && rest.front() == '-';
  if (shape) {
    rest.remove_prefix(1);
    shape =
        !rest.empty() && rest.front() != '-' && parseInt(rest, month) && !rest.empty() && rest.front() == '-';
  }
  if (shape) {
    rest.remove_prefix(1);
    shape = !rest.empty() && rest.front() != '-' && parseInt(rest, day) && rest.empty();
  }
  if (!shape) {
    reason = "expected a date YEAR-MM-DD";
    return false;
  }
  const char upper = static_cast<char>(calendar == 'g' ? 'G' : calendar == 'j' ? 'J' : 'H');
  reason = dateProblem(hijri, upper, year, month, day);
  if (!reason.empty()) return false;
  jd = toJd(hijri, upper, year, month, day);
  if (printableDay(jd)) return true;
  reason = dayProblem(jd);
  return false;
}
