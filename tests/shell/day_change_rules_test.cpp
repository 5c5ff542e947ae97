#include <gtest/gtest.h>

#include "shell/rules/day_change_rules.h"

namespace {

TEST(DayChange, TheMidnightTimerWaitsUntilJustAfterMidnight) {
  EXPECT_EQ(millisecondsToMidnight(0, 0, 0, 0), 86400000 + MidnightMarginMs);
  EXPECT_EQ(millisecondsToMidnight(23, 59, 55, 0), 5000 + MidnightMarginMs);
  EXPECT_EQ(millisecondsToMidnight(23, 59, 59, 999), 1 + MidnightMarginMs);
  EXPECT_EQ(millisecondsToMidnight(12, 0, 0, 0), 43200000 + MidnightMarginMs);
}

}  // namespace
