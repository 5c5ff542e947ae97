#include "cli/convert/date_lines.h"

#include <charconv>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "shell/rules/tray_text.h"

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

bool parseInt(std::string_view& text, int32_t& value) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr == begin) return false;
  text.remove_prefix(static_cast<size_t>(ptr - text.data()));
  return true;
}

void skipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// Why the date is no day of its calendar, or empty: the year within the
// calendar's bounds, month 1 to 12, day 1 to the month's length.
std::string dateProblem(char calendar, int32_t year, int32_t month, int32_t day) {
  const YearRange r = calendar == 'G' ? GregorianYears : calendar == 'J' ? JalaliYears : HijriYears;
  if (year < r.lo || year > r.hi)
    return "year out of range (" + std::to_string(r.lo) + " to " + std::to_string(r.hi) + ")";
  if (month < 1 || month > 12) return "month must be 1 to 12";
  int32_t length = 0;
  if (calendar == 'G') length = gregorianMonthDays(year, month);
  if (calendar == 'J') length = jalaliMonthDays(year, month);
  if (calendar == 'H') length = hijriMonthTable(year)[month];
  if (day < 1 || day > length) return "that month has days 1 to " + std::to_string(length);
  return {};
}

JulianDay toJd(char calendar, int32_t year, int32_t month, int32_t day) {
  if (calendar == 'G') return gregorianToJd(year, month, day);
  if (calendar == 'J') return jalaliToJd(year, month, day);
  return hijriToJd(year, month, day);
}

}  // namespace

ThreeCalendarDay threeCalendarDay(JulianDay jd) {
  return {jd, jdToGregorian(jd), jdToJalali(jd), jdToHijri(jd)};
}

std::u16string threeCalendarLines(const ThreeCalendarDay& d) { return trayTooltipText(d.gregorian); }

BatchResult convertBatchLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  skipBlanks(line);
  if (line.empty()) return {false, {}, "empty line"};
  char calendar = line.front();
  if (calendar >= 'a' && calendar <= 'z') calendar = static_cast<char>(calendar - 32);
  if (calendar != 'G' && calendar != 'J' && calendar != 'H')
    return {false, {}, "calendar must be G, J or H"};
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
  const std::string problem = dateProblem(calendar, fields[0], fields[1], fields[2]);
  if (!problem.empty()) return {false, {}, problem};
  const JulianDay jd = toJd(calendar, fields[0], fields[1], fields[2]);
  if (jd < 0) return {false, {}, "before the first day number"};
  return {true, threeCalendarDay(jd), {}};
}

std::string batchOutputLine(const ThreeCalendarDay& d) {
  std::string out;
  appendBatchOutputLine(d, out);
  return out;
}

void appendBatchOutputLine(const ThreeCalendarDay& d, std::string& out) {
  const int32_t values[10] = {d.gregorian.year, d.gregorian.month, d.gregorian.day,
                              d.jalali.year,    d.jalali.month,    d.jalali.day,
                              d.hijri.year,     d.hijri.month,     d.hijri.day,
                              weekdayOf(d.jd)};
  // Ten numbers of at most 11 characters each and their spaces.
  char buffer[10 * 12];
  char* end = buffer;
  for (int i = 0; i < 10; ++i) {
    if (i > 0) *end++ = ' ';
    end = std::to_chars(end, buffer + sizeof buffer, values[i]).ptr;
  }
  out.append(buffer, end);
}

bool parseCalendarDate(std::string_view text, char calendar, JulianDay& jd, std::string& reason) {
  int32_t year = 0, month = 0, day = 0;
  std::string_view rest = text;
  bool shape = parseInt(rest, year) && !rest.empty() && rest.front() == '-';
  if (shape) {
    rest.remove_prefix(1);
    shape = !rest.empty() && rest.front() != '-' && parseInt(rest, month) && !rest.empty() &&
            rest.front() == '-';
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
  reason = dateProblem(upper, year, month, day);
  if (!reason.empty()) return false;
  jd = toJd(upper, year, month, day);
  if (jd < 0) {
    reason = "before the first day number";
    return false;
  }
  return true;
}
