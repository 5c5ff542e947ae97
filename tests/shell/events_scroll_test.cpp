#include "shell/rules/events_scroll.h"

#include <gtest/gtest.h>

namespace {

TEST(EventsScroll, StepsStayBetweenTheTopAndAFullLastPage) {
  // 20 rows, 8 in sight: the first row may go from 0 to 12.
  struct Case {
    int32_t from;
    ScrollStep step;
    int32_t to;
  } cases[] = {
      {0, ScrollStep::LineUp, 0},   {0, ScrollStep::LineDown, 1},  {12, ScrollStep::LineDown, 12},
      {0, ScrollStep::PageDown, 7}, {7, ScrollStep::PageDown, 12}, {12, ScrollStep::PageUp, 5},
      {3, ScrollStep::PageUp, 0},   {5, ScrollStep::Bottom, 12},   {5, ScrollStep::Top, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(steppedFirstRow(c.from, c.step, 20, 8), c.to) << c.from;
  }
  // A month that fits never scrolls.
  EXPECT_EQ(steppedFirstRow(0, ScrollStep::PageDown, 5, 8), 0);
  EXPECT_EQ(clampFirstRow(9, 5, 8), 0);
  EXPECT_EQ(clampFirstRow(-3, 20, 8), 0);
}

TEST(EventsScroll, WheelAndVisibleRows) {
  EXPECT_EQ(wheeledFirstRow(0, -120, 3, 20, 8), 3);  // a notch towards the user
  EXPECT_EQ(wheeledFirstRow(3, 120, 3, 20, 8), 0);
  EXPECT_EQ(wheeledFirstRow(10, -240, 3, 20, 8), 12);
  EXPECT_EQ(wheeledFirstRow(0, -40, 3, 20, 8), 1);    // a fine wheel moves in parts of a notch
  EXPECT_EQ(wheeledFirstRow(0, -120, -1, 20, 8), 7);  // "one screen at a time"
  EXPECT_EQ(wheeledFirstRow(0, -120000, 3, 20, 8), 12);
  EXPECT_EQ(visibleEventRows(279, 16), 16);
  EXPECT_EQ(visibleEventRows(10, 16), 1);
  EXPECT_EQ(visibleEventRows(100, 0), 1);
}

}  // namespace
