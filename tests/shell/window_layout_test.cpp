/*
 * Pins the window's layout to exact pixels, since a different rounding moves a control by one. It
 * covers an example window, a client area of zero size, and the two boxes around the link just
 * below the page.
 */
#include "shell/rules/window_layout.h"

#include <gtest/gtest.h>

namespace {

// A client area of 394 x 527 with 1-pixel borders and a 17-pixel small
// caption gives the page of 393 x 509.
constexpr SystemMetrics Metrics{1, 1, 17};

TEST(WindowLayout, ExamplePage) {
  const WindowLayout l = layoutWindow(394, 527, 7, 13, Metrics);
  EXPECT_EQ(l.page.pageWidth, 393);
  EXPECT_EQ(l.page.pageHeight, 509);
  EXPECT_EQ(l.prevMonthButton, (ControlRect{327, 25, 24, 19}));
  EXPECT_EQ(l.nextMonthButton, (ControlRect{40, 25, 24, 19}));
  EXPECT_EQ(l.yearEdit, (ControlRect{83, 25, 50, 19}));
  // 83.617 + 50.75 truncated once, not 83 + 50.
  EXPECT_EQ(l.yearSpin, (ControlRect{134, 25, 14, 19}));
  EXPECT_EQ(l.monthList, (ControlRect{196, 25, 94, 241}));
  EXPECT_EQ(l.eventsButton, (ControlRect{27, 493, 60, 20}));
  EXPECT_EQ(creationSizes(7, 13).yearSpin.width, 21);
}

TEST(WindowLayout, MinimizedWindowGivesANegativePage) {
  // The borders and caption are subtracted without clamping: 0 - 1 is -1 and 0 - 1 - 17 is -18, so
  // users of the page size must cope with negatives.
  const WindowLayout l = layoutWindow(0, 0, 7, 13, Metrics);
  EXPECT_EQ(l.page.pageWidth, -1);
  EXPECT_EQ(l.page.pageHeight, -18);
}

TEST(LinkBoxes, HoverAndClickBoxesDiffer) {
  const PageGeometry page{393, 509};
  // Rows are given relative to the page's bottom edge. Hovering covers x 141 to 239 and H + 1 to H
  // + 12; clicking starts further left and higher, at x 138 and H - 2, and ends at H + 9.
  const int32_t H = page.pageHeight;
  struct Case {
    int32_t x, y;
    bool hover, click;
  } cases[] = {
      {141, H + 1, true, true},   {239, H + 12, true, false}, {140, H + 5, false, true},
      {240, H + 5, false, false}, {141, H, false, true},      {141, H + 13, false, false},
      {138, H + 5, false, true},  {238, H + 5, true, false},  {236, H - 2, false, true},
      {137, H + 5, false, false}, {200, H + 9, true, true},   {200, H - 3, false, false},
      {200, H + 10, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inLinkHoverBox(page, 7, c.x, c.y), c.hover) << c.x << "," << c.y - H;
    EXPECT_EQ(inLinkClickBox(page, c.x, c.y), c.click) << c.x << "," << c.y - H;
  }
}

}  // namespace
