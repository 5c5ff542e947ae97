// The choice of the prediction model on the record's months before
// HeldOutFirstYear: the threshold sweep and the candidate models.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hijri_table/backtest.h"
#include "hijri_table/month_prediction.h"
#include "hijri_table/observed_record.h"

namespace hijri_table {

// Sweeps the threshold of both criteria over the tuning span only and
// reports the exact count of each; the held-out span is not looked at.
std::string formatTuning(const std::vector<ObservedMonth>& record, Sites sites, const Observer& observer);

enum class ThresholdSource { Literature, Fitted, FittedWithDrift };

struct Candidate {
  Criterion criterion;
  Sites sites;
  ThresholdSource source;
  double threshold;        // in the year FitLastYear
  double driftPerCentury;  // change of the threshold per 100 Hijri years
  Tally fit;
  Tally validation;
  // The threshold in force for a month of the given Hijri year.
  double thresholdIn(int32_t year) const {
    return threshold + driftPerCentury * (year - FitLastYear) / 100.0;
  }
};

// Every candidate model, fitted on the fit span and counted on both parts
// of the tuning span: each criterion at Tehran and at the best of the Iran
// sites, with the threshold fitted, fitted with a linear drift, or taken
// from the literature (Yallop's class limits, Odeh's curves).
std::vector<Candidate> selectModels(const std::vector<ObservedMonth>& record);
// The candidate with the most exact months on the validation span (ties:
// the earlier in the list), or nullptr when there is none.
const Candidate* bestValidated(const std::vector<Candidate>& candidates);
std::string formatSelection(const std::vector<Candidate>& candidates);

}  // namespace hijri_table
