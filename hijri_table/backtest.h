// The backtest of the month prediction against the observed record.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "hijri_table/calendar_table.h"
#include "hijri_table/month_prediction.h"
#include "hijri_table/observed_record.h"

namespace hijri_table {

// The spans of the record: the tuning span before HeldOutFirstYear, and the
// months from it on. The tuning span is split for the model selection:
// candidate models are fitted on its years up to FitLastYear and compared on
// the years after it (the most recent, most similar to what is predicted);
// the selection never reads a month from HeldOutFirstYear on.
inline constexpr int32_t HeldOutFirstYear = 1400;
inline constexpr int32_t FitLastYear = 1384;

struct Tally {
  int32_t exact = 0;
  int32_t early = 0;  // predicted one day before the observed start
  int32_t late = 0;   // one day after
  int32_t other = 0;
  int32_t total() const { return exact + early + late + other; }
  void add(int32_t predictedMinusObserved);
};

struct SpanResult {
  int32_t firstYear = 0;
  int32_t lastYear = 0;
  Tally prediction;
  Tally arithmetic;
};

struct BacktestMiss {
  int32_t year, month;
  JulianDay observed, predicted;
  double criterionValue;  // at the evening of day 29 of the month before
  bool corrected;
};

// The forward test from one cut: the table built from the record up to the
// end of cutYear, as the shipped table is built from the whole record, and
// its month starts after the cut (each predicted from the predicted start
// before it, with the table's fixes of 352- and 356-day years) compared with
// every recorded start after the cut.
struct ForwardResult {
  int32_t cutYear = 0;
  int32_t firstYear = 0, firstMonth = 0;  // the first month after the cut
  int32_t lastYear = 0, lastMonth = 0;    // the record's last month
  Tally prediction;
  int32_t firstMissYear = 0, firstMissMonth = 0;  // 0 when every start is exact
  std::string error;                              // the table could not be built from the cut record
};

// The cuts of the forward test: the ends of these years.
inline constexpr std::array<int32_t, 3> ForwardCutYears{1399, 1439, 1444};

// nullopt when the record has no month up to the cut or none after it.
std::optional<ForwardResult> runForwardTest(const std::vector<ObservedMonth>& record, int32_t cutYear,
                                            const MonthLengthRule& rule, const PredictionSettings& described);
std::optional<ForwardResult> runForwardTest(const std::vector<ObservedMonth>& record, int32_t cutYear,
                                            const PredictionSettings& settings);

struct BacktestResult {
  SpanResult tuning;   // record's first year .. 1399
  SpanResult heldOut;  // 1400 .. record's last year (not a clean hold-out)
  std::vector<BacktestMiss> misses;
  std::vector<ForwardResult> forward;  // one for each of ForwardCutYears that applies
  PredictionSettings settings{};
};

// Predicts every observed month start except the first from the observed
// start of the month before, with the prediction and the arithmetic pattern;
// and runs the forward test from each of ForwardCutYears.
BacktestResult runBacktest(const std::vector<ObservedMonth>& record, const PredictionSettings& settings);
// The report; its last line is "held-out exact: P%".
std::string formatBacktest(const BacktestResult& result, bool listMisses);
// The exact share of the span from HeldOutFirstYear on in percent (0 when the span is empty).
double heldOutExactPercent(const BacktestResult& result);

}  // namespace hijri_table
