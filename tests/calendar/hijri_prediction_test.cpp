/*
 * Gives MemoryDataFiles the text of a calendar file, takes the parsed HijriMonths from hijri() and
 * asks isPredictedHijriDay about single Julian days. The answer rests on two things: the first
 * predicted day read from the file, and the months in setMonths, which override it.
 */
#include "calendar/hijri_prediction.h"

#include <gtest/gtest.h>

#include "tests/support/memory_data_files.h"

namespace {

TEST(HijriPrediction, MarksTheDaysFromTheFirstPredictedMonthOnly) {
  MemoryDataFiles files(
      "[value]\nminJulianday=1948440\nmaxJulianday=2479990\n"
      "recordEndJulianday=2461503\npredictedFromJulianday=2461504\n");
  EXPECT_EQ(files.hijri().predictedFrom, 2461504);
  EXPECT_FALSE(isPredictedHijriDay(files.hijri(), 2461503));
  EXPECT_TRUE(isPredictedHijriDay(files.hijri(), 2461504));
  EXPECT_TRUE(isPredictedHijriDay(files.hijri(), 2479990));
}

TEST(HijriPrediction, AFileWithoutTheKeyMarksNothing) {
  for (const char* ini : {"[value]\nminJulianday=1948440\n", "[value]\npredictedFromJulianday=\n",
                          "[value]\npredictedFromJulianday=-5\n"}) {
    // A missing, empty or negative key reads as 0, which means no prediction, not prediction from
    // day 0 on.
    MemoryDataFiles files(ini);
    EXPECT_EQ(files.hijri().predictedFrom, 0) << ini;
    EXPECT_FALSE(isPredictedHijriDay(files.hijri(), 2479990)) << ini;
  }
}

// A month the user has set is certain: its days lose the mark, the days
// around it keep it.
TEST(HijriPrediction, AMonthSetByTheUserIsNoLongerPredicted) {
  MemoryDataFiles files(
      "[value]\nminJulianday=1948440\nmaxJulianday=2479990\n"
      "predictedFromJulianday=2461504\n");
  HijriMonths months = files.hijri();
  // Both ends of the span count, so 2461799 and 2461830 are the nearest days still marked.
  months.setMonths = {{1448, 12, 2461800, 2461829, 1798122261, 2461801}};
  EXPECT_TRUE(isPredictedHijriDay(months, 2461799));
  EXPECT_FALSE(isPredictedHijriDay(months, 2461800));
  EXPECT_FALSE(isPredictedHijriDay(months, 2461829));
  EXPECT_TRUE(isPredictedHijriDay(months, 2461830));
  EXPECT_TRUE(isPredictedHijriDay(files.hijri(), 2461800));
}

}  // namespace
