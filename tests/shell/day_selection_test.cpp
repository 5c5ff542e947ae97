/*
 * Checks that arrow keys move the selected day as the grid is drawn: Left is a day later in the
 * Jalali and Hijri modes but earlier in Miladi, Up and Down move 7 days, and another key changes
 * nothing.
 */
#include "shell/rules/day_selection.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace {

TEST(DaySelection, TheArrowsFollowTheGridOfTheMode) {
  const JulianDay day = 2461407;
  struct Case {
    CalendarMode mode;
    uint32_t key;
    JulianDay expected;
  } cases[] = {
      {ModeJalali, KeyLeft, day + 1}, {ModeJalali, KeyRight, day - 1}, {ModeHijri, KeyLeft, day + 1},
      {ModeHijri, KeyRight, day - 1}, {ModeMiladi, KeyLeft, day - 1},  {ModeMiladi, KeyRight, day + 1},
      {ModeJalali, KeyUp, day - 7},   {ModeMiladi, KeyDown, day + 7},  {ModeHijri, 0x41, day},
  };
  for (const Case& c : cases)
    EXPECT_EQ(movedSelection(day, c.mode, c.key), c.expected) << c.mode << " " << c.key;
}

}  // namespace
