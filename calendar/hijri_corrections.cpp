/*
 * Reads and writes the user's Hijri month starts as text, edits the list of them, and works out
 * which month and year lengths they change against a table of month starts. Parsing builds its
 * list through the same insertion that edits use, so it comes out in order of year and month with
 * one entry per month. The functions keep no state: each returns a new value, and the caller
 * passes the lists from one to the next.
 */
#include "calendar/hijri_corrections.h"

#include <algorithm>
#include <map>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "text/decimal_number.h"

namespace {

// Compared with a whole trimmed line, case included. hijriCorrectionsText spells both headers out
// in its own literals, so a change here has to be made there too.
constexpr std::string_view SectionLine = "[months]";
constexpr std::string_view RemovedSectionLine = "[removed]";
constexpr int32_t ShortMonth = 29;
constexpr int32_t LongMonth = 30;
// A separate limit from the month lengths: twelve months of 29 or 30 days could add up to anything
// from 348 to 360.
constexpr int32_t ShortestYear = 353;
constexpr int32_t LongestYear = 355;

using MonthKey = std::pair<int32_t, int32_t>;  // year, month 1 to 12

// Year 0 is an ordinary year here: month 12 of year -1 is followed by month 1 of year 0.
MonthKey nextMonth(MonthKey m) {
  return m.second == 12 ? MonthKey{m.first + 1, 1} : MonthKey{m.first, m.second + 1};
}
MonthKey previousMonth(MonthKey m) {
  return m.second == 1 ? MonthKey{m.first - 1, 12} : MonthKey{m.first, m.second - 1};
}

// True only if the number fills the whole text; anything left over after it makes the parse fail.
template <class T>
bool parseNumber(std::string_view text, T& value) {
  const auto [end, ec] = readDecimal(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// A carriage return is dropped at the back only, which lets lines that end in CRLF be split at the
// line feed alone. The result is a view into the caller's text.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads "1446-9=2460736,1740000000" as year 1446, month 9, first day 2460736, set at 1740000000.
// On false, c may be partly filled and must be discarded.
bool parseLine(std::string_view line, HijriMonthCorrection& c) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = trimmed(line.substr(0, equals));
  const std::string_view value = trimmed(line.substr(equals + 1));
  // The search starts at the second character so that the sign of a negative year isn't taken for
  // the separator: "-5-9" is month 9 of year -5.
  const size_t dash = key.find('-', 1);
  const size_t comma = value.find(',');
  if (dash == std::string_view::npos || comma == std::string_view::npos) return false;
  return parseNumber(key.substr(0, dash), c.year) && parseNumber(key.substr(dash + 1), c.month) &&
         c.month >= 1 && c.month <= 12 && parseNumber(value.substr(0, comma), c.firstDay) && c.firstDay > 0 &&
         parseNumber(value.substr(comma + 1), c.setAt);
}

// Each line of the file's section (its header line as written), trimmed.
template <class Take>
void forEachLineIn(std::string_view text, std::string_view section, Take take) {
  bool inSection = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // The last line may have no line feed. The test is needed because npos + 1 wraps to 0, which
    // would remove nothing and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      // Any other header closes the section, and the same header further down opens it again.
      inSection = line == section;
    } else if (inSection) {
      // Blank lines and comments get here too, and are dropped because they don't parse. That
      // includes the comment above the removals, which is written while the months section is
      // still open.
      take(line);
    }
  }
}

bool parseRemovalLine(std::string_view line, HijriCorrectionRemoval& r) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = trimmed(line.substr(0, equals));
  const size_t dash = key.find('-', 1);
  if (dash == std::string_view::npos) return false;
  return parseNumber(key.substr(0, dash), r.year) && parseNumber(key.substr(dash + 1), r.month) &&
         r.month >= 1 && r.month <= 12 && parseNumber(trimmed(line.substr(equals + 1)), r.removedAt);
}

// The month must be 1 to 12, as it indexes the names directly.
std::u16string monthName(MonthKey m) {
  return std::u16string(HijriMonthNames[m.second - 1]) + u" " +
         std::u16string(toPersianDigits(m.first).view());
}

}  // namespace

std::vector<HijriMonthCorrection> parseHijriCorrections(std::string_view text) {
  std::vector<HijriMonthCorrection> out;
  forEachLineIn(text, SectionLine, [&](std::string_view line) {
    HijriMonthCorrection c{};
    // For a month that appears twice the later line wins, and the lines may come in any order.
    if (parseLine(line, c)) out = withCorrection(out, c);
  });
  return out;
}

std::vector<HijriCorrectionRemoval> parseHijriRemovals(std::string_view text) {
  std::vector<HijriCorrectionRemoval> out;
  forEachLineIn(text, RemovedSectionLine, [&](std::string_view line) {
    HijriCorrectionRemoval r{};
    if (!parseRemovalLine(line, r)) return;
    std::erase_if(out,
                  [&](const HijriCorrectionRemoval& o) { return o.year == r.year && o.month == r.month; });
    // A repeated month moves to the end with its last time, so removals stay in the order of the
    // text, unsorted.
    out.push_back(r);
  });
  return out;
}

std::string hijriCorrectionsText(std::span<const HijriMonthCorrection> corrections,
                                 std::span<const HijriCorrectionRemoval> removals) {
  std::string out =
      "; Hijri month starts set by the user in Velmora: YEAR-MONTH=FIRSTDAY,SETAT\r\n"
      "; (FIRSTDAY a Julian day number, SETAT seconds since 1970 UTC).\r\n[months]\r\n";
  for (const HijriMonthCorrection& c : corrections) {
    out += std::to_string(c.year) + "-" + std::to_string(c.month) + "=" + std::to_string(c.firstDay) + "," +
           std::to_string(c.setAt) + "\r\n";
  }
  if (removals.empty()) return out;
  out += "; Corrections taken away: YEAR-MONTH=REMOVEDAT (seconds since 1970 UTC).\r\n[removed]\r\n";
  for (const HijriCorrectionRemoval& r : removals) {
    out +=
        std::to_string(r.year) + "-" + std::to_string(r.month) + "=" + std::to_string(r.removedAt) + "\r\n";
  }
  return out;
}

// Earlier removals are carried over, even for a month that is set again in after. A month dropped
// by this change gets the time now in place of any older one.
std::vector<HijriCorrectionRemoval> removalsAfterChange(std::span<const HijriMonthCorrection> before,
                                                        std::span<const HijriMonthCorrection> after,
                                                        std::span<const HijriCorrectionRemoval> earlier,
                                                        int64_t now) {
  std::vector<HijriCorrectionRemoval> out(earlier.begin(), earlier.end());
  for (const HijriMonthCorrection& c : before) {
    // Only year and month count, so a correction moved to another first day is not a removal.
    const bool kept = std::any_of(after.begin(), after.end(), [&](const HijriMonthCorrection& a) {
      return a.year == c.year && a.month == c.month;
    });
    if (kept) continue;
    std::erase_if(out,
                  [&](const HijriCorrectionRemoval& r) { return r.year == c.year && r.month == c.month; });
    out.push_back({c.year, c.month, now});
  }
  return out;
}

std::vector<HijriMonthCorrection> withCorrection(std::span<const HijriMonthCorrection> corrections,
                                                 const HijriMonthCorrection& added) {
  std::vector<HijriMonthCorrection> out = withoutCorrection(corrections, added.year, added.month);
  // The first later month marks the place, or the end if there is none. This keeps the order only
  // if the list given was already sorted.
  const auto at = std::find_if(out.begin(), out.end(), [&](const HijriMonthCorrection& c) {
    return MonthKey{c.year, c.month} > MonthKey{added.year, added.month};
  });
  out.insert(at, added);
  return out;
}

std::vector<HijriMonthCorrection> withoutCorrection(std::span<const HijriMonthCorrection> corrections,
                                                    int32_t year, int32_t month) {
  std::vector<HijriMonthCorrection> out;
  for (const HijriMonthCorrection& c : corrections) {
    if (c.year != year || c.month != month) out.push_back(c);
  }
  return out;
}

CorrectedHijriTable applyHijriCorrections(std::span<const HijriMonthCorrection> corrections,
                                          const HijriMonthStartOf& tableStart) {
  CorrectedHijriTable result;
  std::map<MonthKey, JulianDay> corrected;
  for (const HijriMonthCorrection& c : corrections) corrected[{c.year, c.month}] = c.firstDay;
  auto baseStart = [&](MonthKey m) { return tableStart(m.first, m.second); };
  // A correction moves one month start and leaves the following ones where the table has them.
  auto newStart = [&](MonthKey m) {
    const auto found = corrected.find(m);
    return found != corrected.end() ? found->second : baseStart(m);
  };
  // The months whose length a correction touches: it and the one before.
  std::map<MonthKey, int32_t> lengths;
  // If months 8, 9 and 10 start on days 971, 1000 and 1030, moving month 9 to 1001 turns lengths
  // 29 and 30 into 30 and 29. Were month 10 to start on 1029, month 9 would keep 28 days and be
  // refused, unless month 10 is corrected as well.
  for (const auto& [month, first] : corrected) {
    for (const MonthKey& m : {previousMonth(month), month}) {
      const int32_t length = newStart(nextMonth(m)) - newStart(m);
      if (length < ShortMonth || length > LongMonth) {
        result.ok = false;
        const CalendarDate firstDate{month.first, month.second, 1};
        result.problem = u"Starting " + hijriDateInWords(firstDate) + u" on " +
                         gregorianDateText(jdToGregorian(first)) + u" would make " + monthName(m) + u" " +
                         itow(length) +
                         u" days long, but a Hijri month has 29 or 30 days. Correct the month "
                         u"next to it as well, or choose another day.";
        return result;
      }
      lengths[m] = length;
    }
  }
  std::map<int32_t, bool> years;
  for (const auto& [m, length] : lengths) {
    // A correction that agrees with the table changes no length and adds nothing here, but is
    // still listed in setMonths.
    if (length != baseStart(nextMonth(m)) - baseStart(m)) {
      result.months.push_back({m.first, m.second, length});
      // Correcting month 1 can change month 12 of the year before, so both years may need the
      // check below.
      years[m.first] = true;
    }
  }
  for (const auto& [year, touched] : years) {
    const int32_t base = baseStart({year + 1, 1}) - baseStart({year, 1});
    // Measured between the first days of two years, so shifts inside a year cancel out; only a
    // moved month 1 changes the length.
    const int32_t length = newStart({year + 1, 1}) - newStart({year, 1});
    if (length < ShortestYear || length > LongestYear) {
      result.ok = false;
      result.problem = u"The corrections would make the Hijri year " +
                       std::u16string(toPersianDigits(year).view()) + u" " + itow(length) +
                       u" days long; a year has 353 to 355 days.";
      // A refused set of corrections must not leave month lengths behind for the caller.
      result.months.clear();
      return result;
    }
    if (length != base) result.years.push_back({year, length});
  }
  for (const HijriMonthCorrection& c : corrections) {
    const MonthKey m{c.year, c.month};
    // The last day is the day before the next month's start, whether that start is corrected or
    // the table's. The table's own start goes along as the final value.
    result.setMonths.push_back(
        {c.year, c.month, newStart(m), newStart(nextMonth(m)) - 1, c.setAt, baseStart(m)});
  }
  return result;
}
