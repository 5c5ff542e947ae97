/*
 * Judges a candidate calendar.ini against a shipped one and returns the first fault met, or a
 * default result when none is met. Both texts are parsed into the same source type, which also
 * feeds the month builder. The steps go from limits and range to the month lengths as written,
 * then to the lengths as built, and last to agreement with the shipped table. That order matters,
 * since the later loops take their year bounds from limits accepted earlier. A separate function
 * turns the result into a sentence for the user.
 */
#include "updates/package_calendar_check.h"

#include <algorithm>
#include <optional>

#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/profile_parser.h"
#include "reader/profile_values.h"

namespace {

constexpr int32_t ShortMonth = 29;
constexpr int32_t LongMonth = 30;
// Twelve short months make 12 x 29 = 348 days; five long ones among them give 353 and seven give
// 355.
constexpr int32_t ShortestYear = 353;
constexpr int32_t LongestYear = 355;
constexpr int32_t MonthsInYear = 12;
// Marks an absent key, as integer() needs some fallback. A key that really holds INT32_MIN
// therefore reads as absent too.
constexpr int32_t NoValue = INT32_MIN;

// calendar.ini as the calendar's builder asks for it, read as the program
// reads the file.
class ParsedCalendarIni final : public HijriMonthsSource {
 public:
  explicit ParsedCalendarIni(std::string_view bytes) : content_(ProfileContent::parse(bytes)) {}
  int32_t integer(std::u16string_view section, std::u16string_view key, int32_t fallback) const override {
    return profileIntegerOf(content_.find(section, key), fallback);
  }
  std::vector<int32_t> yearSections() const override {
    std::vector<int32_t> years;
    for (const std::u16string& name : content_.sectionNames()) {
      if (const std::optional<int32_t> year = yearOfSection(name)) years.push_back(*year);
    }
    return years;
  }
  // Turns the fallback into an empty optional, so that a missing limit cannot pass for a real
  // number such as 0.
  std::optional<int32_t> value(std::u16string_view key) const {
    const int32_t v = integer(u"value", key, NoValue);
    return v == NoValue ? std::nullopt : std::optional<int32_t>(v);
  }

 private:
  static std::optional<int32_t> yearOfSection(std::u16string_view name) {
    // At most six digits keep the year at or below 999999, so the multiplication below cannot
    // overflow int32_t.
    if (name.empty() || name.size() > 6) return std::nullopt;
    int32_t year = 0;
    for (char16_t c : name) {
      // One character that is no digit rejects the name, which keeps [value] out of the years.
      // "1445" builds up as 1, 14, 144, 1445.
      if (c < u'0' || c > u'9') return std::nullopt;
      year = year * 10 + (c - u'0');
    }
    return year;
  }
  ProfileContent content_;
};

// The year limits are inclusive: the loops below run from minYear through maxYear.
struct TableRange {
  int32_t minJd, maxJd, minYear, maxYear;
};

// The four limits must be present and in order, or there is no range at all. Equal ends are
// accepted, so a table of a single year passes.
std::optional<TableRange> rangeOf(const ParsedCalendarIni& ini) {
  const auto minJd = ini.value(u"minJulianday"), maxJd = ini.value(u"maxJulianday");
  const auto minYear = ini.value(u"minYear"), maxYear = ini.value(u"maxYear");
  if (!minJd || !maxJd || !minYear || !maxYear || *minYear > *maxYear || *minJd > *maxJd) {
    return std::nullopt;
  }
  return TableRange{*minJd, *maxJd, *minYear, *maxYear};
}

// Year, month and days stay 0 for a problem that belongs to no single month or year, such as
// NoTable.
CalendarTableCheck found(CalendarTableProblem problem, int32_t year = 0, int32_t month = 0,
                         int32_t days = 0) {
  return {problem, year, month, days};
}

// The lengths the file itself writes, before the builder reads them.
std::optional<CalendarTableCheck> writtenMonthFault(const ParsedCalendarIni& ini) {
  // Follows the section names and not the limits, so years outside minYear to maxYear are looked
  // at too.
  for (int32_t year : ini.yearSections()) {
    const std::u16string section = itow(year);
    for (int32_t m = 1; m <= MonthsInYear; ++m) {
      const int32_t days = ini.integer(section, itow(m), NoValue);
      // A month the file leaves out is passed over here; builtLengthFault() judges what the
      // builder makes of it. A month written as 31 is returned with that 31.
      if (days != NoValue && days != ShortMonth && days != LongMonth) {
        return found(CalendarTableProblem::MonthLength, year, m, days);
      }
    }
  }
  return std::nullopt;
}

// Tests the lengths after the builder has filled the table. A month is checked before it is added,
// so the total is made of 29s and 30s alone and lies between 348 and 360. Eight long months pass
// the month test but give 8 x 30 + 4 x 29 = 356, which is a YearLength fault.
std::optional<CalendarTableCheck> builtLengthFault(const HijriMonths& months, const TableRange& range) {
  for (int32_t year = range.minYear; year <= range.maxYear; ++year) {
    const HijriMonthTable table = hijriMonthTable(months, year);
    int32_t total = 0;
    for (int32_t m = 1; m <= MonthsInYear; ++m) {
      if (table[m] != ShortMonth && table[m] != LongMonth) {
        return found(CalendarTableProblem::MonthLength, year, m, table[m]);
      }
      total += table[m];
    }
    if (total < ShortestYear || total > LongestYear) {
      // The fault belongs to the whole year, so month is 0 and days carries the year's total.
      return found(CalendarTableProblem::YearLength, year, 0, total);
    }
  }
  return std::nullopt;
}

// The months of the shipped table up to its record's last day.
std::optional<CalendarTableCheck> recordFault(const HijriMonths& package, const HijriMonths& shipped,
                                              const TableRange& range, JulianDay recordEnd,
                                              std::span<const HijriMonthRef> corrections) {
  // Walks the shipped range. checkPackageCalendar() has already refused a package with a narrower
  // one, so both tables cover the years compared.
  for (int32_t year = range.minYear; year <= range.maxYear; ++year) {
    const HijriMonthTable theirs = hijriMonthTable(package, year);
    const HijriMonthTable ours = hijriMonthTable(shipped, year);
    for (int32_t m = 1; m <= MonthsInYear; ++m) {
      const JulianDay lastDay = hijriToJd(shipped, year, m, ours[m]);
      // Months run forward in time, so the first one ending after the record ends the search. A
      // month that ends exactly on recordEnd is still compared; one that the record covers in part
      // is not.
      if (lastDay > recordEnd) return std::nullopt;
      // A listing excuses that one month alone. If the shipped table has 29 then 30 days and the
      // package 30 then 29, both lengths differ and both months must be listed.
      const bool listed =
          std::find(corrections.begin(), corrections.end(), HijriMonthRef{year, m}) != corrections.end();
      if (theirs[m] != ours[m] && !listed) {
        return found(CalendarTableProblem::DisagreesWithRecord, year, m, theirs[m]);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

CalendarTableCheck checkPackageCalendar(std::string_view packageCalendarIni,
                                        std::string_view shippedCalendarIni,
                                        std::span<const HijriMonthRef> corrections) {
  const ParsedCalendarIni theirs(packageCalendarIni);
  const ParsedCalendarIni ours(shippedCalendarIni);
  const std::optional<TableRange> theirRange = rangeOf(theirs);
  if (!theirRange) return found(CalendarTableProblem::NoTable);
  const std::optional<TableRange> ourRange = rangeOf(ours);
  // Equal limits pass. When the shipped file has no usable range there is nothing to measure
  // against, and both this step and the record comparison are skipped.
  if (ourRange && (theirRange->minJd > ourRange->minJd || theirRange->maxJd < ourRange->maxJd ||
                   theirRange->minYear > ourRange->minYear || theirRange->maxYear < ourRange->maxYear)) {
    return found(CalendarTableProblem::NarrowerRange);
  }
  if (auto fault = writtenMonthFault(theirs)) return *fault;
  const HijriMonths package = buildHijriMonths(theirs);
  if (auto fault = builtLengthFault(package, *theirRange)) return *fault;
  // Empty when the shipped file names no end of its record; the package is then accepted without
  // the comparison.
  const std::optional<int32_t> recordEnd = ours.value(u"recordEndJulianday");
  if (ourRange && recordEnd) {
    const HijriMonths shipped = buildHijriMonths(ours);
    if (auto fault = recordFault(package, shipped, *ourRange, *recordEnd, corrections)) {
      return *fault;
    }
  }
  return {};
}

std::u16string calendarTableProblemText(const CalendarTableCheck& c) {
  // Used by MonthLength and DisagreesWithRecord. YearLength leaves month at 0, so that case names
  // the year by itself.
  const std::u16string where = u"month " + itow(c.month) + u" of " + itow(c.year);
  switch (c.problem) {
    case CalendarTableProblem::None: return {};
    case CalendarTableProblem::NoTable:
      return u"The package's Hijri table does not say which days it covers.";
    case CalendarTableProblem::NarrowerRange:
      return u"The package's Hijri table covers fewer years than the one shipped with Velmora.";
    case CalendarTableProblem::MonthLength:
      return u"The package's Hijri table gives " + where + u" " + itow(c.days) +
             u" days; a Hijri month has 29 or 30.";
    case CalendarTableProblem::YearLength:
      return u"The package's Hijri table gives the year " + itow(c.year) + u" " + itow(c.days) +
             u" days; a Hijri year has 353 to 355.";
    case CalendarTableProblem::DisagreesWithRecord:
      return u"The package's Hijri table changes " + where +
             u", a month of the announced record, without listing it as a correction.";
  }
  // Reached only for a value outside the enumerators. The switch has no default label, which lets
  // a compiler warn when a new problem has no text.
  return {};
}
