/*
 * Checks that the weekly data check is due only when it is enabled and the last check lies at
 * least 7 days back or in the future; a last day of 0 counts as long past.
 */
#include "shell/rules/data_check_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(DataCheck, WeeklyAndOnlyWhenTurnedOn) {
  const JulianDay today = 2461400;
  const struct {
    bool enabled;
    JulianDay last;
    bool due;
  } cases[] = {
      {false, 0, false},    {false, today - 30, false},  // off: never
      {true, 0, true},      {true, today - 7, true},    {true, today - 8, true}, {true, today - 6, false},
      {true, today, false}, {true, today + 3, true},  // the clock was set back
  };
  for (const auto& c : cases) {
    EXPECT_EQ(weeklyDataCheckDue(c.enabled, c.last, today), c.due) << c.enabled << " " << c.last;
  }
}

}  // namespace
