/*
 * Scores predicted Hijri month starts against a record of observed ones and writes the scores up
 * as text. One test restarts each month from the observed start before it, so errors don't build
 * up; the other builds a table from the early years and runs on from its own predictions, so they
 * can. Both feed day differences into tallies, which the formatter turns into a report. The record
 * has to be in time order without gaps, because neighbours are taken as consecutive months and
 * positions are worked out from year and month.
 */
#include "hijri_table/backtest.h"

#include <cstdio>

#include "calendar/hijri_calendar.h"
#include "hijri_table/report_text.h"

namespace hijri_table {

// Takes predicted minus observed in days, so a negative value means the prediction came too early.
// Gaps of two days or more, either way, fall into the last count.
void Tally::add(int32_t d) {
  if (d == 0) ++exact;
  else if (d == -1) ++early;
  else if (d == 1) ++late;
  else ++other;
}

// Starts at the second month, since the first has no observed predecessor to count from. An empty
// record returns early with just the settings filled in, before front() and back() are called on
// it.
BacktestResult runBacktest(const std::vector<ObservedMonth>& record, const PredictionSettings& settings) {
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
    // A month is filed under its own year, so the first month of HeldOutFirstYear counts as held
    // out although it is predicted from the last month of the year before.
    SpanResult& span = cur.year < HeldOutFirstYear ? r.tuning : r.heldOut;
    const JulianDay predicted = prev.start + predictedMonthLength(prev.start, settings);
    // The arithmetic pattern, counted on from the observed start of the
    // month before: 30 days after an odd month, 29 after an even one, 30
    // after Dhu al-Hijjah of an arithmetic leap year.
    const JulianDay arithmetic = prev.start + arithmeticHijriMonthLength(prev.year, prev.month);
    // If the month before was given 30 days but the record shows 29, the difference is +1, one day
    // late.
    span.prediction.add(predicted - cur.start);
    span.arithmetic.add(arithmetic - cur.start);
    if (predicted != cur.start) {
      // Misses of the prediction are listed, not those of the arithmetic pattern. The start is day
      // 1, so adding 28 gives day 29, the evening whose crescent decides the length.
      r.misses.push_back({cur.year, cur.month, cur.start, predicted,
                          criterionValue(prev.start + 28, settings), cur.corrected});
    }
  }
  for (int32_t cut : ForwardCutYears) {
    if (std::optional<ForwardResult> f = runForwardTest(record, cut, settings)) {
      r.forward.push_back(*f);
    }
  }
  return r;
}

// Gives no result when the cut leaves nothing to build from or nothing to test. A table that can't
// be built still gives a result, with the span and the error set and the tally left empty.
std::optional<ForwardResult> runForwardTest(const std::vector<ObservedMonth>& record, int32_t cutYear,
                                            const MonthLengthRule& rule,
                                            const PredictionSettings& described) {
  std::vector<ObservedMonth> known;
  for (const ObservedMonth& m : record) {
    if (m.year <= cutYear) known.push_back(m);
  }
  if (known.empty() || known.size() == record.size()) return std::nullopt;
  ForwardResult f;
  f.cutYear = cutYear;
  // The known months are the front part of the ordered record, so their count is also the index of
  // the first month after the cut.
  const ObservedMonth& first = record[known.size()];
  f.firstYear = first.year;
  f.firstMonth = first.month;
  f.lastYear = record.back().year;
  f.lastMonth = record.back().month;
  const TableBuild b = buildCalendarTable(known, rule, described, record.back().year);
  if (!b.ok()) {
    f.error = b.error;
    return f;
  }
  // The month starts of the table from the first recorded year on, counted
  // on from its recorded first day through the sections' month lengths.
  const int32_t firstYear = known.front().year;
  std::vector<JulianDay> starts;
  JulianDay day = known.front().start;
  for (const YearSection& sec : b.table.sections) {
    // Earlier sections are skipped because the count begins at the first recorded day, which
    // belongs to firstYear.
    if (sec.year < firstYear) continue;
    for (int32_t length : sec.months) {
      starts.push_back(day);
      day += length;
    }
  }
  for (size_t i = known.size(); i < record.size(); ++i) {
    const ObservedMonth& m = record[i];
    // Twelve starts per year, beginning with month 1 of firstYear: if that is 1400, then 1401/3
    // gives 12 + 3 - 1 = 14. This holds only if the record begins with a month 1.
    const size_t k = static_cast<size_t>((m.year - firstYear) * 12 + m.month - 1);
    // Months past the end of the table are left out of the tally, not counted as misses.
    if (k >= starts.size()) break;
    f.prediction.add(starts[k] - m.start);
    // Year 0 stands for no miss so far, so just the first one is kept; forwardLine tests for the
    // same value.
    if (starts[k] != m.start && f.firstMissYear == 0) {
      f.firstMissYear = m.year;
      f.firstMissMonth = m.month;
    }
  }
  return f;
}

std::optional<ForwardResult> runForwardTest(const std::vector<ObservedMonth>& record, int32_t cutYear,
                                            const PredictionSettings& settings) {
  // Wraps the same length rule that runBacktest uses, so the two tests differ in where each month
  // is counted from, not in the rule.
  return runForwardTest(
      record, cutYear, [&settings](JulianDay start) { return predictedMonthLength(start, settings); },
      settings);
}

// Gives 0 when no held-out month was scored, which avoids dividing by zero; 45 exact of 48 gives
// 93.75.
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
       std::to_string(t.early) + " (" + percent(t.early, n) + "%), one day late " + std::to_string(t.late) +
       " (" + percent(t.late, n) + "%), other " + std::to_string(t.other) + "\n";
  return s;
}

// The month count comes from the prediction tally but fits both lines, since runBacktest adds to
// the two tallies together.
std::string spanBlock(const SpanResult& s, const char* label) {
  std::string out = "Years " + std::to_string(s.firstYear) + "-" + std::to_string(s.lastYear) + " (" + label +
                    "), " + std::to_string(s.prediction.total()) + " months:\n";
  out += tallyLine("prediction", s.prediction);
  out += tallyLine("arithmetic", s.arithmetic);
  return out;
}

std::string forwardLine(const ForwardResult& f) {
  std::string s = "  cut after " + std::to_string(f.cutYear) + ": " + std::to_string(f.firstYear) + "/" +
                  std::to_string(f.firstMonth) + " to " + std::to_string(f.lastYear) + "/" +
                  std::to_string(f.lastMonth);
  // Has to come before the tally is printed, which is empty when the table failed.
  if (!f.error.empty()) return s + ": no table (" + f.error + ")\n";
  const Tally& t = f.prediction;
  s += ", " + std::to_string(t.total()) + " months: exact " + std::to_string(t.exact) + " (" +
       percent(t.exact, t.total()) + "%), one day early " + std::to_string(t.early) + ", one day late " +
       std::to_string(t.late) + ", other " + std::to_string(t.other);
  if (f.firstMissYear != 0) {
    s += "; first miss " + std::to_string(f.firstMissYear) + "/" + std::to_string(f.firstMissMonth);
  }
  return s + "\n";
}

}  // namespace

std::string formatBacktest(const BacktestResult& r, bool listMisses) {
  std::string out;
  out += "Backtest: every observed month start, predicted from the observed start of the month before.\n";
  out += "Prediction: 29 days when the crescent is seen on the evening of day 29, else 30;\n";
  out += "  seen: " + describePrediction(r.settings) + ", each at its best time.\n";
  if (r.settings.sites == Sites::Iran) out += "  Sites: " + siteListText() + ".\n";
  // The wording for the default settings is fixed text, threshold and years included, so a change
  // of the defaults has to be carried over here by hand.
  if (isDefaultPrediction(r.settings)) {
    out +=
        "  Model and parameters: criterion yallop, threshold -0.232 (the literature's lower limit\n"
        "  of Yallop's class D, crescent seen with optical aid), sites iran; chosen on 1385-1399\n"
        "  among models fitted on 1265-1384 (see --select), not refitted. The months from 1400 on\n"
        "  were scored while the model was being chosen: the span below is no clean hold-out;\n"
        "  the forward test after it is the check that counts.\n";
  } else {
    out += std::string("  Model and parameters: criterion ") + criterionName(r.settings.criterion) +
           ", threshold " + formatThreshold(r.settings.threshold) + ", sites " + sitesName(r.settings.sites) +
           ", as given on the command line.\n";
  }
  out +=
      "Arithmetic: 30 days after an odd month, 29 after an even one, Dhu al-Hijjah 30 in "
      "arithmetic leap years,\n  counted on from the observed start of the month before.\n";
  out += "Early: predicted a day before the observed start; late: a day after.\n\n";
  const std::string tuningLabel = "tuning: fitted to " + std::to_string(FitLastYear) + ", validated " +
                                  std::to_string(FitLastYear + 1) + "-" +
                                  std::to_string(HeldOutFirstYear - 1);
  out += spanBlock(r.tuning, tuningLabel.c_str());
  out += spanBlock(r.heldOut, "after the tuning span, scored while the model was chosen");
  if (!r.forward.empty()) {
    out +=
        "\nForward test: the table built from the record up to the end of a year, every month after\n"
        "  it predicted from the predicted start before it (as the shipped table is), against the record:\n";
    for (const ForwardResult& f : r.forward) out += forwardLine(f);
  }
  if (listMisses) {
    out += "\nMisses (month, observed, predicted, criterion on the evening of day 29 before):\n";
    for (const BacktestMiss& m : r.misses) {
      char buf[160];
      // A star marks months whose record entry is flagged as corrected, and the criterion value is
      // printed with its sign.
      std::snprintf(buf, sizeof buf, "  %s%d/%d %s %s %+.3f\n", m.corrected ? "*" : "", m.year, m.month,
                    isoDate(m.observed).c_str(), isoDate(m.predicted).c_str(), m.criterionValue);
      out += buf;
    }
  }
  char last[64];
  std::snprintf(last, sizeof last, "held-out exact: %.1f%%\n", heldOutExactPercent(r));
  out += "\n";
  out += last;
  return out;
}

}  // namespace hijri_table
