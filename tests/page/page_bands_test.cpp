#include "page/page_bands.h"

#include <gtest/gtest.h>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "page/page_geometry.h"

namespace {
constexpr PageGeometry Page{393, 509};
constexpr GridTextHeights Recorded{16, 16};  // the recording surface's texts

TEST(PageBands, LastGridRowCountsTheWeeksTheMonthTouches) {
  const struct {
    JulianDay dayZero;
    int32_t length;
    int32_t lastRow;
  } cases[] = {
      {gregorianToJd(2027, 1, 0), 31, 6},  // January 2027 starts on a Friday
      {gregorianToJd(2027, 3, 0), 31, 5},  // March 2027 on a Monday
      {gregorianToJd(2025, 2, 0), 28, 4},  // February 2025: four weeks from Saturday to Friday
      {gregorianToJd(2026, 2, 0), 28, 5},  // February 2026 starts on a Sunday
      {jalaliToJd(1405, 10, 0), 30, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lastGridRow(c.dayZero, c.length), c.lastRow) << c.dayZero;
  }
}

TEST(PageBands, TheSeedsPlacesWhereverTheTextsFit) {
  const PageBands b = planPageBands(Page, Recorded, 5, 432);
  EXPECT_EQ(b.panelBottom, panelRect(Page).bottom);
  EXPECT_EQ(b.rowStep, pageLayout(Page).rowHeight);
  EXPECT_EQ(planPageBands(Page, Recorded, 5, NoListRows).rowStep, 52);
}

TEST(PageBands, TheLastRowAndTheListStayInsideAndBelowThePanel) {
  const struct {
    int32_t lastRow;
    int32_t listTextTop;
    int32_t panelBottom;
    int32_t rowStep;
  } cases[] = {
      // Six weeks: the sixth row's second line (at 415, 16 tall) would end
      // under the panel's edge at 430; 51 apart it ends at 426.
      {6, NoListRows, 430, 51},
      {6, 432, 430, 51},
      // Seven holiday rows begin at 424: the panel ends 2 above them.
      {5, 424, 422, 52},
      {6, 424, 422, 49},
  };
  for (const auto& c : cases) {
    const PageBands b = planPageBands(Page, Recorded, c.lastRow, c.listTextTop);
    EXPECT_EQ(b.panelBottom, c.panelBottom) << c.lastRow << " " << c.listTextTop;
    EXPECT_EQ(b.rowStep, c.rowStep) << c.lastRow << " " << c.listTextTop;
    const PageLayout l = pageLayout(Page);
    const int32_t lastSecondaryBottom = l.secondaryOrigin + (c.lastRow - 1) * b.rowStep + 16;
    EXPECT_LE(lastSecondaryBottom, b.panelBottom) << c.lastRow;
  }
}

TEST(PageBands, RowsNeverCloseUpOverTheirOwnTexts) {
  // Fonts so tall that the rows cannot fit: they stay one text apart.
  const PageBands b = planPageBands(Page, {40, 40}, 6, 300);
  EXPECT_GE(b.rowStep, 40);
}
}  // namespace
