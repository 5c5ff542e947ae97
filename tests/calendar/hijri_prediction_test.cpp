#include "calendar/hijri_prediction.h"

#include <gtest/gtest.h>

#include "tests/support/memory_data_files.h"

namespace {

TEST(HijriPrediction, MarksTheDaysFromTheFirstPredictedMonthOnly) {
  MemoryDataFiles files("[value]\nminJulianday=1948440\nmaxJulianday=2479990\n"
                        "recordEndJulianday=2461503\npredictedFromJulianday=2461504\n");
  EXPECT_EQ(hijriPredictedFrom(), 2461504);
  EXPECT_FALSE(isPredictedHijriDay(2461503));
  EXPECT_TRUE(isPredictedHijriDay(2461504));
  EXPECT_TRUE(isPredictedHijriDay(2479990));
}

TEST(HijriPrediction, AFileWithoutTheKeyMarksNothing) {
  for (const char* ini : {"[value]\nminJulianday=1948440\n", "[value]\npredictedFromJulianday=\n",
                          "[value]\npredictedFromJulianday=-5\n"}) {
    MemoryDataFiles files(ini);
    EXPECT_EQ(hijriPredictedFrom(), 0) << ini;
    EXPECT_FALSE(isPredictedHijriDay(2479990)) << ini;
  }
}

// A month the user has set is certain: its days lose the mark, the days
// around it keep it.
TEST(HijriPrediction, AMonthSetByTheUserIsNoLongerPredicted) {
  MemoryDataFiles files("[value]\nminJulianday=1948440\nmaxJulianday=2479990\n"
                        "predictedFromJulianday=2461504\n");
  setHijriSetMonths({{1448, 12, 2461800, 2461829, 1798122261, 2461801}});
  EXPECT_TRUE(isPredictedHijriDay(2461799));
  EXPECT_FALSE(isPredictedHijriDay(2461800));
  EXPECT_FALSE(isPredictedHijriDay(2461829));
  EXPECT_TRUE(isPredictedHijriDay(2461830));
  setHijriSetMonths({});
  EXPECT_TRUE(isPredictedHijriDay(2461800));
}

}  // namespace
