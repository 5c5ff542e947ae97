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
#include "tools/hijri_table/lunar_visibility.h"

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
// arithmetic calendar). A UTF-8 byte-order mark and CRLF line ends are fine.
RecordParse parseRecord(std::string_view text);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::string& path);

// ---- The prediction ------------------------------------------------------

enum class Criterion { Yallop, Odeh };

struct PredictionSettings {
  Criterion criterion;
  double threshold;
  Observer observer;
};

// The tuned prediction (see predictedMonthLength in hijri_table.cpp for the
// criterion, the threshold and how they were chosen).
inline constexpr PredictionSettings DefaultPrediction{Criterion::Yallop, -0.150, Tehran};

// Whether the crescent counts as seen at the observer on the evening of the
// civil day (after its sunset).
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
// crescent can be seen at all: Moon set before the Sun, or no conjunction).
double criterionValue(JulianDay civilDay, const PredictionSettings& settings);

// Sweeps the threshold of both criteria over the tuning span only and
// reports the exact count of each; the held-out span is not looked at.
std::string formatTuning(const std::vector<ObservedMonth>& record, const Observer& observer);

const char* criterionName(Criterion c);

}  // namespace hijri_table
