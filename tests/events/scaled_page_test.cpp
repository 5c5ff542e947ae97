// The whole page at 120, 144 and 192 DPI: every position and size is the
// 96-DPI one scaled, the pictures come in the size chosen, and nothing
// leaves the page; at 96 the scaled provider draws exactly what the plain
// one draws.
#include <gtest/gtest.h>

#include <vector>

#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "occasions/calendar_data_loader.h"
#include "events/full_month_page.h"
#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "tests/page/page_test_support.h"

namespace {

// The data files beside the test program, as the program reads its own.
const CalendarData& besideTheProgram() {
  static ProfileFileReader files(programDirectory());
  static const CalendarData data = loadCalendarData(files);
  return data;
}

std::vector<RecordedOp> drawPage(int32_t dpi, CalendarMode mode, CalendarDate shown) {
  PageRecorder recorder;
  // The fonts of the screen grow with it; the page reads them back unscaled.
  recorder.metrics = {
      scaleLength(RecordingMetrics.aveCharWidth, dpi), scaleLength(RecordingMetrics.height, dpi),
      scaleLength(RecordingMetrics.internalLeading, dpi), scaleLength(RecordingMetrics.externalLeading, dpi)};
  ScaledSurfaceProvider scaled(recorder, dpi);
  const PageContext page{{393, 509}, &scaled, testToday, besideTheProgram()};
  drawMonthPage(page, mode, shown);
  return recorder.ops;
}

constexpr CalendarDate Shown{2024, 3, 20};

TEST(PageScale, At96TheScaledProviderDrawsTheSameOperations) {
  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    RecordedPage plain;
    drawMonthPage(plain.context(besideTheProgram()), mode, Shown);
    EXPECT_EQ(linesOf(drawPage(96, mode, Shown)), plain.recorder.lines()) << mode;
  }
}

// Except the texts of the header lines above the panel, Hijri Mode's weekday
// names and the rows of the holiday list, which a scaled page places by
// their measured extents, the weekday names in a smaller font or on two
// lines where theirs does not fit the columns (header_extents_test.cpp).
TEST(PageScale, EveryPositionIsThe96DpiOneScaled) {
  const int32_t panelTop = panelRect({393, 509}).top;
  for (int32_t dpi : {120, 144, 192}) {
    for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
      const std::vector<RecordedOp> base = drawPage(96, mode, Shown);
      const std::vector<RecordedOp> big = drawPage(dpi, mode, Shown);
      ASSERT_EQ(big.size(), base.size()) << dpi << " " << mode;
      for (size_t i = 0; i < base.size(); ++i) {
        const RecordedOp& b = base[i];
        const RecordedOp& o = big[i];
        ASSERT_EQ(o.kind, b.kind);
        const bool weekdayName = b.kind == RecordedOp::Text && b.font == PageFont::HijriWeekdayFont;
        if (weekdayName) {
          // The same row, or a line lower, above the grid's numbers.
          EXPECT_GE(o.b, scaleLength(b.b, dpi)) << o.line();
          EXPECT_LT(o.b, scaleLength(pageLayout({393, 509}).gridOrigin + 10, dpi)) << o.line();
          continue;
        }
        EXPECT_EQ(o.text, b.text);
        EXPECT_EQ(o.font, b.font);
        EXPECT_EQ(o.colour, b.colour);
        const bool headerText = b.kind == RecordedOp::Text && b.b < panelTop;
        const bool holidayRow =
            b.kind == RecordedOp::Text && b.b >= panelTop && b.font == PageFont::EventsFont;
        if (headerText) {
          EXPECT_LT(o.b, scaleLength(panelTop, dpi)) << o.line();
        } else if (holidayRow) {
          EXPECT_LT(o.b, scaleLength(509, dpi)) << o.line();
        } else if (b.kind == RecordedOp::Text || b.kind == RecordedOp::RoundRect ||
                   b.kind == RecordedOp::Line) {
          // Where the holiday rows need the room, the panel ends higher and
          // the grid's rows close up: never lower than at 96, never across.
          EXPECT_EQ(o.a, scaleLength(b.a, dpi)) << o.line();
          if (b.b == panelTop) {
            EXPECT_EQ(o.b, scaleLength(b.b, dpi)) << o.line();
          } else {
            EXPECT_LE(o.b, scaleLength(b.b, dpi)) << o.line();
          }
        }
        if (b.kind == RecordedOp::RoundRect || b.kind == RecordedOp::Line) {
          EXPECT_EQ(o.c, scaleLength(b.c, dpi)) << o.line();
          EXPECT_LE(o.d, scaleLength(b.d, dpi)) << o.line();
        }
        if (b.kind == RecordedOp::Bitmap) {
          const ScaledPicture p = scaledPicture(b.a, dpi);
          EXPECT_EQ(o.a, p.resourceId);
          EXPECT_EQ(o.d, b.d * p.percent / 100);
          EXPECT_EQ(o.e, b.e * p.percent / 100);
        }
      }
    }
  }
}

// Every text origin, line and panel lies on the scaled page, and each
// weekday picture stays inside its own scaled column and above the grid.
TEST(PageScale, NothingLeavesThePageAndPicturesKeepToTheirColumns) {
  for (int32_t dpi : {120, 144, 192}) {
    const int32_t width = scaleLength(393, dpi);
    const int32_t height = scaleLength(509, dpi);
    const PageLayout l = pageLayout({393, 509});
    for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
      for (const RecordedOp& o : drawPage(dpi, mode, Shown)) {
        if (o.kind == RecordedOp::Text || o.kind == RecordedOp::Line || o.kind == RecordedOp::RoundRect) {
          EXPECT_GE(o.a, 0) << dpi << " " << o.line();
          EXPECT_LT(o.a, width) << dpi << " " << o.line();
          EXPECT_GE(o.b, 0) << dpi << " " << o.line();
          EXPECT_LT(o.b, height) << dpi << " " << o.line();
        }
        if (o.kind == RecordedOp::Bitmap) {
          const int32_t column = (o.a % 1000 - FirstWeekdayBitmap);
          const int32_t left = scaleLength(l.weekdayLeft + column * l.columnWidth, dpi);
          EXPECT_GE(o.b, left) << dpi << " " << o.line();
          EXPECT_LE(o.b + o.d, left + scaleLength(l.columnWidth, dpi)) << dpi << " " << o.line();
          EXPECT_LE(o.c + o.e, scaleLength(l.gridOrigin + 10, dpi)) << dpi << " " << o.line();
        }
      }
    }
  }
}

}  // namespace
