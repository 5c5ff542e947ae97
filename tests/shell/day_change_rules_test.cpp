#include <gtest/gtest.h>

#include "shell/rules/day_change_rules.h"

namespace {

TEST(DayChange, TheMidnightTimerWaitsUntilJustAfterMidnight) {
  EXPECT_EQ(millisecondsToMidnight(0, 0, 0, 0), 86400000 + MidnightMarginMs);
  EXPECT_EQ(millisecondsToMidnight(23, 59, 55, 0), 5000 + MidnightMarginMs);
  EXPECT_EQ(millisecondsToMidnight(23, 59, 59, 999), 1 + MidnightMarginMs);
  EXPECT_EQ(millisecondsToMidnight(12, 0, 0, 0), 43200000 + MidnightMarginMs);
}

// Days of 23 and 25 hours: the wall clock says one wait, the real time to
// midnight is an hour less or more.
TEST(DayChange, TheMidnightTimerFollowsAChangeOfTheUtcOffset) {
  struct Case {
    int32_t hour, minute, offsetChange;
    int32_t expected;
  };
  const Case cases[] = {
      {12, 0, 60, 11 * 3600000 + MidnightMarginMs},   // clocks forward tonight
      {12, 0, -60, 13 * 3600000 + MidnightMarginMs},  // clocks back tonight
      {0, 30, 60, 22 * 3600000 + 30 * 60000 + MidnightMarginMs},
      {12, 0, 30, 11 * 3600000 + 30 * 60000 + MidnightMarginMs},  // a half-hour zone
      {23, 30, 60, MidnightMarginMs},                             // never a wait of zero or less
  };
  for (const Case& c : cases) {
    EXPECT_EQ(millisecondsToMidnight(c.hour, c.minute, 0, 0, c.offsetChange), c.expected)
        << c.hour << ":" << c.minute << " change " << c.offsetChange;
  }
}

TEST(DayChange, AWakeKeepsTheShownMonthUnlessTheDayChanged) {
  const CalendarDate today{2026, 12, 24};
  const CalendarDate twoMonthsOn{2027, 2, 1};
  EXPECT_EQ(viewAfterWake(twoMonthsOn, today, today), twoMonthsOn);
  EXPECT_EQ(viewAfterWake(twoMonthsOn, {2026, 12, 23}, today), today);
  EXPECT_EQ(viewAfterWake(twoMonthsOn, {2026, 12, 25}, today), today);  // the clock went back
  EXPECT_EQ(viewAfterWake(today, {2025, 12, 24}, today), today);        // a year later, same date
  EXPECT_EQ(viewAfterWake(twoMonthsOn, {2025, 12, 24}, today), today);
}

}  // namespace
