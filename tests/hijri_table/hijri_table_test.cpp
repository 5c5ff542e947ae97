// Tests of velmora-hijri-table: the astronomy, the record parser, the table
// builder, the calendar.ini text, the backtest, and the committed file.
#include "tests/support/record_1265.h"
#include "hijri_table/backtest.h"
#include "hijri_table/calendar_table.h"
#include "hijri_table/model_selection.h"
#include "hijri_table/observed_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "hijri_table/lunar_visibility.h"

namespace {

using namespace hijri_table;

constexpr double Minute = 1.0 / 1440.0;

std::string sourceDir() { return VELMORA_SOURCE_DIR; }
// The project's copy of the record, and the shared one it is kept in step with.
std::string recordPath() { return sourceDir() + "/data/iran-hijri-month-starts.txt"; }
std::string sharedRecordPath() { return sourceDir() + "/../shared/data/iran-hijri-month-starts.txt"; }

// The months of the project's record (a failure when it is unreadable).
std::vector<ObservedMonth> projectRecord() {
  const std::optional<std::string> text = readTextFile(recordPath());
  EXPECT_TRUE(text.has_value()) << recordPath();
  if (!text) return {};
  const RecordParse r = parseRecord(*text);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.months;
}

// Lines of the record, counted on their own: one month a line, blank lines aside.
size_t recordLines(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) n += line.find_first_not_of(" \t\r") != std::string::npos;
  return n;
}

std::vector<ObservedMonth> parsed(std::string_view text) {
  RecordParse r = parseRecord(text);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.months;
}

// Key=value lines of one section of an INI text ("" = before any section).
std::vector<std::string> sectionLines(const std::string& ini, const std::string& section) {
  std::vector<std::string> out;
  std::istringstream in(ini);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      current = line.substr(1, line.size() - 2);
      continue;
    }
    if (current == section && line.find('=') != std::string::npos) out.push_back(line);
  }
  return out;
}

// ---- Astronomy ---------------------------------------------------------------

TEST(LunarVisibility, NewMoonOfMeeusExample49a) {
  // Meeus, Astronomical Algorithms, example 49.a: the new moon of 1977
  // February, k = -283, at JDE 2443192.65118.
  EXPECT_NEAR(newMoonJde(-283), 2443192.65118, 0.00001);
  EXPECT_EQ(nearestLunation(2443192.6), -283);
}

TEST(LunarVisibility, KnownNewMoonsWithinTwoMinutes) {
  struct Known {
    double jdUt;  // published instants of the new moon, UT
  };
  // 2000-01-06 18:14, 2024-04-08 18:21 (the total solar eclipse), 2026-03-19 01:23 UT.
  const Known known[] = {{gregorianToJd(2000, 1, 6) - 0.5 + (18 + 14 / 60.0) / 24},
                         {gregorianToJd(2024, 4, 8) - 0.5 + (18 + 21 / 60.0) / 24},
                         {gregorianToJd(2026, 3, 19) - 0.5 + (1 + 23 / 60.0) / 24}};
  for (const Known& k : known) {
    EXPECT_NEAR(newMoonBefore(k.jdUt + 0.1), k.jdUt, 2 * Minute);
  }
}

TEST(LunarVisibility, MoonPlaceOfMeeusExample47a) {
  // 1992 April 12, 0h TD: apparent longitude 133.167265, latitude -3.229126,
  // distance 368409.7 km (the abridged nutation costs a few 1e-5 degree).
  const EclipticPlace p = moonApparentPlace(2448724.5);
  EXPECT_NEAR(p.longitude, 133.167265, 0.0005);
  EXPECT_NEAR(p.latitude, -3.229126, 0.0001);
  EXPECT_NEAR(p.distanceKm, 368409.7, 0.5);
}

TEST(LunarVisibility, SunPlaceOfMeeusExample25a) {
  // 1992 October 13, 0h TD: apparent longitude 199.90895 (0.01 degree method).
  const EclipticPlace p = sunApparentPlace(2448908.5);
  EXPECT_NEAR(p.longitude, 199.90895, 0.002);
}

TEST(LunarVisibility, SunsetInTehran) {
  // Published sunset times for Tehran (Iran Standard Time, UTC+3:30):
  // 20 March 2024 at 18:16, 21 June 2024 at 19:23, 21 December 2024 at 16:55.
  struct Case {
    int32_t y, m, d;
    double localHours;
  };
  const Case cases[] = {
      {2024, 3, 20, 18 + 16 / 60.0}, {2024, 6, 21, 19 + 23.7 / 60.0}, {2024, 12, 21, 16 + 55 / 60.0}};
  for (const Case& c : cases) {
    const double sunset = sunsetJd(gregorianToJd(c.y, c.m, c.d), Tehran);
    EXPECT_NEAR(localClockHours(sunset, Tehran), c.localHours, 2.0 / 60.0) << c.y << "-" << c.m << "-" << c.d;
    // On the same civil day, in the evening.
    EXPECT_GT(sunset, gregorianToJd(c.y, c.m, c.d) - 0.5);
    EXPECT_LT(sunset, gregorianToJd(c.y, c.m, c.d) + 0.5);
  }
}

TEST(LunarVisibility, DeltaTFollowsEspenakMeeus) {
  EXPECT_NEAR(deltaTSeconds(2000.0), 63.86, 0.01);
  EXPECT_NEAR(deltaTSeconds(1900.0), -2.79, 0.01);
  EXPECT_NEAR(deltaTSeconds(2020.0), 62.92 + 0.32217 * 20 + 0.005589 * 400, 0.01);
}

TEST(LunarVisibility, CriteriaPolynomials) {
  // q and V are zero on their curves; a width of 0 leaves the constant.
  EXPECT_NEAR(yallopQ(11.8371, 0.0), 0.0, 1e-12);
  EXPECT_NEAR(odehV(7.1651, 0.0), 0.0, 1e-12);
  const double w = 0.5;
  EXPECT_NEAR(yallopQ(10.0, w), (10.0 - (11.8371 - 6.3226 * w + 0.7319 * w * w - 0.1018 * w * w * w)) / 10,
              1e-12);
}

TEST(LunarVisibility, CrescentEveningsAroundANewMoon) {
  // New moon 2026-03-19 01:23 UT: no crescent on the evening of the 18th
  // (before the conjunction), a clear one on the 20th.
  const CrescentEvening before = crescentEvening(gregorianToJd(2026, 3, 18), Tehran);
  EXPECT_FALSE(before.crescentPossible);
  const CrescentEvening after = crescentEvening(gregorianToJd(2026, 3, 20), Tehran);
  ASSERT_TRUE(after.crescentPossible);
  EXPECT_GT(after.moonAgeHours, 30);
  EXPECT_GT(after.lagMinutes, 60);
  EXPECT_GT(after.yallopQ, 0.216);  // Yallop's class A
}

TEST(Prediction, MonthLengthIs29Or30) {
  // 1 Ramadan 1447 began on 19 February 2026 (observed); its day 29 is 19
  // March 2026, the evening after the conjunction of 01:23 UT: the crescent
  // is too young, so Ramadan has 30 days and Shawwal begins on 21 March.
  const JulianDay start = gregorianToJd(2026, 2, 19);
  EXPECT_EQ(predictedMonthLength(start, DefaultPrediction), 30);
  for (JulianDay s = start; s < start + 400; s += 29) {
    const int32_t n = predictedMonthLength(s, DefaultPrediction);
    EXPECT_TRUE(n == 29 || n == 30);
  }
}

TEST(Prediction, IranSitesCountTheBestPlace) {
  // Evenings before a conjunction (no crescent anywhere), just after one, and
  // with crescents of different ages: with Sites::Iran the value is the
  // greatest of the eight sites' values, so never below Tehran's.
  const JulianDay evenings[] = {gregorianToJd(2026, 3, 18), gregorianToJd(2026, 3, 19),
                                gregorianToJd(2026, 3, 20), gregorianToJd(2026, 8, 13),
                                gregorianToJd(2026, 11, 10)};
  for (Criterion c : {Criterion::Yallop, Criterion::Odeh}) {
    for (JulianDay evening : evenings) {
      double best = -99.0;
      for (const Site& site : IranSites) {
        best = std::max(best, criterionValue(evening, {c, 0.0, Sites::One, site.at}));
      }
      EXPECT_EQ(criterionValue(evening, {c, 0.0, Sites::Iran, Tehran}), best)
          << criterionName(c) << " " << evening;
      EXPECT_GE(best, criterionValue(evening, {c, 0.0, Sites::One, Tehran}));
    }
  }
  EXPECT_EQ(criterionValue(gregorianToJd(2026, 3, 18), DefaultPrediction), -99.0);
  // 10 November 2026: q about -0.40 at Tehran, about -0.17 at Bandar Abbas;
  // the month after it is fixed for the whole country, so it counts as seen.
  const JulianDay nov10 = gregorianToJd(2026, 11, 10);
  EXPECT_TRUE(crescentSeen(nov10, DefaultPrediction));
  EXPECT_FALSE(crescentSeen(nov10, {Criterion::Yallop, -0.232, Sites::One, Tehran}));
  EXPECT_FALSE(crescentSeen(nov10, TehranNakedEyePrediction));
}

TEST(Prediction, RegenerateCommandNamesEveryOptionAwayFromTheDefault) {
  const struct {
    PredictionSettings settings;
    const char* options;
  } cases[] = {
      {DefaultPrediction, ""},
      {TehranNakedEyePrediction, " --threshold -0.150 --sites one"},
      {{Criterion::Yallop, -0.232, Sites::One, Tehran}, " --sites one"},
      {{Criterion::Odeh, 2.0, Sites::Iran, Tehran}, " --criterion odeh"},
      {{Criterion::Odeh, -0.96, Sites::One, {29.0, 50.0, 3.5}},
       " --criterion odeh --threshold -0.960 --observer 29.00,50.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(regenerateCommand("r.txt", c.settings), std::string("build/velmora-hijri-table data/r.txt") +
                                                          c.options + " --output calendar/calendar.ini");
  }
}

// ---- Record parser -----------------------------------------------------------

TEST(RecordParser, ReadsMonthsLinesAndStars) {
  const std::vector<ObservedMonth> m = parsed(Record1265);
  ASSERT_EQ(m.size(), 13u);
  EXPECT_EQ(m[0].year, 1265);
  EXPECT_EQ(m[0].month, 1);
  EXPECT_EQ(m[0].start, gregorianToJd(1848, 11, 28));
  EXPECT_FALSE(m[0].corrected);
  EXPECT_TRUE(m[7].corrected);
  EXPECT_EQ(m[7].line, 8);
  EXPECT_EQ(m[12].year, 1266);
}

TEST(RecordParser, AcceptsCrlfBomAndBlankLines) {
  std::string text = "\xEF\xBB\xBF";
  for (char c : std::string(Record1265)) {
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  text += "\r\n   \r\n";
  EXPECT_EQ(parsed(text).size(), 13u);
}

struct BadRecord {
  const char* text;
  int32_t line;
  const char* words;
};

TEST(RecordParser, ReportsMalformedLinesWithTheirNumber) {
  const BadRecord bad[] = {
      {"1265/1 1848-11-28\n1265/2 28.12.1848\n", 2, "malformed"},
      {"1265/1 1848-11-28\nhello\n", 2, "malformed"},
      {"1265/1 1848-11-28\n1265/2 1848-12-28 extra\n", 2, "malformed"},
      {"1265/1 1848-11-28\n1265/13 1848-12-28\n", 2, "month 13"},
      {"1265/1 1848-11-28\n1265/2 1849-02-30\n", 2, "no such Gregorian date"},
      {"1265/1 1848-11-28\n\n1265/3 1849-01-26\n", 3, "gap"},
      {"1265/1 1848-11-28\n1265/1 1848-12-28\n", 2, "gap"},
      {"1265/1 1848-11-28\n1265/2 1848-12-29\n", 2, "31 days"},
      {"1265/2 1848-12-28\n", 1, "month 1"},
  };
  for (const BadRecord& b : bad) {
    const RecordParse r = parseRecord(b.text);
    EXPECT_FALSE(r.ok()) << b.text;
    EXPECT_EQ(r.errorLine, b.line) << b.text;
    EXPECT_NE(r.error.find("line " + std::to_string(b.line) + ":"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(b.words), std::string::npos) << r.error;
  }
  EXPECT_FALSE(parseRecord("").ok());
  EXPECT_FALSE(parseRecord("\n\n").ok());
}

TEST(RecordParser, UnreadableFileIsNullopt) {
  EXPECT_FALSE(readTextFile("/nonexistent/velmora/no-such-record.txt").has_value());
}

// ---- Table builder -----------------------------------------------------------

TEST(TableBuilder, ArithmeticYearsAbsorptionAndObservedMonths) {
  const std::vector<ObservedMonth> record = parsed(Record1265);
  const TableBuild b = buildCalendarTable(record, DefaultPrediction, 1267);
  ASSERT_TRUE(b.ok()) << b.error;
  const CalendarTable& t = b.table;
  EXPECT_EQ(t.minJulianday, 1948440);
  EXPECT_EQ(t.minYear, 1);
  EXPECT_EQ(t.maxYear, 1267);
  for (int32_t y = 1; y < 1264; ++y) {
    EXPECT_EQ(t.flags[static_cast<size_t>(y)], isArithmeticHijriLeap(y) ? 1 : 0) << y;
  }
  // 1264 is common by the arithmetic rule, but 1265 begins a day after the
  // arithmetic 1 Muharram 1265: 1264 absorbs it as a year of 355 days.
  EXPECT_EQ(arithmeticHijriYearStart(1265) + 1, gregorianToJd(1848, 11, 28));
  EXPECT_EQ(t.absorbingYear, 1264);
  EXPECT_EQ(t.absorbingLength, 355);
  EXPECT_EQ(t.flags[1264], 1);
  ASSERT_GE(t.sections.size(), 4u);
  EXPECT_EQ(t.sections[0].year, 1264);
  int32_t sum = 0;
  for (int32_t n : t.sections[0].months) sum += n;
  EXPECT_EQ(sum, 355);
  // 1265 as observed, 354 days without a flag.
  EXPECT_EQ(t.sections[1].year, 1265);
  EXPECT_EQ(t.sections[1].source, YearSource::Observed);
  EXPECT_EQ(t.sections[1].months, (std::array<int32_t, 12>{30, 29, 30, 29, 30, 29, 30, 29, 30, 29, 30, 29}));
  EXPECT_EQ(t.flags[1265], 0);
  // 1266 from its observed first day on, 1267 predicted; the range ends on
  // the last day of 1267; 23 month starts are predicted (1266/2 to 1267/12).
  EXPECT_EQ(t.sections[2].source, YearSource::ObservedAndPredicted);
  EXPECT_EQ(t.sections[3].source, YearSource::Predicted);
  EXPECT_EQ(t.sections.back().year, 1267);
  EXPECT_EQ(t.predictedMonths, 23);
  JulianDay start = gregorianToJd(1848, 11, 28);
  for (size_t i = 1; i < t.sections.size(); ++i) {
    for (int32_t n : t.sections[i].months) {
      EXPECT_TRUE(n == 29 || n == 30);
      start += n;
    }
  }
  EXPECT_EQ(t.maxJulianday, start - 1);
  EXPECT_EQ(t.endHijri, t.maxJulianday);
}

TEST(TableBuilder, NoSectionWhenTheAbsorbingYearKeepsItsArithmeticLength) {
  // 1 Muharram 1429 on its arithmetic day, 10 January 2008.
  const std::vector<ObservedMonth> record = parsed("1429/1 2008-01-10\n");
  const TableBuild b = buildCalendarTable(record, DefaultPrediction, 1429);
  ASSERT_TRUE(b.ok()) << b.error;
  EXPECT_EQ(b.table.absorbingYear, 1428);
  EXPECT_EQ(b.table.absorbingLength, 355);
  EXPECT_EQ(b.table.flags[1428], 1);
  ASSERT_EQ(b.table.sections.size(), 1u);
  EXPECT_EQ(b.table.sections[0].year, 1429);
}

TEST(TableBuilder, AbsorptionThatDoesNotFitIsAnError) {
  const std::vector<ObservedMonth> record = parsed("1429/1 2008-01-16\n");
  const TableBuild b = buildCalendarTable(record, DefaultPrediction, 1429);
  EXPECT_FALSE(b.ok());
  EXPECT_NE(b.error.find("1428"), std::string::npos) << b.error;
}

TEST(TableBuilder, A356DayPredictedYearLosesADayOfItsLastLongMonth) {
  const std::vector<ObservedMonth> record = parsed("1429/1 2008-01-10\n");
  // Month lengths 30 30 30 29 30 29 30 29 30 29 30 30 (356 days), then 30/29.
  const std::array<int32_t, 12> year356{30, 30, 30, 29, 30, 29, 30, 29, 30, 29, 30, 30};
  int32_t calls = 0;
  auto rule = [&](JulianDay) {
    const int32_t i = calls++;
    return i < 12 ? year356[static_cast<size_t>(i)] : (i % 2 == 0 ? 30 : 29);
  };
  const TableBuild b = buildCalendarTable(record, rule, DefaultPrediction, 1430);
  ASSERT_TRUE(b.ok()) << b.error;
  ASSERT_EQ(b.table.adjustments.size(), 1u);
  EXPECT_EQ(b.table.adjustments[0].year, 1429);
  EXPECT_EQ(b.table.adjustments[0].predictedLength, 356);
  EXPECT_EQ(b.table.adjustments[0].month, 12);
  EXPECT_EQ(b.table.adjustments[0].change, -1);
  EXPECT_EQ(b.table.sections[0].length, 355);
  EXPECT_EQ(b.table.sections[0].months[11], 29);
  EXPECT_EQ(b.table.flags[1429], 1);
}

TEST(TableBuilder, A352DayPredictedYearGainsADay) {
  const std::vector<ObservedMonth> record = parsed("1429/1 2008-01-10\n");
  const std::array<int32_t, 12> year352{30, 29, 29, 29, 30, 29, 30, 29, 29, 29, 30, 29};
  int32_t calls = 0;
  auto rule = [&](JulianDay) {
    const int32_t i = calls++;
    return i < 12 ? year352[static_cast<size_t>(i)] : (i % 2 == 0 ? 30 : 29);
  };
  const TableBuild b = buildCalendarTable(record, rule, DefaultPrediction, 1430);
  ASSERT_TRUE(b.ok()) << b.error;
  ASSERT_EQ(b.table.adjustments.size(), 1u);
  EXPECT_EQ(b.table.adjustments[0].month, 12);
  EXPECT_EQ(b.table.adjustments[0].change, 1);
  EXPECT_EQ(b.table.sections[0].length, 353);
  EXPECT_EQ(b.table.flags[1429], -1);
}

TEST(CalendarIni, CrlfHeaderFlagsAndSections) {
  const std::vector<ObservedMonth> record = parsed(Record1265);
  const TableBuild b = buildCalendarTable(record, DefaultPrediction, 1267);
  ASSERT_TRUE(b.ok()) << b.error;
  const std::string command = regenerateCommand("fixture.txt", DefaultPrediction);
  EXPECT_EQ(command, "build/velmora-hijri-table data/fixture.txt --output calendar/calendar.ini");
  const std::string ini = formatCalendarIni(b.table, {"fixture.txt", command});

  // CRLF everywhere, nothing but ASCII.
  for (size_t i = 0; i < ini.size(); ++i) {
    if (ini[i] == '\n') {
      ASSERT_TRUE(i > 0 && ini[i - 1] == '\r') << i;
    }
    if (ini[i] == '\r') {
      ASSERT_TRUE(i + 1 < ini.size() && ini[i + 1] == '\n') << i;
    }
    ASSERT_LT(static_cast<unsigned char>(ini[i]), 0x80u);
  }
  ASSERT_GE(ini.size(), 2u);
  EXPECT_EQ(ini.substr(ini.size() - 2), "\r\n");

  // The header: comment lines without "=", naming the source and the command.
  std::istringstream in(ini);
  std::string line, header;
  while (std::getline(in, line) && !line.empty() && line[0] == ';') {
    EXPECT_EQ(line.find('='), std::string::npos) << line;
    header += line;
  }
  EXPECT_NE(header.find("public-domain"), std::string::npos);
  EXPECT_NE(header.find("fixture.txt"), std::string::npos);
  EXPECT_NE(header.find("1 Muharram 1266 (17 November 1849)"), std::string::npos) << header;
  EXPECT_NE(header.find("predicted"), std::string::npos);
  EXPECT_NE(header.find(command), std::string::npos);
  EXPECT_NE(header.find("Yallop's q at least -0.232 at one or more of 8 sites in Iran"), std::string::npos)
      << header;

  const std::vector<std::string> value = sectionLines(ini, "value");
  ASSERT_GE(value.size(), 5u);
  EXPECT_EQ(value[0], "minJulianday=1948440");
  EXPECT_EQ(value[1], "maxJulianday=" + std::to_string(b.table.maxJulianday));
  EXPECT_EQ(value[2], "minYear=1");
  EXPECT_EQ(value[3], "maxYear=1267");
  EXPECT_EQ(value[4], "endHijri=" + std::to_string(b.table.maxJulianday));
  EXPECT_EQ(value[5], "2=1");  // the first arithmetic leap year
  EXPECT_NE(std::find(value.begin(), value.end(), "1264=1"), value.end());
  EXPECT_EQ(std::find(value.begin(), value.end(), "1265=1"), value.end());
  EXPECT_EQ(std::find(value.begin(), value.end(), "1263=1"), value.end());
  // The record ends on the day before the first predicted month start, the
  // month after the last one recorded.
  const JulianDay predictedFrom = b.table.predictedFrom;
  const JulianDay lastRecorded = b.table.lastObserved.start;
  EXPECT_TRUE(predictedFrom - lastRecorded == 29 || predictedFrom - lastRecorded == 30)
      << predictedFrom << " " << lastRecorded;
  ASSERT_GE(value.size(), 2u);
  EXPECT_EQ(value[value.size() - 2], "recordEndJulianday=" + std::to_string(predictedFrom - 1));
  EXPECT_EQ(value.back(), "predictedFromJulianday=" + std::to_string(predictedFrom));

  EXPECT_TRUE(sectionLines(ini, "1263").empty());
  const std::vector<std::string> s1264 = sectionLines(ini, "1264");
  ASSERT_EQ(s1264.size(), 12u);
  EXPECT_EQ(s1264[0], "1=30");
  EXPECT_EQ(s1264[11], "12=30");
  const std::vector<std::string> s1265 = sectionLines(ini, "1265");
  ASSERT_EQ(s1265.size(), 12u);
  EXPECT_EQ(s1265[1], "2=29");
  EXPECT_EQ(sectionLines(ini, "1267").size(), 12u);
  EXPECT_TRUE(sectionLines(ini, "1268").empty());
}

// ---- Backtest ----------------------------------------------------------------

TEST(Backtest, CountsBothSpansAndEndsWithTheHeldOutLine) {
  // 1399/11 to 1400/3 as recorded.
  const std::vector<ObservedMonth> record = {
      {1399, 11, gregorianToJd(1979, 9, 23), false, 1}, {1399, 12, gregorianToJd(1979, 10, 23), false, 2},
      {1400, 1, gregorianToJd(1979, 11, 21), false, 3}, {1400, 2, gregorianToJd(1979, 12, 21), false, 4},
      {1400, 3, gregorianToJd(1980, 1, 19), false, 5},
  };
  const BacktestResult r = runBacktest(record, DefaultPrediction);
  EXPECT_EQ(r.tuning.prediction.total(), 1);
  EXPECT_EQ(r.heldOut.prediction.total(), 3);
  EXPECT_EQ(r.heldOut.arithmetic.total(), 3);
  // The arithmetic pattern: 30 after 1399/11, 29 after Dhu al-Hijjah of the
  // common year 1399, 30 after 1400/1, 29 after 1400/2: all as recorded.
  EXPECT_EQ(r.tuning.arithmetic.exact, 1);
  EXPECT_EQ(r.heldOut.arithmetic.exact, 3);
  const std::string text = formatBacktest(r, true);
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(text.back(), '\n');
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  // "held-out exact: P%" with P of one decimal.
  const std::string prefix = "held-out exact: ";
  ASSERT_EQ(last.rfind(prefix, 0), 0u) << last;
  ASSERT_GE(last.size(), prefix.size() + 5) << last;
  const std::string number = last.substr(prefix.size(), last.size() - prefix.size() - 2);
  EXPECT_EQ(last.substr(last.size() - 2), "%\n");
  ASSERT_GE(number.size(), 3u);
  EXPECT_EQ(number[number.size() - 2], '.') << number;
  EXPECT_TRUE(std::all_of(number.begin(), number.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.';
  })) << number;
  const double p = std::stod(number);
  EXPECT_NEAR(p, heldOutExactPercent(r), 0.05);
  EXPECT_NEAR(p, 100.0 * r.heldOut.prediction.exact / 3, 0.05);
  EXPECT_NE(text.find("Years 1400-1400 (after the tuning span"), std::string::npos) << text;
}

TEST(Backtest, EmptySpanGivesZero) {
  const std::vector<ObservedMonth> record = parsed(Record1265);
  const BacktestResult r = runBacktest(record, DefaultPrediction);
  EXPECT_EQ(r.tuning.prediction.total(), 12);
  EXPECT_EQ(r.heldOut.prediction.total(), 0);
  const std::string text = formatBacktest(r, false);
  EXPECT_NE(text.find("held-out exact: 0.0%\n"), std::string::npos);
}

TEST(Backtest, StatesTheModelAndItsParameters) {
  const std::vector<ObservedMonth> record = parsed(Record1265);
  const struct {
    PredictionSettings settings;
    std::vector<const char*> present, absent;
  } cases[] = {
      {DefaultPrediction,
       {"Yallop's q at least -0.232 at one or more of 8 sites in Iran",
        "Sites: Tehran, Mashhad, Tabriz, Kermanshah, Ahvaz, Bushehr, Bandar Abbas, Zahedan.",
        "criterion yallop, threshold -0.232", "chosen on 1385-1399"},
       {"as given on the command line"}},
      {TehranNakedEyePrediction,
       {"Yallop's q at least -0.150 at Tehran",
        "criterion yallop, threshold -0.150, sites one, as given on the command line"},
       {"Sites:", "chosen on"}},
      {{Criterion::Odeh, 2.0, Sites::Iran, Tehran},
       {"Odeh's V at least 2.000 at one or more of 8 sites", "Sites: Tehran",
        "criterion odeh, threshold 2.000, sites iran, as given"},
       {"chosen on"}},
  };
  for (const auto& c : cases) {
    const std::string text = formatBacktest(runBacktest(record, c.settings), false);
    for (const char* p : c.present) EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
    for (const char* a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
  }
}

// A synthetic record, 1399 and 1400 by the arithmetic calendar, cut after
// 1399. The rule knows every recorded month's length but gives 1400/11 a day
// too few; from a start off the record it takes the length that reaches a
// recorded start, else 30. Predicted freely, 1400/12 begins a day early and
// the prediction after it goes on from that day.
TEST(ForwardTest, PredictsFreelyFromTheCutAndCountsEveryLaterMonth) {
  std::vector<ObservedMonth> record;
  JulianDay day = static_cast<JulianDay>(arithmeticHijriYearStart(1399));
  for (int32_t y = 1399; y <= 1400; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      record.push_back({y, m, day, false, static_cast<int32_t>(record.size()) + 1});
      day += arithmeticHijriMonthLength(y, m);
    }
  }
  auto recordedAt = [&record](JulianDay d) -> const ObservedMonth* {
    for (const ObservedMonth& m : record) {
      if (m.start == d) return &m;
    }
    return nullptr;
  };
  const MonthLengthRule rule = [&](JulianDay start) {
    if (const ObservedMonth* m = recordedAt(start)) {
      const int32_t length = arithmeticHijriMonthLength(m->year, m->month);
      return m->year == 1400 && m->month == 11 ? length - 1 : length;
    }
    return recordedAt(start + 29) != nullptr ? 29 : 30;
  };
  const std::optional<ForwardResult> f = runForwardTest(record, 1399, rule, DefaultPrediction);
  ASSERT_TRUE(f.has_value());
  EXPECT_TRUE(f->error.empty()) << f->error;
  EXPECT_EQ(f->cutYear, 1399);
  EXPECT_EQ(f->firstYear, 1400);
  EXPECT_EQ(f->firstMonth, 1);
  EXPECT_EQ(f->lastYear, 1400);
  EXPECT_EQ(f->lastMonth, 12);
  EXPECT_EQ(f->prediction.total(), 12);
  EXPECT_EQ(f->prediction.exact, 11);
  EXPECT_EQ(f->prediction.early, 1);
  EXPECT_EQ(f->firstMissYear, 1400);
  EXPECT_EQ(f->firstMissMonth, 12);

  // No month after the cut, or none up to it: nothing to test.
  EXPECT_FALSE(runForwardTest(record, 1400, rule, DefaultPrediction).has_value());
  EXPECT_FALSE(runForwardTest(record, 1398, rule, DefaultPrediction).has_value());
}

// ---- Model selection -----------------------------------------------------------

TEST(HijriModelSelection, BestValidatedTakesTheMostExactAndTheEarlierOnATie) {
  auto candidate = [](double threshold, int32_t fitExact, int32_t validationExact) {
    Candidate c{Criterion::Yallop, Sites::One, ThresholdSource::Literature, threshold, 0.0, {}, {}};
    c.fit.exact = fitExact;
    c.validation.exact = validationExact;
    return c;
  };
  // Validation decides; the fit span does not.
  const std::vector<Candidate> a = {candidate(-0.1, 900, 150), candidate(-0.2, 800, 160),
                                    candidate(-0.3, 990, 155)};
  ASSERT_NE(bestValidated(a), nullptr);
  EXPECT_EQ(bestValidated(a)->threshold, -0.2);
  const std::vector<Candidate> tie = {candidate(-0.1, 0, 160), candidate(-0.2, 0, 160)};
  EXPECT_EQ(bestValidated(tie)->threshold, -0.1);
  EXPECT_EQ(bestValidated({}), nullptr);
}

TEST(HijriModelSelection, ReadsNoMonthOfTheHeldOutYears) {
  const RecordParse full{projectRecord(), {}, 0};
  ASSERT_FALSE(full.months.empty());
  // Years 1380 to 1401 as recorded; the same cut before 1400; the same with
  // every start from 1400 on moved a day.
  std::vector<ObservedMonth> recorded, cut, moved;
  for (const ObservedMonth& m : full.months) {
    if (m.year < 1380 || m.year > 1401) continue;
    recorded.push_back(m);
    if (m.year < HeldOutFirstYear) cut.push_back(m);
    ObservedMonth shifted = m;
    if (m.year >= HeldOutFirstYear) shifted.start += 1;
    moved.push_back(shifted);
  }
  ASSERT_EQ(recorded.size(), 22u * 12u);
  const std::vector<Candidate> a = selectModels(recorded);
  const std::vector<Candidate> b = selectModels(cut);
  const std::vector<Candidate> c = selectModels(moved);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), c.size());
  for (size_t i = 0; i < a.size(); ++i) {
    for (const std::vector<Candidate>* other : {&b, &c}) {
      const Candidate& o = (*other)[i];
      EXPECT_EQ(a[i].threshold, o.threshold) << i;
      EXPECT_EQ(a[i].driftPerCentury, o.driftPerCentury) << i;
      EXPECT_EQ(a[i].fit.exact, o.fit.exact) << i;
      EXPECT_EQ(a[i].validation.exact, o.validation.exact) << i;
      EXPECT_EQ(a[i].validation.early, o.validation.early) << i;
    }
    // 1380/2 to 1384/12 fitted, 1385/1 to 1399/12 validated.
    EXPECT_EQ(a[i].fit.total(), 59) << i;
    EXPECT_EQ(a[i].validation.total(), 180) << i;
  }
}

// ---- The committed file ------------------------------------------------------

TEST(CommittedHijriCalendarIni, IsWhatTheToolWritesFromTheProjectRecord) {
  const std::optional<std::string> text = readTextFile(recordPath());
  ASSERT_TRUE(text.has_value());
  const RecordParse record = parseRecord(*text);
  ASSERT_TRUE(record.ok()) << record.error;
  EXPECT_EQ(record.months.size(), recordLines(*text));
  const TableBuild b = buildCalendarTable(record.months, DefaultPrediction);
  ASSERT_TRUE(b.ok()) << b.error;
  const std::string name = "iran-hijri-month-starts.txt";
  const std::string expected = formatCalendarIni(b.table, {name, regenerateCommand(name, DefaultPrediction)});
  const std::optional<std::string> committed = readTextFile(sourceDir() + "/calendar/calendar.ini");
  ASSERT_TRUE(committed.has_value()) << "calendar/calendar.ini is missing";
  EXPECT_TRUE(*committed == expected)
      << "calendar/calendar.ini differs from the tool's output; regenerate it with\n  "
      << regenerateCommand(name, DefaultPrediction);
  EXPECT_EQ(b.table.maxYear, 1500);
  EXPECT_EQ(b.table.absorbingYear, 1264);
}

TEST(ProjectHijriRecord, IsInStepWithTheSharedRecord) {
  if (!std::filesystem::exists(sharedRecordPath())) {
    GTEST_SKIP() << "../shared/data/iran-hijri-month-starts.txt is absent beside the project";
  }
  const std::optional<std::string> project = readTextFile(recordPath());
  const std::optional<std::string> shared = readTextFile(sharedRecordPath());
  ASSERT_TRUE(project.has_value()) << recordPath();
  ASSERT_TRUE(shared.has_value());
  EXPECT_TRUE(*project == *shared)
      << "data/iran-hijri-month-starts.txt differs from ../shared/data/iran-hijri-month-starts.txt";
}

TEST(ProjectHijriRecord, SelectionBefore1400ChoosesTheDefault) {
  const RecordParse record{projectRecord(), {}, 0};
  ASSERT_FALSE(record.months.empty());
  const std::vector<Candidate> candidates = selectModels(record.months);
  const Candidate* best = bestValidated(candidates);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->criterion, DefaultPrediction.criterion);
  EXPECT_EQ(best->sites, DefaultPrediction.sites);
  EXPECT_EQ(best->source, ThresholdSource::Literature);
  EXPECT_EQ(best->threshold, DefaultPrediction.threshold);
  EXPECT_EQ(best->fit.total(), 1439);
  EXPECT_EQ(best->validation.total(), 180);
  EXPECT_EQ(best->validation.exact, 162);
  // Every candidate with a threshold fitted on 1265-1384 does worse on
  // 1385-1399 than on the years it was fitted to.
  for (const Candidate& c : candidates) {
    if (c.source == ThresholdSource::Literature) continue;
    EXPECT_LT(c.validation.exact * c.fit.total(), c.fit.exact * c.validation.total());
  }
}

TEST(ProjectHijriRecord, BacktestOfTheDefaultAndOfTheTehranNakedEyeModel) {
  const RecordParse record{projectRecord(), {}, 0};
  ASSERT_FALSE(record.months.empty());
  const BacktestResult r = runBacktest(record.months, DefaultPrediction);
  EXPECT_EQ(r.tuning.prediction.total() + r.heldOut.prediction.total(),
            static_cast<int32_t>(record.months.size()) - 1);
  EXPECT_GE(heldOutExactPercent(r), 90.0);
  // The prediction is far better than the arithmetic pattern on both spans.
  EXPECT_GT(r.tuning.prediction.exact, r.tuning.arithmetic.exact + 500);
  EXPECT_GT(r.heldOut.prediction.exact, r.heldOut.arithmetic.exact + 150);
  // The forward test from each cut, predicted freely as the shipped table
  // is: never more than a day off, and nearly as good as month by month.
  ASSERT_EQ(r.forward.size(), ForwardCutYears.size());
  for (const ForwardResult& f : r.forward) {
    EXPECT_TRUE(f.error.empty()) << f.cutYear << ": " << f.error;
    EXPECT_EQ(f.firstYear, f.cutYear + 1);
    EXPECT_EQ(f.prediction.total(),
              (record.months.back().year - f.cutYear - 1) * 12 + record.months.back().month);
    EXPECT_EQ(f.prediction.other, 0) << f.cutYear;
    EXPECT_GE(f.prediction.exact, 0.85 * f.prediction.total()) << f.cutYear;
  }
  // Naked-eye visibility at Tehran fits the early record better, and the
  // recent months worse.
  const BacktestResult tehran = runBacktest(record.months, TehranNakedEyePrediction);
  EXPECT_GT(tehran.tuning.prediction.exact, 0.9 * tehran.tuning.prediction.total());
  EXPECT_GT(tehran.tuning.prediction.exact, r.tuning.prediction.exact);
  EXPECT_LT(tehran.heldOut.prediction.exact, r.heldOut.prediction.exact);
}

}  // namespace
