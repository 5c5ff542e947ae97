// The content of calendar.ini: the arithmetic years before the record, the
// observed months, the predicted months after them, and the file's text.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calendar/calendar_date.h"
#include "hijri_table/month_prediction.h"
#include "hijri_table/observed_record.h"

namespace hijri_table {

inline constexpr int32_t TableFirstYear = 1;
inline constexpr int32_t TableLastYear = 1500;
inline constexpr JulianDay ArithmeticYearOneStart = 1948440;  // 1 Muharram 1 (19 July 622)

// The arithmetic calendar (default month lengths, year starts) is
// calendar/hijri_calendar.h's, the one the program falls back on.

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
  // First day of the first month whose start is predicted; the days before
  // it are the record's.
  JulianDay predictedFrom = 0;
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
TableBuild buildCalendarTable(const std::vector<ObservedMonth>& record, const PredictionSettings& settings,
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

}  // namespace hijri_table
