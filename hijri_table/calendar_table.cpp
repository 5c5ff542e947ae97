#include "hijri_table/calendar_table.h"

#include <cstdio>
#include <map>
#include <utility>

#include "calendar/hijri_calendar.h"
#include "hijri_table/report_text.h"

namespace hijri_table {
namespace {

// 1 Muharram of a year of the table (1 to TableLastYear, well inside the
// range of a JulianDay).
JulianDay arithmeticYearStartDay(int32_t year) {
  return static_cast<JulianDay>(arithmeticHijriYearStart(year));
}

// defaults, with month 12 of 30 days for 355 and month 11 of 29 for 353.
std::array<int32_t, 12> plainMonths(int32_t length) {
  std::array<int32_t, 12> m{};
  for (int32_t k = 0; k < 12; ++k) m[k] = k % 2 == 0 ? 30 : 29;
  if (length == 355) m[11] = 30;
  if (length == 353) m[10] = 29;
  return m;
}

int32_t flagOfLength(int32_t length) { return length == 355 ? 1 : length == 353 ? -1 : 0; }

}  // namespace

// ---- Table -------------------------------------------------------------------

TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record, const PredictionSettings& settings,
                              int32_t lastYear) {
  return buildCalendarTable(
      record, [&settings](JulianDay start) { return predictedMonthLength(start, settings); }, settings,
      lastYear);
}

namespace {

using MonthKey = std::pair<int32_t, int32_t>;  // year, month

// The first day of every month of the table from the record's first on,
// and which of them are predictions.
struct MonthStarts {
  std::map<MonthKey, JulianDay> starts;
  std::map<MonthKey, bool> predicted;
};

std::string checkRecordSpan(const std::vector<ObservedMonth>& record, int32_t lastYear) {
  if (record.empty() || record.front().month != 1) return "the record must begin with a month 1";
  if (record.front().year < 2 || record.back().year > lastYear) {
    return "the record must lie within the years 2.." + std::to_string(lastYear);
  }
  return {};
}

// Years before the record: the arithmetic rule; the year just before the
// record absorbs the difference so that the record's first year begins on
// its observed day.
std::string arithmeticYears(const std::vector<ObservedMonth>& record, CalendarTable& t) {
  t.absorbingYear = record.front().year - 1;
  for (int32_t y = TableFirstYear; y < t.absorbingYear; ++y) {
    t.flags[static_cast<size_t>(y)] = isArithmeticHijriLeap(y) ? 1 : 0;
  }
  t.absorbingLength = record.front().start - arithmeticYearStartDay(t.absorbingYear);
  if (t.absorbingLength < 353 || t.absorbingLength > 355) {
    return "year " + std::to_string(t.absorbingYear) + " would have " + std::to_string(t.absorbingLength) +
           " days to reach the record's first day; only 353 to 355 can be written";
  }
  t.flags[static_cast<size_t>(t.absorbingYear)] = flagOfLength(t.absorbingLength);
  const int32_t arithmeticLength = isArithmeticHijriLeap(t.absorbingYear) ? 355 : 354;
  if (t.absorbingLength != arithmeticLength) {
    t.sections.push_back(
        {t.absorbingYear, plainMonths(t.absorbingLength), t.absorbingLength, YearSource::Absorbing});
  }
  return {};
}

// A year of 356 (or 352) days cannot be written with the flags: the latest
// predicted month of year y with 30 (29) days is made a day shorter
// (longer), which moves the following month starts of the year and 1
// Muharram of the next year (next) one day.
std::string fitPredictedYear(int32_t y, MonthStarts& m, JulianDay& next, CalendarTable& t) {
  const int32_t length = next - m.starts.at({y, 1});
  if (length <= 355 && length >= 353) return {};
  const int32_t change = length > 355 ? -1 : 1;
  const int32_t wanted = change < 0 ? 30 : 29;
  int32_t fixMonth = 0;
  for (int32_t k = 12; k >= 1; --k) {
    // Month k's length is a prediction when the start after it is one.
    if (k < 12 && !m.predicted[{y, k + 1}]) break;
    const JulianDay kEnd = k == 12 ? next : m.starts.at({y, k + 1});
    if (kEnd - m.starts.at({y, k}) == wanted) {
      fixMonth = k;
      break;
    }
  }
  if (fixMonth == 0) {
    return "predicted year " + std::to_string(y) + " has " + std::to_string(length) +
           " days and no predicted month can be changed";
  }
  for (int32_t k = fixMonth + 1; k <= 12; ++k) m.starts[{y, k}] += change;
  next += change;
  t.adjustments.push_back({y, length, fixMonth, change});
  return {};
}

// Month starts: observed, then predicted month by month from the last
// observed start up to 1 Muharram of the year after lastYear.
std::string monthStarts(const std::vector<ObservedMonth>& record, const MonthLengthRule& rule,
                        int32_t lastYear, MonthStarts& m, CalendarTable& t) {
  for (const ObservedMonth& o : record) m.starts[{o.year, o.month}] = o.start;
  const ObservedMonth& last = record.back();
  int32_t y = last.year, month = last.month;
  JulianDay s = last.start;
  while (!(y == lastYear + 1 && month == 1)) {
    const int32_t length29or30 = rule(s);
    if (length29or30 != 29 && length29or30 != 30) {
      return "the month rule gave " + std::to_string(length29or30) + " days";
    }
    JulianDay next = s + length29or30;
    const int32_t ny = month == 12 ? y + 1 : y;
    const int32_t nm = month == 12 ? 1 : month + 1;
    if (nm == 1) {
      if (const std::string error = fitPredictedYear(y, m, next, t); !error.empty()) return error;
    }
    m.starts[{ny, nm}] = next;
    m.predicted[{ny, nm}] = true;
    ++t.predictedMonths;
    y = ny;
    month = nm;
    s = next;
  }
  --t.predictedMonths;  // 1 Muharram after lastYear is not a month of the table
  const int32_t firstPredictedYear = last.month == 12 ? last.year + 1 : last.year;
  const int32_t firstPredictedMonth = last.month == 12 ? 1 : last.month + 1;
  t.predictedFrom = m.starts.at({firstPredictedYear, firstPredictedMonth});
  return {};
}

// The section of each year from the record's first on, and its flag.
std::string yearSections(int32_t firstYear, int32_t lastYear, MonthStarts& m, CalendarTable& t) {
  for (int32_t year = firstYear; year <= lastYear; ++year) {
    YearSection sec{};
    sec.year = year;
    bool anyObserved = false, anyPredicted = false;
    for (int32_t k = 1; k <= 12; ++k) {
      const JulianDay a = m.starts.at({year, k});
      const JulianDay e = k == 12 ? m.starts.at({year + 1, 1}) : m.starts.at({year, k + 1});
      sec.months[static_cast<size_t>(k - 1)] = e - a;
      (m.predicted[{year, k}] ? anyPredicted : anyObserved) = true;
    }
    sec.length = m.starts.at({year + 1, 1}) - m.starts.at({year, 1});
    sec.source = anyObserved ? (anyPredicted ? YearSource::ObservedAndPredicted : YearSource::Observed)
                             : YearSource::Predicted;
    if (sec.length < 353 || sec.length > 355) {
      return "year " + std::to_string(year) + " has " + std::to_string(sec.length) +
             " days; only 353 to 355 can be written";
    }
    if (sec.length == 353 && sec.source == YearSource::Observed) t.observedShortYears.push_back(year);
    t.flags[static_cast<size_t>(year)] = flagOfLength(sec.length);
    t.sections.push_back(sec);
  }
  t.maxJulianday = m.starts.at({lastYear + 1, 1}) - 1;
  t.endHijri = t.maxJulianday;
  return {};
}

}  // namespace

TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record, const MonthLengthRule& rule,
                              const PredictionSettings& settings, int32_t lastYear) {
  TableBuild b;
  CalendarTable& t = b.table;
  t.settings = settings;
  b.error = checkRecordSpan(record, lastYear);
  if (!b.ok()) return b;
  t.minYear = TableFirstYear;
  t.maxYear = lastYear;
  t.minJulianday = arithmeticYearStartDay(TableFirstYear);
  t.flags.assign(static_cast<size_t>(lastYear) + 1, 0);
  t.lastObserved = record.back();
  MonthStarts months;
  b.error = arithmeticYears(record, t);
  if (b.ok()) b.error = monthStarts(record, rule, lastYear, months, t);
  if (b.ok()) b.error = yearSections(record.front().year, lastYear, months, t);
  return b;
}

std::string regenerateCommand(const std::string& recordName, const PredictionSettings& settings) {
  std::string c = "build/velmora-hijri-table data/" + recordName;
  const PredictionSettings& d = DefaultPrediction;
  if (settings.criterion != d.criterion) {
    c += " --criterion ";
    c += criterionName(settings.criterion);
  }
  if (settings.threshold != defaultThreshold(settings.criterion)) {
    c += " --threshold " + formatThreshold(settings.threshold);
  }
  if (settings.sites == Sites::One) {
    if (settings.observer.latitude == Tehran.latitude && settings.observer.longitude == Tehran.longitude) {
      c += " --sites one";
    } else {
      char buf[64];
      std::snprintf(buf, sizeof buf, " --observer %.2f,%.2f", settings.observer.latitude,
                    settings.observer.longitude);
      c += buf;
    }
  }
  c += " --output calendar/calendar.ini";
  return c;
}

std::string formatCalendarIni(const CalendarTable& t, const IniHeader& header) {
  std::string out;
  auto line = [&out](const std::string& s) {
    out += s;
    out += "\r\n";
  };
  const ObservedMonth& last = t.lastObserved;
  std::string lastText = "1 ";
  lastText.append(hijriMonthNameLatin(last.month));
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) of the
  // temporary strings of one expression here.
  lastText += ' ';
  lastText += std::to_string(last.year);
  lastText += " (";
  lastText += gregorianText(last.start);
  lastText += ')';
  const int32_t firstObserved = t.absorbingYear + 1;
  line("; calendar.ini of Velmora: lengths of the lunar Hijri months and long-year flags.");
  line("; Generated by velmora-hijri-table; do not edit by hand.");
  line("; Years " + std::to_string(t.minYear) + " to " + std::to_string(t.absorbingYear - 1) +
       ": the arithmetic 30-year cycle. Year " + std::to_string(t.absorbingYear) + " has " +
       std::to_string(t.absorbingLength) + " days, so that " + std::to_string(firstObserved) +
       " begins on its observed day.");
  line("; Years " + std::to_string(firstObserved) + " to " + std::to_string(last.year) + ", observed to " +
       lastText + ": the public-domain (CC0 1.0) record");
  line(";   of the Hijri month starts as used in Iran, " + header.recordName + ".");
  line("; Months after " + lastText + " up to the end of " + std::to_string(t.maxYear) +
       ": predicted by velmora-hijri-table,");
  line(";   from the crescent on the evening of day 29: " + describePrediction(t.settings) + ".");
  line("; Section value: key YEAR is 1 for a year of 355 days, -1 for one of 353 days; none for 354.");
  line("; Keys recordEndJulianday and predictedFromJulianday: the last day of the record and");
  line(";   the first day of the first predicted month.");
  line("; Sections YEAR: keys 1 to 12 give the month lengths.");
  line("; Regenerate from the project root, after a native build (tools/test.sh), with:");
  line(";   " + header.command);
  line("");
  line("[value]");
  line("minJulianday=" + std::to_string(t.minJulianday));
  line("maxJulianday=" + std::to_string(t.maxJulianday));
  line("minYear=" + std::to_string(t.minYear));
  line("maxYear=" + std::to_string(t.maxYear));
  line("endHijri=" + std::to_string(t.endHijri));
  for (int32_t y = t.minYear; y <= t.maxYear; ++y) {
    const int32_t f = t.flags[static_cast<size_t>(y)];
    if (f != 0) line(std::to_string(y) + "=" + std::to_string(f));
  }
  // Where the record ends and the prediction begins; after the year flags,
  // so readers that know only the five range values are not disturbed.
  line("recordEndJulianday=" + std::to_string(t.predictedFrom - 1));
  line("predictedFromJulianday=" + std::to_string(t.predictedFrom));
  for (const YearSection& sec : t.sections) {
    line("");
    std::string name = std::to_string(sec.year);
    name.insert(name.begin(), '[');
    name.push_back(']');
    line(name);
    for (int32_t k = 1; k <= 12; ++k) {
      line(std::to_string(k) + "=" + std::to_string(sec.months[static_cast<size_t>(k - 1)]));
    }
  }
  return out;
}

}  // namespace hijri_table
