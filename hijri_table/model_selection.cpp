/*
 * Scores crescent thresholds by how many observed month lengths they reproduce, using only months
 * before HeldOutFirstYear. tuningCases computes the crescent once for each month, and all sweeps
 * and fits then merely compare those stored values through countCases. formatTuning lists the
 * result of every grid threshold. selectModels fits thresholds on the years to FitLastYear, adds
 * the literature values and counts each candidate on the fit and validation spans; formatSelection
 * prints that list and the candidate picked by bestValidated.
 */
#include "hijri_table/model_selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hijri_table/report_text.h"

namespace hijri_table {

namespace {

// One month of the tuning span, predicted from the observed start before it.
struct TuningCase {
  // The year of the month being predicted, not of the month whose length is tested; the two differ
  // when the case is the first month of a year.
  int32_t year;
  bool observed29;  // the month before it had 29 days
  double oneQ, oneV;
  // Each is a maximum of its own, so the two values may come from different cities.
  double iranQ, iranV;  // the greatest over IranSites
  double q(Sites s) const { return s == Sites::Iran ? iranQ : oneQ; }
  double v(Sites s) const { return s == Sites::Iran ? iranV : oneV; }
};

// The months of the record before HeldOutFirstYear (and only those), with
// both criteria at the one observer and at the best of the Iran sites.
std::vector<TuningCase> tuningCases(const std::vector<ObservedMonth>& record, const Observer& one) {
  std::vector<TuningCase> cases;
  // A case needs the start before it, so the first month yields none and a record of one month
  // gives an empty list. Neighbouring entries must be consecutive months in rising order: their
  // difference is taken as a month length, and the break ends the scan at the first held-out year.
  for (size_t i = 1; i < record.size(); ++i) {
    if (record[i].year >= HeldOutFirstYear) break;
    // The start is day 1, so adding 28 gives day 29, whose evening decides between 29 and 30 days.
    const JulianDay evening = record[i - 1].start + 28;
    // The -99 stands for an evening without a possible crescent. It lies far below the grids and
    // the literature thresholds, so such a month counts as unseen, and any real value replaces it
    // in the maxima below.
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

// The step counts are intervals, and the loops include both ends, so 160 steps mean 161
// thresholds. Points are computed from the index rather than by repeated adding, which would pile
// up rounding errors.
struct ThresholdGrid {
  double from, step;
  int32_t steps;
  double driftFrom, driftStep;  // per century
  int32_t driftSteps;
  double at(int32_t i) const { return from + step * i; }
  double driftAt(int32_t i) const { return driftFrom + driftStep * i; }
};

// Yallop's thresholds run from -0.500 to 0.300 with drifts of -0.30 to 0.30 per century; Odeh's
// run from -4.00 to 8.00 with drifts of -3.0 to 3.0. The scales differ because q carries a
// division by 10 that V lacks.
ThresholdGrid gridOf(Criterion c) {
  return c == Criterion::Yallop ? ThresholdGrid{-0.500, 0.005, 160, -0.30, 0.01, 60}
                                : ThresholdGrid{-4.00, 0.05, 240, -3.0, 0.1, 60};
}

// Counts the candidate's prediction on the cases of years first..last.
Tally countCases(const std::vector<TuningCase>& cases, const Candidate& m, int32_t first, int32_t last) {
  Tally t;
  for (const TuningCase& k : cases) {
    // Both end years are included, so adjoining spans must start one year apart or a year would be
    // counted twice.
    if (k.year < first || k.year > last) continue;
    const double value = m.criterion == Criterion::Yallop ? k.q(m.sites) : k.v(m.sites);
    // The threshold is taken for the year of the case, so a drifting candidate is judged by a
    // different limit each year.
    const bool seen = value >= m.thresholdIn(k.year);
    // Seen: 29 days predicted, so the next start a day early if it had 30.
    t.add(seen == k.observed29 ? 0 : seen ? -1 : 1);
  }
  return t;
}

// The threshold with the most exact months on the cases of first..last for
// the given drift: the middle of the first run of best grid points.
double fitThreshold(const std::vector<TuningCase>& cases, Candidate m, const ThresholdGrid& g, int32_t first,
                    int32_t last, int32_t& bestExact) {
  // Starting at -1 lets the first grid point open a run even with no exact month. The candidate is
  // a copy: its drift is kept, its threshold is overwritten, and the best count goes back through
  // bestExact.
  bestExact = -1;
  int32_t runStart = 0, runEnd = 0;
  bool inRun = false;
  // For exact counts 5, 7, 7, 6, 7 the run covers points 1 to 2; the 6 closes it, so the last 7
  // does not extend it. The middle, (1 + 2) / 2, rounds down to point 1. Without any cases all
  // counts are 0 and the middle of the whole grid is returned.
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

std::string formatTuning(const std::vector<ObservedMonth>& record, Sites sites, const Observer& observer) {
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
      // Starting from year 0 takes in all the early years, matching the case count used for the
      // percentage.
      const int32_t exact = countCases(cases, m, 0, HeldOutFirstYear - 1).exact;
      char buf[96];
      std::snprintf(buf, sizeof buf, "  threshold %+.3f exact %d (%s%%)\n", g.at(i), exact,
                    percent(exact, static_cast<int32_t>(cases.size())).c_str());
      out += buf;
      // A tie keeps the lowest threshold here, whereas fitThreshold takes the middle of a run, so
      // the two may name different values for the same counts.
      if (exact > best) {
        best = exact;
        bestThreshold = g.at(i);
      }
    }
    out += "  best: " + formatThreshold(bestThreshold) + " with " + std::to_string(best) + " exact\n";
  }
  return out;
}

// ---- Model selection ---------------------------------------------------------

std::vector<Candidate> selectModels(const std::vector<ObservedMonth>& record) {
  const std::vector<TuningCase> cases = tuningCases(record, Tehran);
  // An empty record gives no cases; the candidates are still listed, with counts of zero.
  const int32_t first = record.empty() ? 0 : record.front().year;
  const int32_t validationLast = HeldOutFirstYear - 1;
  std::vector<Candidate> out;
  // Literature thresholds: Yallop's class limits B/C, C/D, D/E and E/F;
  // Odeh's curves for the naked eye, optical aid and the telescope.
  const double yallopLimits[] = {-0.014, -0.160, -0.232, -0.293};
  const double odehCurves[] = {5.65, 2.0, -0.96};
  // The order of the list matters, since bestValidated settles ties by position: Yallop before
  // Odeh, one site before Iran, fitted before drifting before literature.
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
        // The slopes rise from negative to positive, so comparing without the absolute value would
        // leave ties with the steepest negative slope.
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
  // Counting waits until the list is complete, so fitted and literature thresholds are measured
  // alike. The validation years begin after FitLastYear and play no part in any fit.
  for (Candidate& m : out) {
    m.fit = countCases(cases, m, first, FitLastYear);
    m.validation = countCases(cases, m, FitLastYear + 1, validationLast);
  }
  return out;
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed.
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
      "Threshold: fitted, fitted with a linear drift (per century, from " + std::to_string(FitLastYear) +
      "), or from the literature.\n" +
      "criterion sites  threshold        source     fit exact (early, late)      validation exact (early, late)\n";
  for (const Candidate& m : candidates) {
    std::string threshold = formatThreshold(m.threshold);
    // Only a drifting candidate shows its slope, as in "-0.05/100y", after the threshold that
    // holds in FitLastYear.
    if (m.source == ThresholdSource::FittedWithDrift) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %+.2f/100y", m.driftPerCentury);
      threshold += buf;
    }
    const char* source = m.source == ThresholdSource::Literature ? "literature"
                         : m.source == ThresholdSource::Fitted   ? "fitted"
                                                                 : "drift";
    char buf[200];
    std::snprintf(
        buf, sizeof buf, "%-9s %-6s %-16s %-10s %4d/%4d %5s%% (%3d, %3d)   %3d/%3d %5s%% (%2d, %2d)\n",
        criterionName(m.criterion), sitesName(m.sites), threshold.c_str(), source, m.fit.exact, m.fit.total(),
        percent(m.fit.exact, m.fit.total()).c_str(), m.fit.early, m.fit.late, m.validation.exact,
        m.validation.total(), percent(m.validation.exact, m.validation.total()).c_str(), m.validation.early,
        m.validation.late);
    out += buf;
  }
  // An empty candidate list has no best, and the closing line is then left out.
  if (const Candidate* best = bestValidated(candidates)) {
    out += std::string("best on validation: ") + criterionName(best->criterion) + ", sites " +
           sitesName(best->sites) + ", threshold " + formatThreshold(best->threshold) + "\n";
  }
  return out;
}

}  // namespace hijri_table
