// Record parsing, the month prediction, the table builder, calendar.ini
// output and the backtest of velmora-hijri-table.
#include "hijri_table/hijri_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"

namespace hijri_table {
namespace {

std::string lineError(int32_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to maxDigits decimal digits at pos; false when there are none.
bool readNumber(std::string_view s, size_t& pos, int32_t maxDigits, int32_t& value) {
  const size_t begin = pos;
  int32_t v = 0;
  while (pos < s.size() && isDigit(s[pos]) && static_cast<int32_t>(pos - begin) < maxDigits) {
    v = v * 10 + (s[pos] - '0');
    ++pos;
  }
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
  if (pos >= s.size() || !isBlank(s[pos])) return expected;
  while (pos < s.size() && isBlank(s[pos])) ++pos;
  if (!readNumber(s, pos, 4, gy) || pos >= s.size() || s[pos] != '-') return expected;
  ++pos;
  if (!readNumber(s, pos, 2, gm) || pos >= s.size() || s[pos] != '-') return expected;
  ++pos;
  if (!readNumber(s, pos, 2, gd)) return expected;
  while (pos < s.size() && isBlank(s[pos])) ++pos;
  if (pos < s.size() && s[pos] != '#') return expected;
  if (y < 2) return "Hijri year " + std::to_string(y) + " out of range (2 or later)";
  if (m < 1 || m > 12) return "Hijri month " + std::to_string(m) + " out of range 1..12";
  if (gm < 1 || gm > 12 || gd < 1 || gd > gregorianMonthDays(gy, gm)) {
    return "no such Gregorian date " + std::string(s.substr(0, pos).substr(out.corrected ? 1 : 0));
  }
  out.year = y;
  out.month = m;
  out.start = gregorianToJd(gy, gm, gd);
  return {};
}

const char* const HijriMonthNamesLatin[12] = {
    "Muharram", "Safar",   "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Ula", "Jumada al-Akhirah",
    "Rajab",    "Shaban",  "Ramadan",       "Shawwal",       "Dhu al-Qadah",  "Dhu al-Hijjah"};
const char* const GregorianMonthNames[12] = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};

std::string gregorianText(JulianDay jd) {
  const CalendarDate g = jdToGregorian(jd);
  return std::to_string(g.day) + " " + GregorianMonthNames[g.month - 1] + " " +
         std::to_string(g.year);
}

std::string isoDate(JulianDay jd) {
  const CalendarDate g = jdToGregorian(jd);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", g.year, g.month, g.day);
  return buf;
}

std::string formatThreshold(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", t);
  return buf;
}

std::string placeText(const Observer& at) {
  if (at.latitude == Tehran.latitude && at.longitude == Tehran.longitude) return "Tehran";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f N %.2f E", at.latitude, at.longitude);
  return buf;
}

std::string percent(int32_t part, int32_t whole) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", whole > 0 ? 100.0 * part / whole : 0.0);
  return buf;
}

std::string criterionText(Criterion c) { return c == Criterion::Yallop ? "Yallop's q" : "Odeh's V"; }

std::string siteListText() {
  std::string out;
  for (const Site& site : IranSites) {
    if (!out.empty()) out += ", ";
    out += site.name;
  }
  return out;
}

bool isDefaultPrediction(const PredictionSettings& s) {
  const PredictionSettings& d = DefaultPrediction;
  return s.criterion == d.criterion && s.threshold == d.threshold && s.sites == d.sites;
}

// Lengths of the twelve months of a year of the given length: the arithmetic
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

// ---- Record ----------------------------------------------------------------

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
    pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++lineNumber;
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
        r.error = lineError(lineNumber, "the record must begin with a month 1, not " +
                                            monthLabel(m.year, m.month));
        r.errorLine = lineNumber;
        return r;
      }
    } else {
      const ObservedMonth& p = r.months.back();
      const int32_t ny = p.month == 12 ? p.year + 1 : p.year;
      const int32_t nm = p.month == 12 ? 1 : p.month + 1;
      if (m.year != ny || m.month != nm) {
        r.error = lineError(lineNumber, "gap in the record: " + monthLabel(m.year, m.month) +
                                            " follows " + monthLabel(p.year, p.month) +
                                            ", expected " + monthLabel(ny, nm));
        r.errorLine = lineNumber;
        return r;
      }
      const int32_t days = m.start - p.start;
      if (days != 29 && days != 30) {
        r.error = lineError(lineNumber, monthLabel(m.year, m.month) + " begins " +
                                            std::to_string(days) + " days after " +
                                            monthLabel(p.year, p.month) +
                                            " (a month has 29 or 30 days)");
        r.errorLine = lineNumber;
        return r;
      }
    }
    r.months.push_back(m);
  }
  if (r.months.empty()) r.error = "the record holds no month start";
  return r;
}

std::optional<std::string> readTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return s;
}

// ---- Prediction ------------------------------------------------------------

const char* criterionName(Criterion c) { return c == Criterion::Yallop ? "yallop" : "odeh"; }
const char* sitesName(Sites s) { return s == Sites::Iran ? "iran" : "one"; }

double defaultThreshold(Criterion c) {
  return c == Criterion::Yallop ? DefaultPrediction.threshold : 2.0;
}

namespace {

double valueAt(JulianDay civilDay, Criterion criterion, const Observer& at) {
  const CrescentEvening e = crescentEvening(civilDay, at);
  if (!e.crescentPossible) return -99.0;
  return criterion == Criterion::Yallop ? e.yallopQ : e.odehV;
}

}  // namespace

double criterionValue(JulianDay civilDay, const PredictionSettings& settings) {
  if (settings.sites == Sites::One) return valueAt(civilDay, settings.criterion, settings.observer);
  double best = -99.0;
  for (const Site& site : IranSites) {
    best = std::max(best, valueAt(civilDay, settings.criterion, site.at));
  }
  return best;
}

bool crescentSeen(JulianDay civilDay, const PredictionSettings& settings) {
  // The criterion is applied at each site at Yallop's best time (sunset plus
  // 4/9 of the lag between sunset and moonset there), and only where the
  // conjunction was before sunset and the Moon sets after the Sun:
  //  - Yallop (NAO TN 69, 1997): q = (ARCV - (11.8371 - 6.3226 W' + 0.7319 W'^2
  //    - 0.1018 W'^3)) / 10, ARCV geocentric and airless, W' the topocentric
  //    crescent width in arc minutes. Yallop's classes: q > +0.216 (A) easily
  //    visible, > -0.014 (B) visible in perfect conditions, > -0.160 (C) may
  //    need optical aid to find the crescent, > -0.232 (D) will need optical
  //    aid, > -0.293 (E) not visible with a telescope; below, F.
  //  - Odeh (2004): V = ARCV' - (7.1651 - 6.3226 W + 0.7319 W^2 - 0.1018 W^3),
  //    topocentric; V >= 5.65 naked eye, >= 2 optical aid, >= -0.96 telescope.
  //
  // The default: the crescent counts as seen when Yallop's q >= -0.232 (the
  // lower limit of class D, seen with optical aid) at one or more of the
  // eight IranSites. The authority fixes the month for the whole country and
  // has accepted sightings made with binoculars and telescopes, so neither
  // Tehran alone nor the naked eye describes what it does.
  //
  // How it was chosen, on the record's months before 1400 only
  // (`velmora-hijri-table --select TABLE` prints every figure): the
  // candidates (both criteria; Tehran or the best of the eight sites; a
  // threshold fitted on 1265-1384, the same with a linear drift in the
  // year, or a literature value) were fitted on 1265-1384 and compared on
  // 1385-1399. This model, with no fitted parameter, had the most exact
  // months on 1385-1399 (162 of 180, 90.0 %; next came q >= -0.160 at the
  // same sites, 160, and Odeh's V >= 2 there, 159). The thresholds fitted on
  // 1265-1384, with or without drift, are naked-eye values: 92-94 % of
  // those years, but only 82-87 % of 1385-1399, where nearly all their
  // misses are months the authority began a day earlier. The threshold is the literature value as it stands: it was not
  // refitted on 1265-1399, as that would bring back the naked-eye value of
  // the earlier decades. The months from 1400 on were used for neither the
  // choice nor the threshold; the backtest counts them once, held out.
  //
  // The model used before, q >= -0.150 at Tehran (the best threshold there
  // on 1265-1399), stays selectable: --sites one --threshold -0.150.
  return criterionValue(civilDay, settings) >= settings.threshold;
}

int32_t predictedMonthLength(JulianDay monthStart, const PredictionSettings& settings) {
  // Day 29 of the month is monthStart + 28; seen on its evening, the next
  // month begins the day after, otherwise day 30 ends the month anyway.
  return crescentSeen(monthStart + 28, settings) ? 29 : 30;
}

std::string describePrediction(const PredictionSettings& settings) {
  std::string out = criterionText(settings.criterion) + " at least " +
                    formatThreshold(settings.threshold);
  if (settings.sites == Sites::Iran) {
    out += " at one or more of " + std::to_string(IranSites.size()) + " sites in Iran";
  } else {
    out += " at " + placeText(settings.observer);
  }
  return out;
}

// ---- Arithmetic calendar -----------------------------------------------------

int32_t arithmeticMonthLength(int32_t year, int32_t month) {
  if (month == 12) return isArithmeticHijriLeap(year) ? 30 : 29;
  return month % 2 == 1 ? 30 : 29;
}

JulianDay arithmeticYearStart(int32_t year) {
  // J = (y / 30) * 10631 + hijriCycleDays[y % 30] + 1948086 for 1 Muharram y.
  return (year / 30) * 10631 + hijriCycleDays[year % 30] + 1948086;
}

// ---- Table -------------------------------------------------------------------

TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record,
                              const PredictionSettings& settings, int32_t lastYear) {
  return buildCalendarTable(
      record, [&settings](JulianDay start) { return predictedMonthLength(start, settings); },
      settings, lastYear);
}

TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record, const MonthLengthRule& rule,
                              const PredictionSettings& settings, int32_t lastYear) {
  TableBuild b;
  CalendarTable& t = b.table;
  t.settings = settings;
  if (record.empty() || record.front().month != 1) {
    b.error = "the record must begin with a month 1";
    return b;
  }
  const int32_t firstObservedYear = record.front().year;
  const ObservedMonth& last = record.back();
  if (firstObservedYear < 2 || last.year > lastYear) {
    b.error = "the record must lie within the years 2.." + std::to_string(lastYear);
    return b;
  }

  t.minYear = TableFirstYear;
  t.maxYear = lastYear;
  t.minJulianday = arithmeticYearStart(TableFirstYear);
  t.flags.assign(static_cast<size_t>(lastYear) + 1, 0);
  t.lastObserved = last;

  // Years before the record: the arithmetic rule; the year just before the
  // record absorbs the difference so that the record's first year begins on
  // its observed day.
  t.absorbingYear = firstObservedYear - 1;
  for (int32_t y = TableFirstYear; y < t.absorbingYear; ++y) {
    t.flags[static_cast<size_t>(y)] = isArithmeticHijriLeap(y) ? 1 : 0;
  }
  t.absorbingLength = record.front().start - arithmeticYearStart(t.absorbingYear);
  if (t.absorbingLength < 353 || t.absorbingLength > 355) {
    b.error = "year " + std::to_string(t.absorbingYear) + " would have " +
              std::to_string(t.absorbingLength) +
              " days to reach the record's first day; only 353 to 355 can be written";
    return b;
  }
  t.flags[static_cast<size_t>(t.absorbingYear)] = flagOfLength(t.absorbingLength);
  const int32_t arithmeticLength = isArithmeticHijriLeap(t.absorbingYear) ? 355 : 354;
  if (t.absorbingLength != arithmeticLength) {
    t.sections.push_back({t.absorbingYear, plainMonths(t.absorbingLength), t.absorbingLength,
                          YearSource::Absorbing});
  }

  // Month starts: observed, then predicted month by month from the last
  // observed start up to 1 Muharram of the year after lastYear.
  std::map<std::pair<int32_t, int32_t>, JulianDay> starts;
  std::map<std::pair<int32_t, int32_t>, bool> predicted;
  for (const ObservedMonth& m : record) starts[{m.year, m.month}] = m.start;
  int32_t y = last.year, m = last.month;
  JulianDay s = last.start;
  while (!(y == lastYear + 1 && m == 1)) {
    const int32_t length29or30 = rule(s);
    if (length29or30 != 29 && length29or30 != 30) {
      b.error = "the month rule gave " + std::to_string(length29or30) + " days";
      return b;
    }
    JulianDay next = s + length29or30;
    const int32_t ny = m == 12 ? y + 1 : y;
    const int32_t nm = m == 12 ? 1 : m + 1;
    if (nm == 1) {
      // A year of 356 (or 352) days cannot be written with the flags: the
      // latest predicted month of the year with 30 (29) days is made a day
      // shorter (longer), which moves the following month starts of the year
      // and 1 Muharram of the next year one day; the prediction goes on from
      // there.
      const JulianDay yearStart = starts.at({y, 1});
      const int32_t length = next - yearStart;
      if (length > 355 || length < 353) {
        const int32_t change = length > 355 ? -1 : 1;
        const int32_t wanted = change < 0 ? 30 : 29;
        int32_t fixMonth = 0;
        for (int32_t k = 12; k >= 1; --k) {
          // Month k's length is a prediction when the start after it is one.
          if (k < 12 && !predicted[{y, k + 1}]) break;
          const JulianDay kEnd = k == 12 ? next : starts.at({y, k + 1});
          if (kEnd - starts.at({y, k}) == wanted) {
            fixMonth = k;
            break;
          }
        }
        if (fixMonth == 0) {
          b.error = "predicted year " + std::to_string(y) + " has " + std::to_string(length) +
                    " days and no predicted month can be changed";
          return b;
        }
        for (int32_t k = fixMonth + 1; k <= 12; ++k) starts[{y, k}] += change;
        next += change;
        t.adjustments.push_back({y, length, fixMonth, change});
      }
    }
    starts[{ny, nm}] = next;
    predicted[{ny, nm}] = true;
    ++t.predictedMonths;
    y = ny;
    m = nm;
    s = next;
  }
  --t.predictedMonths;  // 1 Muharram after lastYear is not a month of the table

  for (int32_t year = firstObservedYear; year <= lastYear; ++year) {
    YearSection sec{};
    sec.year = year;
    bool anyObserved = false, anyPredicted = false;
    for (int32_t k = 1; k <= 12; ++k) {
      const JulianDay a = starts.at({year, k});
      const JulianDay e = k == 12 ? starts.at({year + 1, 1}) : starts.at({year, k + 1});
      sec.months[static_cast<size_t>(k - 1)] = e - a;
      (predicted[{year, k}] ? anyPredicted : anyObserved) = true;
    }
    sec.length = starts.at({year + 1, 1}) - starts.at({year, 1});
    sec.source = anyObserved ? (anyPredicted ? YearSource::ObservedAndPredicted
                                             : YearSource::Observed)
                             : YearSource::Predicted;
    if (sec.length < 353 || sec.length > 355) {
      b.error = "year " + std::to_string(year) + " has " + std::to_string(sec.length) +
                " days; only 353 to 355 can be written";
      return b;
    }
    if (sec.length == 353 && sec.source == YearSource::Observed) {
      t.observedShortYears.push_back(year);
    }
    t.flags[static_cast<size_t>(year)] = flagOfLength(sec.length);
    t.sections.push_back(sec);
  }
  t.maxJulianday = starts.at({lastYear + 1, 1}) - 1;
  t.endHijri = t.maxJulianday;
  return b;
}

std::string regenerateCommand(const std::string& recordName, const PredictionSettings& settings) {
  std::string c = "build/velmora-hijri-table ../shared/data/" + recordName;
  const PredictionSettings& d = DefaultPrediction;
  if (settings.criterion != d.criterion) {
    c += " --criterion ";
    c += criterionName(settings.criterion);
  }
  if (settings.threshold != defaultThreshold(settings.criterion)) {
    c += " --threshold " + formatThreshold(settings.threshold);
  }
  if (settings.sites == Sites::One) {
    if (settings.observer.latitude == Tehran.latitude &&
        settings.observer.longitude == Tehran.longitude) {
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
  lastText.append(HijriMonthNamesLatin[last.month - 1]);
  lastText.append(" " + std::to_string(last.year) + " (" + gregorianText(last.start) + ")");
  const int32_t firstObserved = t.absorbingYear + 1;
  line("; calendar.ini of Velmora: lengths of the lunar Hijri months and long-year flags.");
  line("; Generated by velmora-hijri-table; do not edit by hand.");
  line("; Years " + std::to_string(t.minYear) + " to " + std::to_string(t.absorbingYear - 1) +
       ": the arithmetic 30-year cycle. Year " + std::to_string(t.absorbingYear) + " has " +
       std::to_string(t.absorbingLength) + " days, so that " + std::to_string(firstObserved) +
       " begins on its observed day.");
  line("; Years " + std::to_string(firstObserved) + " to " + std::to_string(last.year) +
       ", observed to " + lastText + ": the public-domain (CC0 1.0) record");
  line(";   of the Hijri month starts as used in Iran, " + header.recordName + ".");
  line("; Months after " + lastText + " up to the end of " + std::to_string(t.maxYear) +
       ": predicted by velmora-hijri-table,");
  line(";   from the crescent on the evening of day 29: " + describePrediction(t.settings) + ".");
  line("; Section value: key YEAR is 1 for a year of 355 days, -1 for one of 353 days; none for 354.");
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

// ---- Backtest ----------------------------------------------------------------

void Tally::add(int32_t d) {
  if (d == 0) ++exact;
  else if (d == -1) ++early;
  else if (d == 1) ++late;
  else ++other;
}

BacktestResult runBacktest(const std::vector<ObservedMonth>& record,
                           const PredictionSettings& settings) {
  BacktestResult r;
  r.settings = settings;
  if (record.empty()) return r;
  r.tuning.firstYear = record.front().year;
  r.tuning.lastYear = HeldOutFirstYear - 1;
  r.heldOut.firstYear = HeldOutFirstYear;
  r.heldOut.lastYear = record.back().year;
  for (size_t i = 1; i < record.size(); ++i) {
    const ObservedMonth& prev = record[i - 1];
    const ObservedMonth& cur = record[i];
    SpanResult& span = cur.year < HeldOutFirstYear ? r.tuning : r.heldOut;
    const JulianDay predicted = prev.start + predictedMonthLength(prev.start, settings);
    // The arithmetic pattern, counted on from the observed start of the
    // month before: 30 days after an odd month, 29 after an even one, 30
    // after Dhu al-Hijjah of an arithmetic leap year.
    const JulianDay arithmetic = prev.start + arithmeticMonthLength(prev.year, prev.month);
    span.prediction.add(predicted - cur.start);
    span.arithmetic.add(arithmetic - cur.start);
    if (predicted != cur.start) {
      r.misses.push_back({cur.year, cur.month, cur.start, predicted,
                          criterionValue(prev.start + 28, settings), cur.corrected});
    }
  }
  return r;
}

double heldOutExactPercent(const BacktestResult& r) {
  const int32_t n = r.heldOut.prediction.total();
  return n > 0 ? 100.0 * r.heldOut.prediction.exact / n : 0.0;
}

namespace {

std::string tallyLine(const char* name, const Tally& t) {
  const int32_t n = t.total();
  std::string s = "  ";
  s += name;
  s += ": exact " + std::to_string(t.exact) + " (" + percent(t.exact, n) + "%), one day early " +
       std::to_string(t.early) + " (" + percent(t.early, n) + "%), one day late " +
       std::to_string(t.late) + " (" + percent(t.late, n) + "%), other " +
       std::to_string(t.other) + "\n";
  return s;
}

std::string spanBlock(const SpanResult& s, const char* label) {
  std::string out = "Years " + std::to_string(s.firstYear) + "-" + std::to_string(s.lastYear) +
                    " (" + label + "), " + std::to_string(s.prediction.total()) + " months:\n";
  out += tallyLine("prediction", s.prediction);
  out += tallyLine("arithmetic", s.arithmetic);
  return out;
}

}  // namespace

std::string formatBacktest(const BacktestResult& r, bool listMisses) {
  std::string out;
  out += "Backtest: every observed month start, predicted from the observed start of the month before.\n";
  out += "Prediction: 29 days when the crescent is seen on the evening of day 29, else 30;\n";
  out += "  seen: " + describePrediction(r.settings) + ", each at its best time.\n";
  if (r.settings.sites == Sites::Iran) out += "  Sites: " + siteListText() + ".\n";
  if (isDefaultPrediction(r.settings)) {
    out += "  Model and parameters: criterion yallop, threshold -0.232 (the literature's lower limit\n"
           "  of Yallop's class D, crescent seen with optical aid), sites iran; chosen on 1385-1399\n"
           "  among models fitted on 1265-1384 (see --select), not refitted; nothing tuned on 1400 on.\n";
  } else {
    out += std::string("  Model and parameters: criterion ") + criterionName(r.settings.criterion) +
           ", threshold " + formatThreshold(r.settings.threshold) + ", sites " +
           sitesName(r.settings.sites) + ", as given on the command line.\n";
  }
  out += "Arithmetic: 30 days after an odd month, 29 after an even one, Dhu al-Hijjah 30 in "
         "arithmetic leap years,\n  counted on from the observed start of the month before.\n";
  out += "Early: predicted a day before the observed start; late: a day after.\n\n";
  const std::string tuningLabel = "tuning: fitted to " + std::to_string(FitLastYear) +
                                  ", validated " + std::to_string(FitLastYear + 1) + "-" +
                                  std::to_string(HeldOutFirstYear - 1);
  out += spanBlock(r.tuning, tuningLabel.c_str());
  out += spanBlock(r.heldOut, "held out, not used for tuning");
  if (listMisses) {
    out += "\nMisses (month, observed, predicted, criterion on the evening of day 29 before):\n";
    for (const BacktestMiss& m : r.misses) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "  %s%d/%d %s %s %+.3f\n", m.corrected ? "*" : "", m.year,
                    m.month, isoDate(m.observed).c_str(), isoDate(m.predicted).c_str(),
                    m.criterionValue);
      out += buf;
    }
  }
  char last[64];
  std::snprintf(last, sizeof last, "held-out exact: %.1f%%\n", heldOutExactPercent(r));
  out += "\n";
  out += last;
  return out;
}

namespace {

// One month of the tuning span, predicted from the observed start before it.
struct TuningCase {
  int32_t year;
  bool observed29;  // the month before it had 29 days
  double oneQ, oneV;
  double iranQ, iranV;  // the greatest over IranSites
  double q(Sites s) const { return s == Sites::Iran ? iranQ : oneQ; }
  double v(Sites s) const { return s == Sites::Iran ? iranV : oneV; }
};

// The months of the record before HeldOutFirstYear (and only those), with
// both criteria at the one observer and at the best of the Iran sites.
std::vector<TuningCase> tuningCases(const std::vector<ObservedMonth>& record,
                                    const Observer& one) {
  std::vector<TuningCase> cases;
  for (size_t i = 1; i < record.size(); ++i) {
    if (record[i].year >= HeldOutFirstYear) break;
    const JulianDay evening = record[i - 1].start + 28;
    TuningCase c{record[i].year, record[i].start - record[i - 1].start == 29, -99, -99, -99, -99};
    const CrescentEvening atOne = crescentEvening(evening, one);
    if (atOne.crescentPossible) {
      c.oneQ = atOne.yallopQ;
      c.oneV = atOne.odehV;
    }
    for (const Site& site : IranSites) {
      const CrescentEvening e = crescentEvening(evening, site.at);
      if (!e.crescentPossible) continue;
      c.iranQ = std::max(c.iranQ, e.yallopQ);
      c.iranV = std::max(c.iranV, e.odehV);
    }
    cases.push_back(c);
  }
  return cases;
}

struct ThresholdGrid {
  double from, step;
  int32_t steps;
  double driftFrom, driftStep;  // per century
  int32_t driftSteps;
  double at(int32_t i) const { return from + step * i; }
  double driftAt(int32_t i) const { return driftFrom + driftStep * i; }
};

ThresholdGrid gridOf(Criterion c) {
  return c == Criterion::Yallop ? ThresholdGrid{-0.500, 0.005, 160, -0.30, 0.01, 60}
                                : ThresholdGrid{-4.00, 0.05, 240, -3.0, 0.1, 60};
}

// Counts the candidate's prediction on the cases of years first..last.
Tally countCases(const std::vector<TuningCase>& cases, const Candidate& m, int32_t first,
                 int32_t last) {
  Tally t;
  for (const TuningCase& k : cases) {
    if (k.year < first || k.year > last) continue;
    const double value = m.criterion == Criterion::Yallop ? k.q(m.sites) : k.v(m.sites);
    const bool seen = value >= m.thresholdIn(k.year);
    // Seen: 29 days predicted, so the next start a day early if it had 30.
    t.add(seen == k.observed29 ? 0 : seen ? -1 : 1);
  }
  return t;
}

// The threshold with the most exact months on the cases of first..last for
// the given drift: the middle of the first run of best grid points.
double fitThreshold(const std::vector<TuningCase>& cases, Candidate m, const ThresholdGrid& g,
                    int32_t first, int32_t last, int32_t& bestExact) {
  bestExact = -1;
  int32_t runStart = 0, runEnd = 0;
  bool inRun = false;
  for (int32_t i = 0; i <= g.steps; ++i) {
    m.threshold = g.at(i);
    const int32_t exact = countCases(cases, m, first, last).exact;
    if (exact > bestExact) {
      bestExact = exact;
      runStart = runEnd = i;
      inRun = true;
    } else if (exact == bestExact && inRun && runEnd == i - 1) {
      runEnd = i;
    } else {
      inRun = false;
    }
  }
  return g.at((runStart + runEnd) / 2);
}

}  // namespace

std::string formatTuning(const std::vector<ObservedMonth>& record, Sites sites,
                         const Observer& observer) {
  // Only months of the tuning span (before HeldOutFirstYear) are evaluated.
  const std::vector<TuningCase> cases = tuningCases(record, observer);
  std::string out = "Tuning span: " + std::to_string(cases.size()) + " months before " +
                    std::to_string(HeldOutFirstYear) + ", crescent " +
                    (sites == Sites::Iran ? "at the best of the Iran sites" : "at " + placeText(observer)) +
                    "\n";
  for (Criterion c : {Criterion::Yallop, Criterion::Odeh}) {
    const ThresholdGrid g = gridOf(c);
    int32_t best = -1;
    double bestThreshold = 0;
    out += std::string("criterion ") + criterionName(c) + ":\n";
    for (int32_t i = 0; i <= g.steps; ++i) {
      const Candidate m{c, sites, ThresholdSource::Fitted, g.at(i), 0.0, {}, {}};
      const int32_t exact = countCases(cases, m, 0, HeldOutFirstYear - 1).exact;
      char buf[96];
      std::snprintf(buf, sizeof buf, "  threshold %+.3f exact %d (%s%%)\n", g.at(i), exact,
                    percent(exact, static_cast<int32_t>(cases.size())).c_str());
      out += buf;
      if (exact > best) {
        best = exact;
        bestThreshold = g.at(i);
      }
    }
    out += "  best: " + formatThreshold(bestThreshold) + " with " + std::to_string(best) +
           " exact\n";
  }
  return out;
}

// ---- Model selection ---------------------------------------------------------

std::vector<Candidate> selectModels(const std::vector<ObservedMonth>& record) {
  const std::vector<TuningCase> cases = tuningCases(record, Tehran);
  const int32_t first = record.empty() ? 0 : record.front().year;
  const int32_t validationLast = HeldOutFirstYear - 1;
  std::vector<Candidate> out;
  // Literature thresholds: Yallop's class limits B/C, C/D, D/E and E/F;
  // Odeh's curves for the naked eye, optical aid and the telescope.
  const double yallopLimits[] = {-0.014, -0.160, -0.232, -0.293};
  const double odehCurves[] = {5.65, 2.0, -0.96};
  for (Criterion c : {Criterion::Yallop, Criterion::Odeh}) {
    const ThresholdGrid g = gridOf(c);
    for (Sites sites : {Sites::One, Sites::Iran}) {
      Candidate fitted{c, sites, ThresholdSource::Fitted, 0.0, 0.0, {}, {}};
      int32_t exact = 0;
      fitted.threshold = fitThreshold(cases, fitted, g, first, FitLastYear, exact);
      out.push_back(fitted);

      // Drift: for each slope the best threshold; the slope with the most
      // exact months, ties to the smaller slope.
      Candidate drifting{c, sites, ThresholdSource::FittedWithDrift, 0.0, 0.0, {}, {}};
      int32_t bestExact = -1;
      for (int32_t i = 0; i <= g.driftSteps; ++i) {
        Candidate m = drifting;
        m.driftPerCentury = g.driftAt(i);
        m.threshold = fitThreshold(cases, m, g, first, FitLastYear, exact);
        if (exact > bestExact ||
            (exact == bestExact && std::abs(m.driftPerCentury) < std::abs(drifting.driftPerCentury))) {
          bestExact = exact;
          drifting = m;
        }
      }
      out.push_back(drifting);

      if (c == Criterion::Yallop) {
        for (double t : yallopLimits) out.push_back({c, sites, ThresholdSource::Literature, t, 0.0, {}, {}});
      } else {
        for (double t : odehCurves) out.push_back({c, sites, ThresholdSource::Literature, t, 0.0, {}, {}});
      }
    }
  }
  for (Candidate& m : out) {
    m.fit = countCases(cases, m, first, FitLastYear);
    m.validation = countCases(cases, m, FitLastYear + 1, validationLast);
  }
  return out;
}

const Candidate* bestValidated(const std::vector<Candidate>& candidates) {
  const Candidate* best = nullptr;
  for (const Candidate& m : candidates) {
    if (best == nullptr || m.validation.exact > best->validation.exact) best = &m;
  }
  return best;
}

std::string formatSelection(const std::vector<Candidate>& candidates) {
  std::string out =
      "Model selection on the months before " + std::to_string(HeldOutFirstYear) +
      " only: fitted on the years to " + std::to_string(FitLastYear) + ", validated on " +
      std::to_string(FitLastYear + 1) + "-" + std::to_string(HeldOutFirstYear - 1) + ".\n" +
      "Threshold: fitted, fitted with a linear drift (per century, from " +
      std::to_string(FitLastYear) + "), or from the literature.\n" +
      "criterion sites  threshold        source     fit exact (early, late)      validation exact (early, late)\n";
  for (const Candidate& m : candidates) {
    std::string threshold = formatThreshold(m.threshold);
    if (m.source == ThresholdSource::FittedWithDrift) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %+.2f/100y", m.driftPerCentury);
      threshold += buf;
    }
    const char* source = m.source == ThresholdSource::Literature ? "literature"
                         : m.source == ThresholdSource::Fitted  ? "fitted"
                                                                : "drift";
    char buf[200];
    std::snprintf(buf, sizeof buf, "%-9s %-6s %-16s %-10s %4d/%4d %5s%% (%3d, %3d)   %3d/%3d %5s%% (%2d, %2d)\n",
                  criterionName(m.criterion), sitesName(m.sites), threshold.c_str(), source,
                  m.fit.exact, m.fit.total(), percent(m.fit.exact, m.fit.total()).c_str(),
                  m.fit.early, m.fit.late, m.validation.exact, m.validation.total(),
                  percent(m.validation.exact, m.validation.total()).c_str(), m.validation.early,
                  m.validation.late);
    out += buf;
  }
  if (const Candidate* best = bestValidated(candidates)) {
    out += std::string("best on validation: ") + criterionName(best->criterion) + ", sites " +
           sitesName(best->sites) + ", threshold " + formatThreshold(best->threshold) + "\n";
  }
  return out;
}

}  // namespace hijri_table
