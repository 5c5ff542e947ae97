#include "hijri_table/month_prediction.h"

#include <algorithm>

#include "hijri_table/report_text.h"

namespace hijri_table {
namespace {

std::string criterionText(Criterion c) { return c == Criterion::Yallop ? "Yallop's q" : "Odeh's V"; }

}  // namespace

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

const char* criterionName(Criterion c) { return c == Criterion::Yallop ? "yallop" : "odeh"; }
const char* sitesName(Sites s) { return s == Sites::Iran ? "iran" : "one"; }

double defaultThreshold(Criterion c) { return c == Criterion::Yallop ? DefaultPrediction.threshold : 2.0; }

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
  // the earlier decades. The selection reads no month from 1400 on, but
  // their backtest was looked at while the model was being chosen, so they
  // are no clean hold-out; the forward test (--backtest) runs the table from
  // cuts at the ends of 1399, 1439 and 1444.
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
  std::string out = criterionText(settings.criterion) + " at least " + formatThreshold(settings.threshold);
  if (settings.sites == Sites::Iran) {
    out += " at one or more of " + std::to_string(IranSites.size()) + " sites in Iran";
  } else {
    out += " at " + placeText(settings.observer);
  }
  return out;
}

}  // namespace hijri_table
