// The lunar Hijri calendar. From minYear on, year y begins at minJulianday
// plus the lengths of the years before it (354 days, 355 for a year flagged 1,
// 353 for a year flagged -1, in section "value" of calendar.ini); inside a year
// the months follow the year's section. Before minYear, before minJulianday
// and without a file, both conversions follow the arithmetic 30-year cycle.
// Both directions use the same year starts, so they are exact inverses.
#include "calendar/hijri_calendar.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"

namespace {

// Bounds that keep every result where the Gregorian conversions are exact,
// whatever the file holds; real data lies far inside them. The range values
// of the file stay below day 10,000,000 (about the year 22,700), and every
// day number the conversions return lies within the exact range.
constexpr int32_t MaxUsableJulianDay = 10'000'000;
constexpr int64_t LowestResultDay = HijriLowestResultDay;
constexpr int64_t HighestResultDay = HijriHighestResultDay;
constexpr int32_t MaxUsableYear = 1'000'000;
constexpr int32_t MaxMonthLength = 400;
// How many years past the last described one the flag scan goes.
constexpr int32_t FlagScanMargin = 2;
// Month tables are read ahead for the years from 1 to 1600 (about 2174 AD)
// and the file's years, at most this many.
constexpr int32_t TableFirstYear = 1;
constexpr int32_t TableLastYear = 1600;
constexpr int32_t MaxTableYears = 5000;
constexpr int32_t MaxFlaggedYears = 200'000;

constexpr int32_t IndexBlockShift = HijriIndexBlockShift;
constexpr int32_t IndexBlockDays = 1 << IndexBlockShift;

constexpr int32_t ArithmeticEpoch = 1948085;  // day before 1 Muharram of year 0
constexpr int32_t CycleDays = 10631;

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int32_t saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int32_t flagLength(int32_t flag) { return flag == 1 ? 355 : flag == -1 ? 353 : 354; }

HijriLimits usableLimits(const HijriLimits& limits) {
  // Day numbers stay where the Gregorian conversions are exact.
  auto day = [](int32_t jd) { return std::clamp(jd, 0, MaxUsableJulianDay); };
  return {day(limits.minJulianday), day(limits.maxJulianday), limits.minYear, limits.maxYear,
          day(limits.endHijri)};
}

HijriLimits limitsOf(const HijriMonthsSource& file) {
  return {file.integer(u"value", u"minJulianday", 0), file.integer(u"value", u"maxJulianday", 0),
          file.integer(u"value", u"minYear", 0), file.integer(u"value", u"maxYear", 0),
          file.integer(u"value", u"endHijri", 0)};
}

void buildYearStarts(HijriMonths& f, const HijriMonthsSource& file) {
  const HijriLimits& l = f.limits;
  f.usable = l.minJulianday > 0 && l.minJulianday <= MaxUsableJulianDay && l.minYear >= -MaxUsableYear &&
             l.minYear <= MaxUsableYear;
  if (!f.usable) return;
  const int64_t spanYears = std::max<int64_t>(int64_t{l.maxJulianday} - l.minJulianday, 0) / 354 + 1;
  const int64_t lastYear = std::max<int64_t>(l.minYear + spanYears, l.maxYear) + FlagScanMargin;
  const int64_t count = std::clamp<int64_t>(lastYear - l.minYear + 1, 1, MaxFlaggedYears);
  std::vector<int32_t> flags(static_cast<size_t>(count), 0);
  file.numberedIntegers(u"value", l.minYear, flags);
  f.start.reserve(static_cast<size_t>(count) + 1);
  int64_t offset = 0;
  f.start.push_back(0);
  for (const int32_t flag : flags) {
    offset += flagLength(flag);
    f.start.push_back(offset);
  }
}

// Days from minJulianday to 1 Muharram of year y (y >= minYear).
int64_t fileYearOffset(const HijriMonths& f, int64_t y) {
  const int64_t i = y - f.limits.minYear;
  const int64_t last = static_cast<int64_t>(f.start.size()) - 1;
  if (i <= last) return f.start[static_cast<size_t>(i)];
  return f.start.back() + (i - last) * 354;
}

// Day number of 1 Muharram of year: by the file's years from minYear on,
// else by the arithmetic cycle.
int64_t yearStartOf(const HijriMonths& f, int32_t year) {
  if (f.usable && year >= f.limits.minYear) return f.limits.minJulianday + fileYearOffset(f, year);
  return arithmeticHijriYearStart(year);
}

constexpr HijriMonthTable runningSums(const HijriMonthTable& t) {
  HijriMonthTable sums{};
  for (int32_t k = 1; k <= 12; ++k) sums.slot[k] = sums.slot[k - 1] + t[k];
  return sums;
}

// Month 1 to 12 of the arithmetic calendar: 30 and 29 days in turn, the
// last month 30 days in a long year.
constexpr int32_t arithmeticLength(bool longYear, int32_t month) {
  if (month == 12) return longYear ? 30 : 29;
  return month % 2 == 1 ? 30 : 29;
}

constexpr HijriMonthTable arithmeticTableOf(bool longYear) {
  HijriMonthTable t{};
  for (int32_t k = 1; k <= 12; ++k) t.slot[k] = arithmeticLength(longYear, k);
  return t;
}

// The two tables of the arithmetic years, common and long, and their running
// sums: most years read ahead have no section, and take them as they are.
constexpr HijriMonthTable ArithmeticTables[2] = {arithmeticTableOf(false), arithmeticTableOf(true)};
constexpr HijriMonthTable ArithmeticSums[2] = {runningSums(ArithmeticTables[0]),
                                               runningSums(ArithmeticTables[1])};

// The table of year by its section (keys 0 to 12), the arithmetic lengths
// where it says nothing.
HijriMonthTable readMonthTable(const HijriMonthsSource& file, int32_t year) {
  int32_t lengths[13] = {0};
  for (int32_t k = 1; k <= 12; ++k) lengths[k] = arithmeticHijriMonthLength(year, k);
  file.numberedIntegers(itow(year), 0, lengths);
  HijriMonthTable t{};
  t.slot[0] = isArithmeticHijriLeap(year) ? 0 : lengths[0];
  for (int32_t k = 1; k <= 12; ++k) t.slot[k] = std::clamp(lengths[k], 0, MaxMonthLength);
  return t;
}

// The table of a year without a section of its own.
HijriMonthTable arithmeticMonthTable(int32_t year) { return ArithmeticTables[isArithmeticHijriLeap(year)]; }

// The years that have a section of their own, sorted, each once.
std::vector<int32_t> sortedYearSections(const HijriMonthsSource& file) {
  std::vector<int32_t> years = file.yearSections();
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

// A year without a section of its own has the arithmetic table, as its
// lookups would all give; most of the span read ahead has none. The
// sections (sorted) are walked beside the years.
void buildYearTables(HijriMonths& f, const HijriMonthsSource& file, const std::vector<int32_t>& sections) {
  int64_t first = TableFirstYear;
  int64_t last = TableLastYear;
  if (f.usable) {
    first = std::min<int64_t>(first, f.limits.minYear);
    last = std::max<int64_t>(last, f.limits.minYear + static_cast<int64_t>(f.start.size()) - 1);
  }
  last = std::min<int64_t>(last, first + MaxTableYears - 1);
  f.firstYear = static_cast<int32_t>(first);
  const size_t count = static_cast<size_t>(last - first + 1);
  f.yearTables.resize(count);
  f.yearSums.resize(count);
  f.monthStarts.resize(count * 12);
  auto section = std::lower_bound(sections.begin(), sections.end(), f.firstYear);
  for (size_t i = 0; i < count; ++i) {
    const auto year = static_cast<int32_t>(first + static_cast<int64_t>(i));
    if (section != sections.end() && *section == year) {
      f.yearTables[i] = readMonthTable(file, year);
      f.yearSums[i] = runningSums(f.yearTables[i]);
      ++section;
    } else {
      const bool longYear = isArithmeticHijriLeap(year);
      f.yearTables[i] = ArithmeticTables[longYear];
      f.yearSums[i] = ArithmeticSums[longYear];
    }
    const int64_t yearStart = yearStartOf(f, year);
    int64_t* starts = &f.monthStarts[i * 12];
    for (int32_t m = 0; m < 12; ++m) starts[m] = yearStart + f.yearSums[i][m];
  }
}

// The index of year in the tables read ahead, or -1.
int64_t tableIndexOf(const HijriMonths& f, int64_t year) {
  const int64_t i = year - f.firstYear;
  return i >= 0 && i < static_cast<int64_t>(f.yearTables.size()) ? i : -1;
}

// The sections of years outside the span read ahead, each read once.
void buildOtherYears(HijriMonths& f, const HijriMonthsSource& file, const std::vector<int32_t>& sections) {
  for (const int32_t year : sections) {
    if (tableIndexOf(f, year) < 0) f.otherYears.push_back({year, readMonthTable(file, year)});
  }
}

int64_t monthOffset(const HijriMonthTable& t, int32_t month) {
  int64_t sum = 0;
  for (int32_t k = 1; k < month && k <= 12; ++k) sum += t[k];
  return sum;
}

// Month and day of day-of-year D (from 1) by the running sums of the month
// lengths; a day past the months of a section that sums short stays in month
// 12. The search starts at the month of a 29.5-day mean and steps.
CalendarDate monthAndDayBySums(int32_t year, int64_t dayOfYear, const HijriMonthTable& sums) {
  int32_t k = static_cast<int32_t>(std::clamp<int64_t>((dayOfYear - 1) * 2 / 59 + 1, 1, 12));
  while (k > 1 && sums[k - 1] >= dayOfYear) --k;
  while (k < 12 && sums[k] < dayOfYear) ++k;
  return {year, k, saturate(dayOfYear - sums[k - 1])};
}

// The same by the month table itself.
CalendarDate monthAndDay(int32_t year, int64_t dayOfYear, const HijriMonthTable& t) {
  int64_t before = 0;
  for (int32_t k = 1; k <= 12; ++k) {
    if (before + t[k] >= dayOfYear) return {year, k, saturate(dayOfYear - before)};
    if (k < 12) before += t[k];
  }
  return {year, 12, saturate(dayOfYear - before)};
}

HijriMonthTable monthTableOf(const HijriMonths& f, int32_t year) {
  const int64_t i = tableIndexOf(f, year);
  if (i >= 0) return f.yearTables[static_cast<size_t>(i)];
  const auto found = std::lower_bound(f.otherYears.begin(), f.otherYears.end(), year,
                                      [](const HijriYearTable& t, int32_t y) { return t.year < y; });
  if (found != f.otherYears.end() && found->year == year) return found->table;
  return arithmeticMonthTable(year);
}

// Days of the months before month (1 to 12) of year.
int64_t monthOffsetOf(const HijriMonths& f, int32_t year, int32_t month) {
  const int64_t i = tableIndexOf(f, year);
  if (i >= 0) return f.yearSums[static_cast<size_t>(i)][month - 1];
  return monthOffset(monthTableOf(f, year), month);
}

CalendarDate monthAndDayOf(const HijriMonths& f, int32_t year, int64_t dayOfYear) {
  const int64_t i = tableIndexOf(f, year);
  if (i >= 0) return monthAndDayBySums(year, dayOfYear, f.yearSums[static_cast<size_t>(i)]);
  return monthAndDay(year, dayOfYear, monthTableOf(f, year));
}

CalendarDate arithmeticJdToHijri(const HijriMonths& f, JulianDay jd) {
  const int64_t days = int64_t{jd} - (ArithmeticEpoch + 1);
  const int64_t cycle = floorDiv(days, CycleDays);
  const int64_t rest = days - cycle * CycleDays;
  // The year of the cycle from its mean length, then at most a step back.
  int32_t k = static_cast<int32_t>(std::min<int64_t>(rest * 30 / CycleDays + 1, 29));
  while (hijriCycleDays[k] > rest) --k;
  const int32_t year = saturate(cycle * 30 + k);
  return monthAndDayOf(f, year, rest - hijriCycleDays[k] + 1);
}

// The months of one year of the tables that its days reach, those starting
// before limit: month k takes the days of the year after the sum of the
// months before it, up to the next month that has days (month 12 takes the
// rest of the year, as monthAndDayBySums does). False once a month starts at
// limit or later.
bool addYearMonths(HijriMonths& f, int32_t year, int64_t yearStart, int64_t yearLength, int64_t limit) {
  const HijriMonthTable& sums = f.yearSums[static_cast<size_t>(tableIndexOf(f, year))];
  for (int32_t k = 1; k <= 12; ++k) {
    const int64_t daysBefore = sums[k - 1];
    if (daysBefore >= yearLength) break;
    if (k < 12 && sums[k] == daysBefore) continue;  // a month of no days
    const int64_t start = yearStart + daysBefore;
    if (start >= limit) return false;
    f.monthIndex.push_back({static_cast<JulianDay>(start), year, k});
  }
  return true;
}

// The blocks of the month index, and the days they answer: none unless
// every month spans its blocks.
void buildDayBlocks(HijriMonths& f) {
  const std::vector<HijriMonthEntry>& months = f.monthIndex;
  bool monthsSpanBlocks = true;
  for (size_t i = 0; i + 1 < months.size(); ++i)
    monthsSpanBlocks = monthsSpanBlocks && months[i + 1].start - months[i].start >= IndexBlockDays;
  if (!monthsSpanBlocks) return;
  const int64_t blocks = ((int64_t{f.indexedEnd} - f.indexedFirst) >> IndexBlockShift) + 1;
  f.dayBlocks.resize(static_cast<size_t>(blocks));
  // A block belongs to the month of its first day, the last month taking
  // the blocks to the end: the blocks of one month are filled at once.
  int64_t b = 0;
  for (size_t i = 0; i + 1 < months.size(); ++i) {
    const bool lastMonth = i + 2 == months.size();
    const int64_t daysToNext = int64_t{months[i + 1].start} - f.indexedFirst;
    const int64_t end =
        lastMonth ? blocks : std::min(blocks, (daysToNext + IndexBlockDays - 1) >> IndexBlockShift);
    for (; b < end; ++b) f.dayBlocks[static_cast<size_t>(b)] = static_cast<uint32_t>(i);
  }
  f.blockDays = static_cast<uint32_t>(int64_t{f.indexedEnd} - f.indexedFirst);
}

// Indexes the days that jdToHijri gives by the tables read ahead: before
// minJulianday (every day without a usable file) the arithmetic years of the
// tables, then, when they reach the file's first day, the file's years.
void buildMonthIndex(HijriMonths& f) {
  f.monthIndex.reserve(f.yearTables.size() * 12 + 1);  // at most every month, and the end
  const int64_t fileFrom = f.usable ? int64_t{f.limits.minJulianday} : INT64_MAX;
  const int64_t tableEnd = f.firstYear + static_cast<int64_t>(f.yearTables.size());
  int64_t year = f.firstYear;
  for (; year < tableEnd; ++year) {
    const int64_t yearStart = arithmeticHijriYearStart(year);
    if (yearStart >= fileFrom) break;
    const int64_t yearLength = arithmeticHijriYearStart(year + 1) - yearStart;
    if (!addYearMonths(f, static_cast<int32_t>(year), yearStart, yearLength, fileFrom)) break;
  }
  // The arithmetic years reach the file's first day unless the tables end first.
  int64_t end = year < tableEnd ? fileFrom : std::min(arithmeticHijriYearStart(year), fileFrom);
  // The file's years, then the years of 354 days counted on past its last
  // one, to the end of the tables.
  if (f.usable && end == fileFrom) {
    int64_t y = f.limits.minYear;
    for (; y < tableEnd; ++y) {
      const int64_t yearStart = fileFrom + fileYearOffset(f, y);
      const int64_t yearLength = fileYearOffset(f, y + 1) - fileYearOffset(f, y);
      addYearMonths(f, static_cast<int32_t>(y), yearStart, yearLength, INT64_MAX);
    }
    end = fileFrom + fileYearOffset(f, y);
  }
  if (f.monthIndex.empty()) return;
  f.indexedFirst = f.monthIndex.front().start;
  f.indexedEnd = static_cast<JulianDay>(end);
  f.monthIndex.push_back({f.indexedEnd, 0, 0});
  buildDayBlocks(f);
}

// The date of an indexed day by a search of the month index (months shorter
// than a block).
CalendarDate dateByMonthIndex(const std::vector<HijriMonthEntry>& months, JulianDay jd) {
  const auto after = std::upper_bound(months.begin(), months.end(), jd,
                                      [](JulianDay day, const HijriMonthEntry& e) { return day < e.start; });
  const HijriMonthEntry& month = *(after - 1);
  return {month.year, month.month, jd - month.start + 1};
}

// A source that says nothing: the arithmetic calendar.
class NoHijriFile final : public HijriMonthsSource {
 public:
  int32_t integer(std::u16string_view, std::u16string_view, int32_t fallback) const override {
    return fallback;
  }
  std::vector<int32_t> yearSections() const override { return {}; }
};

}  // namespace

void HijriMonthsSource::numberedIntegers(std::u16string_view section, int32_t first,
                                         std::span<int32_t> values) const {
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = integer(section, itow(first + static_cast<int32_t>(i)), values[i]);
}

HijriMonths buildHijriMonths(const HijriMonthsSource& file) { return buildHijriMonths(file, limitsOf(file)); }

HijriMonths buildHijriMonths(const HijriMonthsSource& file, const HijriLimits& limits) {
  HijriMonths months;
  months.limits = usableLimits(limits);
  buildYearStarts(months, file);
  const std::vector<int32_t> sections = sortedYearSections(file);
  buildYearTables(months, file, sections);
  buildOtherYears(months, file, sections);
  buildMonthIndex(months);
  const int32_t predicted = file.integer(u"value", u"predictedFromJulianday", 0);
  months.predictedFrom = predicted > 0 ? predicted : 0;
  return months;
}

HijriMonths arithmeticHijriMonths() {
  // Every value of the data starts from it before its file is read: built
  // once, it is copied from then on.
  static const HijriMonths arithmetic = buildHijriMonths(NoHijriFile{});
  return arithmetic;
}

int32_t arithmeticHijriMonthLength(int32_t year, int32_t month) {
  return arithmeticLength(month == 12 && isArithmeticHijriLeap(year), month);
}

int64_t arithmeticHijriYearStart(int64_t year) {
  const int64_t cycle = floorDiv(year, 30);
  const int64_t k = year - cycle * 30;
  return ArithmeticEpoch + cycle * CycleDays + hijriCycleDays[k] + 1;
}

HijriMonthTable hijriMonthTable(const HijriMonths& months, int32_t year) {
  return monthTableOf(months, year);
}

JulianDay hijriToJdBeyondTables(const HijriMonths& f, int32_t hy, int32_t hm, int32_t hd) {
  int64_t y = hy;
  int32_t m = hm;
  if (hm == 0) {
    y = int64_t{hy} - 1;
    m = 12;
  }
  if (hm == 13) {
    y = int64_t{hy} + 1;
    m = 1;
  }
  m = std::clamp(m, 1, 12);
  const int32_t year = saturate(y);
  const int64_t index = tableIndexOf(f, year);
  const int64_t monthStart = index >= 0 ? f.monthStarts[static_cast<size_t>(index * 12 + m - 1)]
                                        : yearStartOf(f, year) + monthOffsetOf(f, year, m);
  const int64_t jd = monthStart + hd - 1;
  return static_cast<int32_t>(std::clamp(jd, LowestResultDay, HighestResultDay));
}

CalendarDate jdToHijriBeyondBlocks(const HijriMonths& f, JulianDay jd) {
  if (jd >= f.indexedFirst && jd < f.indexedEnd) return dateByMonthIndex(f.monthIndex, jd);
  if (!f.usable || jd < f.limits.minJulianday) return arithmeticJdToHijri(f, jd);
  const int64_t offset = int64_t{jd} - f.limits.minJulianday;
  int64_t i;
  if (offset < f.start.back()) {
    // Years are 353 to 355 days long: start from the estimate and step.
    const int64_t last = static_cast<int64_t>(f.start.size()) - 1;
    i = std::min<int64_t>(offset / 354, last - 1);
    while (i > 0 && f.start[static_cast<size_t>(i)] > offset) --i;
    while (i + 1 < last && f.start[static_cast<size_t>(i + 1)] <= offset) ++i;
  } else {
    i = static_cast<int64_t>(f.start.size()) - 1 + (offset - f.start.back()) / 354;
  }
  const int32_t year = saturate(f.limits.minYear + i);
  const int64_t dayOfYear = offset - fileYearOffset(f, year) + 1;
  return monthAndDayOf(f, year, dayOfYear);
}

int32_t clampYear(const HijriLimits& limits, int32_t year, CalendarMode mode) {
  if (mode != ModeHijri) return std::clamp(year, -4379, 3621);
  const int32_t lo = jdToGregorian(limits.minJulianday).year;
  const int32_t hi = jdToGregorian(limits.maxJulianday).year;
  if (year < lo) return lo;
  if (year < hi) return year;
  return hi - 1;
}
