/*
 * Turns the text of the record into a list of month starts and stops at the first line that breaks
 * a rule. parseRecord splits the text into lines and parseLine checks each one by itself, turning
 * its Gregorian date into a day number. parseRecord then compares the result with the last month
 * accepted, so order and month length are checked across lines. Months accepted before an error
 * stay in the result, so ok() has to be asked before they are used.
 */
#include "hijri_table/observed_record.h"

#include <algorithm>

#include "calendar/day_numbers.h"
#include "files/file_system.h"
#include "reader/text_decoding.h"

namespace hijri_table {
namespace {

std::string lineError(int32_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to maxDigits decimal digits at pos; false when there are none.
bool readNumber(std::string_view s, size_t& pos, int32_t maxDigits, int32_t& value) {
  // On failure value is untouched, but pos may already have moved past some digits; parseLine
  // gives up on the line at once, so it never resumes from there.
  const size_t begin = pos;
  int32_t v = 0;
  while (pos < s.size() && isDigit(s[pos]) && static_cast<int32_t>(pos - begin) < maxDigits) {
    v = v * 10 + (s[pos] - '0');
    ++pos;
  }
  // A digit still waiting here means the number is too long, and it is refused rather than split:
  // "123" with maxDigits 2 stops at the 3 and fails.
  if (pos == begin || (pos < s.size() && isDigit(s[pos]))) return false;
  value = v;
  return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string monthLabel(int32_t year, int32_t month) {
  return std::to_string(year) + "/" + std::to_string(month);
}

// Parses one non-blank line; an error text when malformed.
std::string parseLine(std::string_view s, ObservedMonth& out) {
  size_t pos = 0;
  out.corrected = false;
  if (pos < s.size() && s[pos] == '*') {
    out.corrected = true;
    ++pos;
  }
  int32_t y = 0, m = 0, gy = 0, gm = 0, gd = 0;
  const char* expected = "expected \"HY/HM YYYY-MM-DD # sources\" (optionally starting with *)";
  if (!readNumber(s, pos, 5, y) || pos >= s.size() || s[pos] != '/') return expected;
  ++pos;
  if (!readNumber(s, pos, 2, m)) return expected;
  // At least one blank must part the Hijri month from the date; further blanks or tabs are
  // skipped.
  if (pos >= s.size() || !isBlank(s[pos])) return expected;
  while (pos < s.size() && isBlank(s[pos])) ++pos;
  if (!readNumber(s, pos, 4, gy) || pos >= s.size() || s[pos] != '-') return expected;
  ++pos;
  if (!readNumber(s, pos, 2, gm) || pos >= s.size() || s[pos] != '-') return expected;
  ++pos;
  if (!readNumber(s, pos, 2, gd)) return expected;
  while (pos < s.size() && isBlank(s[pos])) ++pos;
  // The line may end after the day; whatever follows the # is not examined.
  if (pos < s.size() && s[pos] != '#') return expected;
  if (y < 2) return "Hijri year " + std::to_string(y) + " out of range (2 or later)";
  if (m < 1 || m > 12) return "Hijri month " + std::to_string(m) + " out of range 1..12";
  // The month is tested first, so gregorianMonthDays is asked only about months 1 to 12.
  if (gm < 1 || gm > 12 || gd < 1 || gd > gregorianMonthDays(gy, gm)) {
    return "no such Gregorian date " + std::string(s.substr(0, pos).substr(out.corrected ? 1 : 0));
  }
  // Written only once every check has passed.
  out.year = y;
  out.month = m;
  out.start = gregorianToJd(gy, gm, gd);
  return {};
}

}  // namespace

RecordParse parseRecord(std::string_view text) {
  RecordParse r;
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int32_t lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // A line ends at CR, LF or CRLF, as in the data files.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    // CRLF is stepped over as one ending, otherwise each such line would count twice in the error
    // messages. At the end of the text pos becomes size + 1, which ends the loop.
    pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++lineNumber;
    // An empty line passes this test too. Skipped lines have already been counted, so reported
    // numbers match the file.
    if (std::all_of(line.begin(), line.end(), isBlank)) continue;

    ObservedMonth m{};
    m.line = lineNumber;
    const std::string problem = parseLine(line, m);
    if (!problem.empty()) {
      r.error = lineError(lineNumber, "malformed line: " + problem);
      r.errorLine = lineNumber;
      return r;
    }
    if (r.months.empty()) {
      if (m.month != 1) {
        r.error =
            lineError(lineNumber, "the record must begin with a month 1, not " + monthLabel(m.year, m.month));
        r.errorLine = lineNumber;
        return r;
      }
    } else {
      const ObservedMonth& p = r.months.back();
      // After 1445/12 comes 1446/1, after 1446/1 comes 1446/2. A repeated or earlier month fails
      // the same comparison as a skipped one.
      const int32_t ny = p.month == 12 ? p.year + 1 : p.year;
      const int32_t nm = p.month == 12 ? 1 : p.month + 1;
      if (m.year != ny || m.month != nm) {
        r.error = lineError(lineNumber, "gap in the record: " + monthLabel(m.year, m.month) + " follows " +
                                            monthLabel(p.year, p.month) + ", expected " + monthLabel(ny, nm));
        r.errorLine = lineNumber;
        return r;
      }
      const int32_t days = m.start - p.start;
      if (days != 29 && days != 30) {
        r.error = lineError(lineNumber, monthLabel(m.year, m.month) + " begins " + std::to_string(days) +
                                            " days after " + monthLabel(p.year, p.month) +
                                            " (a month has 29 or 30 days)");
        r.errorLine = lineNumber;
        return r;
      }
    }
    r.months.push_back(m);
  }
  // No single line is to blame here, so errorLine stays 0.
  if (r.months.empty()) r.error = "the record holds no month start";
  return r;
}

std::optional<std::string> readTextFile(const std::string& path) {
  PlatformFileSystem files;
  std::string bytes;
  if (!files.read(fromUtf8(path), bytes).ok()) return std::nullopt;
  return bytes;
}

}  // namespace hijri_table
