// velmora-hijri-table: builds calendar/calendar.ini from the observed record
// of Hijri month starts in Iran, predicts the months after the record from
// the visibility of the new crescent, and backtests that prediction.
//
// Everything here is a pure function of its arguments, except
// readTextFile, which reads a file.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "hijri_table/lunar_visibility.h"

namespace hijri_table {

// ---- The observed record -------------------------------------------------

// One line of the record: "HY/HM YYYY-MM-DD # sources", with a leading "*"
// when the month was observed on another day than the calendar had said.
struct ObservedMonth {
  int32_t year;
  int32_t month;
  JulianDay start;
  bool corrected;  // the line began with "*"
  int32_t line;    // 1-based line number in the file
};

struct RecordParse {
  std::vector<ObservedMonth> months;
  std::string error;  // empty when the record is usable
  int32_t errorLine = 0;
  bool ok() const { return error.empty(); }
};

// Parses and checks the record: every non-blank line well formed, month 1 to
// 12, a valid Gregorian date, each line the month after the one before (no
// gap, no repeat), 29 or 30 days after the start before it. The first line
// must be a month 1 (the year before it absorbs the difference to the
// arithmetic calendar). A UTF-8 byte-order mark is fine; lines end at CR, LF
// or CRLF.
RecordParse parseRecord(std::string_view text);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::string& path);

// ---- The prediction ------------------------------------------------------

enum class Criterion { Yallop, Odeh };

// Where the crescent is looked for: at one observer, or at each of a fixed
// set of places spread over Iran, the best of them counting (the calendar
// authority decides for the whole country).
enum class Sites { One, Iran };

struct Site {
  const char* name;
  Observer at;
};

// Eight cities spanning Iran from the north-west to the south-east, fixed
// before any backtest: the capital, the large cities of the north-east and
// the north-west, the west, the south-west, the Persian Gulf coast and the
// south-east. The young crescent is usually best placed in the south and
// the west (later sunset, the Moon higher above the Sun at it).
inline constexpr std::array<Site, 8> IranSites{{
    {"Tehran", Tehran},
    {"Mashhad", {36.30, 59.60, 3.5}},
    {"Tabriz", {38.08, 46.29, 3.5}},
    {"Kermanshah", {34.31, 47.07, 3.5}},
    {"Ahvaz", {31.32, 48.67, 3.5}},
    {"Bushehr", {28.97, 50.84, 3.5}},
    {"Bandar Abbas", {27.18, 56.27, 3.5}},
    {"Zahedan", {29.50, 60.86, 3.5}},
}};

struct PredictionSettings {
  Criterion criterion;
  double threshold;
  Sites sites;
  Observer observer;  // the place when sites is Sites::One
};

// The chosen prediction (see crescentSeen in hijri_table.cpp for the
// criterion, the threshold, the sites and how they were chosen).
inline constexpr PredictionSettings DefaultPrediction{Criterion::Yallop, -0.232, Sites::Iran,
                                                      Tehran};
// The prediction used before: naked-eye visibility at Tehran, q >= -0.150.
inline constexpr PredictionSettings TehranNakedEyePrediction{Criterion::Yallop, -0.150, Sites::One,
                                                             Tehran};
// The default threshold of each criterion when none is given.
double defaultThreshold(Criterion c);

// Whether the crescent counts as seen on the evening of the civil day (after
// its sunset).
bool crescentSeen(JulianDay civilDay, const PredictionSettings& settings);
// The length (29 or 30) of the month that begins on monthStart: 29 when the
// crescent is seen on the evening of its day 29, 30 otherwise.
int32_t predictedMonthLength(JulianDay monthStart, const PredictionSettings& settings);

// ---- The table -----------------------------------------------------------

inline constexpr int32_t TableFirstYear = 1;
inline constexpr int32_t TableLastYear = 1500;
inline constexpr JulianDay ArithmeticYearOneStart = 1948440;  // 1 Muharram 1 (19 July 622)

// The arithmetic calendar: default month lengths and year starts.
int32_t arithmeticMonthLength(int32_t year, int32_t month);
JulianDay arithmeticYearStart(int32_t year);

enum class YearSource { Absorbing, Observed, ObservedAndPredicted, Predicted };

struct YearSection {
  int32_t year;
  std::array<int32_t, 12> months;  // months[0] is Muharram
  int32_t length;
  YearSource source;
};

// A predicted year that came out outside 353..355 days and was fixed.
struct YearAdjustment {
  int32_t year;
  int32_t predictedLength;  // before the fix
  int32_t month;            // the month made a day shorter or longer
  int32_t change;           // -1 or +1
};

struct CalendarTable {
  JulianDay minJulianday = 0;
  JulianDay maxJulianday = 0;
  int32_t minYear = 0;
  int32_t maxYear = 0;
  JulianDay endHijri = 0;
  // flags[y] for y = 0 .. maxYear (index 0 unused): 1, -1 or 0 (no key).
  std::vector<int32_t> flags;
  // Sections in ascending year order.
  std::vector<YearSection> sections;
  int32_t absorbingYear = 0;
  int32_t absorbingLength = 0;
  ObservedMonth lastObserved{};
  int32_t predictedMonths = 0;
  std::vector<YearAdjustment> adjustments;
  std::vector<int32_t> observedShortYears;  // observed years of 353 days
  PredictionSettings settings{};
};

struct TableBuild {
  CalendarTable table;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Builds the table from a checked record up to the end of lastYear, with the
// months after the record predicted by predictedMonthLength with settings.
TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record,
                              const PredictionSettings& settings,
                              int32_t lastYear = TableLastYear);

// The same with any rule for the length of a month from its first day (the
// settings then only describe the rule in the file's header).
using MonthLengthRule = std::function<int32_t(JulianDay monthStart)>;
TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record, const MonthLengthRule& rule,
                              const PredictionSettings& described, int32_t lastYear);

// Names used in the header of the file.
struct IniHeader {
  std::string recordName;  // file name of the record, e.g. iran-hijri-month-starts.txt
  std::string command;     // the exact command that regenerates the file
};
// The command line that regenerates calendar/calendar.ini from the project
// root with these settings.
std::string regenerateCommand(const std::string& recordName, const PredictionSettings& settings);

// The text of calendar.ini: ASCII (so UTF-8), CRLF line ends, comment header.
std::string formatCalendarIni(const CalendarTable& table, const IniHeader& header);

// ---- The backtest --------------------------------------------------------

inline constexpr int32_t HeldOutFirstYear = 1400;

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

struct BacktestResult {
  SpanResult tuning;   // record's first year .. 1399
  SpanResult heldOut;  // 1400 .. record's last year
  std::vector<BacktestMiss> misses;
  PredictionSettings settings{};
};

// Predicts every observed month start except the first from the observed
// start of the month before, with the prediction and the arithmetic pattern.
BacktestResult runBacktest(const std::vector<ObservedMonth>& record,
                           const PredictionSettings& settings);
// The report; its last line is "held-out exact: P%".
std::string formatBacktest(const BacktestResult& result, bool listMisses);
// The held-out exact share in percent (0 when the span is empty).
double heldOutExactPercent(const BacktestResult& result);

// The criterion's value on the evening of the civil day (-99 when no
// crescent can be seen at all: Moon set before the Sun, or no conjunction);
// with Sites::Iran the greatest value over IranSites.
double criterionValue(JulianDay civilDay, const PredictionSettings& settings);

// Sweeps the threshold of both criteria over the tuning span only and
// reports the exact count of each; the held-out span is not looked at.
std::string formatTuning(const std::vector<ObservedMonth>& record, Sites sites,
                         const Observer& observer);

// ---- Model selection -------------------------------------------------------

// The tuning span is split: candidate models are fitted on its years up to
// FitLastYear and compared on the years after it (the most recent, most
// similar to what is predicted). Months from HeldOutFirstYear on are never
// read.
inline constexpr int32_t FitLastYear = 1384;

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

// A one-line description of the model, for the reports and calendar.ini.
std::string describePrediction(const PredictionSettings& settings);

const char* criterionName(Criterion c);
const char* sitesName(Sites s);

}  // namespace hijri_table
