#include "shell/rules/window_placement.h"

#include <gtest/gtest.h>

#include "shell/rules/window_layout.h"

namespace {

constexpr ScreenSize Client96{394, 527};
ScreenSize frameOf(int32_t dpi) { return {dpi * 6 / 96, dpi * 42 / 96}; }

// At 192 DPI the window is 800 x 1138 with this frame: too tall for a work
// area of 1,100 pixels (a 1,200-pixel screen less a large taskbar), so it is
// drawn at the largest resolution that fits; where it fits it keeps its own.
TEST(WindowPlacement, TheWindowIsDrawnAtTheLargestResolutionThatFitsTheWorkArea) {
  struct Case {
    int32_t dpi;
    ScreenSize work;
    int32_t fitted;
  };
  const Case cases[] = {{192, {1920, 1100}, 185},  // 1016 + 80; at 186: 1021 + 81
                        {192, {1920, 1160}, 192},  // 1054 + 84
                        {144, {1280, 720}, 121},   // 664 + 52; at 122: 670 + 53
                        {120, {640, 480}, 96},     // not even 96 fits: the window of 96
                        {96, {640, 480}, 96},     {96, {1920, 1080}, 96}};
  for (const Case& c : cases) {
    const int32_t fitted = fittedDpi(c.dpi, Client96, c.work, frameOf);
    EXPECT_EQ(fitted, c.fitted) << c.dpi << " on " << c.work.width << " x " << c.work.height;
    if (fitted > 96) {
      EXPECT_TRUE(windowFits(fitted, Client96, frameOf(fitted), c.work));
    }
    if (fitted < c.dpi && fitted > 96) {
      EXPECT_FALSE(windowFits(fitted + 1, Client96, frameOf(fitted + 1), c.work));
    }
  }
}

TEST(WindowPlacement, AWindowOffTheWorkAreaMovesBackTheLeastDistance) {
  const ScreenRect work{0, 0, 1280, 984};
  struct Case {
    ScreenRect window, kept;
  };
  const Case cases[] = {
      {{300, 90, 700, 659}, {300, 90, 700, 659}},     // inside: unchanged
      {{1100, 90, 1500, 659}, {880, 90, 1280, 659}},  // off the right edge
      {{-2000, -50, -1600, 519}, {0, 0, 400, 569}},   // on a monitor that went away
      {{300, 600, 700, 1169}, {300, 415, 700, 984}},  // below the taskbar's top
      {{300, 90, 1900, 1200}, {0, 0, 1600, 1110}},    // larger: top-left kept inside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keptInside(c.window, work), c.kept) << c.window.left << "," << c.window.top;
  }
  // A work area that does not start at 0 (a second monitor at the left).
  EXPECT_EQ(keptInside({-100, 10, 300, 579}, {-1920, 0, 0, 1040}), (ScreenRect{-400, 10, 0, 579}));
}

TEST(WindowPlacement, TheTaskbarsEdgeIsTheOneItLiesAlong) {
  const ScreenRect monitor{0, 0, 1920, 1080};
  struct Case {
    ScreenRect taskbar;
    TaskbarEdge edge;
  };
  const Case cases[] = {{{0, 1040, 1920, 1080}, TaskbarEdge::Bottom},
                        {{0, 0, 1920, 40}, TaskbarEdge::Top},
                        {{0, 0, 62, 1080}, TaskbarEdge::Left},
                        {{1858, 0, 1920, 1080}, TaskbarEdge::Right}};
  for (const Case& c : cases) {
    EXPECT_EQ(taskbarEdge(monitor, c.taskbar), c.edge) << c.taskbar.left << "," << c.taskbar.top;
  }
  // A second monitor's coordinates.
  EXPECT_EQ(taskbarEdge({1920, -200, 3840, 880}, {1920, -200, 3840, -160}), TaskbarEdge::Top);
}

// Beside the clock, against the taskbar, a margin away; the clock at the
// left (a right-to-left taskbar) puts the window at the left.
TEST(WindowPlacement, TheFlyoutStandsBesideTheClockAtTheTaskbarsEdge) {
  const ScreenSize window{400, 569};
  constexpr int32_t Margin = 8;
  struct Case {
    TaskbarEdge edge;
    ScreenRect work, notify, placed;
  };
  const Case cases[] = {
      {TaskbarEdge::Bottom, {0, 0, 1920, 1040}, {1700, 1040, 1920, 1080}, {1512, 463, 1912, 1032}},
      {TaskbarEdge::Bottom,
       {0, 0, 1920, 1040},
       {0, 1040, 200, 1080},  // clock at the left
       {8, 463, 408, 1032}},
      {TaskbarEdge::Top, {0, 40, 1920, 1080}, {1700, 0, 1920, 40}, {1512, 48, 1912, 617}},
      {TaskbarEdge::Right, {0, 0, 1858, 1080}, {1858, 900, 1920, 1080}, {1450, 503, 1850, 1072}},
      {TaskbarEdge::Left, {62, 0, 1920, 1080}, {0, 900, 62, 1080}, {70, 503, 470, 1072}},
      // The clock near the top of a vertical taskbar: the window stays on screen.
      {TaskbarEdge::Right, {0, 0, 1858, 1080}, {1858, 0, 1920, 100}, {1450, 8, 1850, 577}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(flyoutRect(window, c.work, c.edge, c.notify, Margin), c.placed)
        << static_cast<int>(c.edge) << " " << c.notify.left;
  }
  // A window larger than the work area still starts inside it.
  const ScreenRect big =
      flyoutRect({800, 1138}, {0, 0, 1280, 984}, TaskbarEdge::Bottom, {1100, 984, 1280, 1024}, Margin);
  EXPECT_GE(big.left, 0);
  EXPECT_GE(big.top, 0);
}

// The coming days over the page of the window opened by the clock: as many
// rows as there are up to five, one for an empty list, fewer where the
// screen leaves less room, none where not even one row fits.
TEST(WindowPlacement, FlyoutListTakesItsRowsUpToTheRoomLeft) {
  const struct {
    int32_t rows, rowHeight, frame, room, height;
  } cases[] = {
      {0, 13, 4, 500, 17},   // the line saying nothing comes
      {3, 13, 4, 500, 43},   // every row in sight
      {40, 13, 4, 500, 69},  // five, the others scroll
      {40, 26, 8, 60, 60},   // two rows where two fit
      {40, 26, 8, 59, 34},   // one row where two do not fit
      {40, 26, 8, 33, 0},    // no room for a row: no list
      {40, 26, 8, -120, 0},  // a window taller than the screen
      {2, 0, 4, 500, 0},     // no measured row
  };
  for (const auto& c : cases) {
    EXPECT_EQ(flyoutListHeight(c.rows, c.rowHeight, c.frame, c.room), c.height)
        << c.rows << " rows of " << c.rowHeight << " in " << c.room;
  }
}

// Measured sizes: each control as large as measured, none over another, all
// on the page, at the sizes of 192 DPI (in 96-DPI units) and on a narrow page.
TEST(WindowPlacement, MeasuredControlsKeepApartAndOnThePage) {
  constexpr SystemMetrics Metrics{1, 1, 17};
  const MeasuredControls sizes{26, 27, 52, 17, 104, 210};
  for (uint16_t width : {uint16_t{394}, uint16_t{300}}) {
    const WindowLayout l = layoutMeasuredWindow(width, 527, sizes, Metrics);
    const auto right = [](ControlRect r) { return r.x + r.width; };
    EXPECT_EQ(l.yearEdit.height, 26);
    EXPECT_EQ(l.prevMonthButton.width, 27);
    EXPECT_LE(right(l.nextMonthButton), l.yearEdit.x) << width;
    EXPECT_EQ(right(l.yearEdit), l.yearSpin.x) << width;
    EXPECT_LE(right(l.yearSpin), l.monthList.x) << width;
    EXPECT_LE(right(l.monthList), l.prevMonthButton.x) << width;
    EXPECT_LE(right(l.prevMonthButton), l.page.pageWidth) << width;
    EXPECT_GT(l.monthList.width, 0) << width;
  }
  const WindowLayout wide = layoutMeasuredWindow(394, 527, sizes, Metrics);
  EXPECT_EQ(wide.monthList.width, 104);  // room enough: as measured
  EXPECT_EQ(wide.yearEdit.x, 83);        // the place of every resolution
}

}  // namespace
