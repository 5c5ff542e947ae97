/*
 * Pins the 393 x 509 page to exact pixel numbers: the lengths derived from its size, the panel's
 * edges, the font requests and the weekday row. The geometry tests call their functions directly,
 * while the header tests go through headerLines, which draws one mode on the recording surface and
 * returns the operations as text. Entry 0 there is the panel and entries 1 to 7 are the weekdays
 * in drawing order, so a changed order fails these tests just as a changed position does.
 */
#include "page/page_geometry.h"

#include <gtest/gtest.h>

#include "calendar/numerals_and_names.h"
#include "page/weekday_header.h"
#include "tests/page/page_test_support.h"

namespace {

TEST(PageGeometry, DerivedValuesOfTheStandardPage) {
  const PageLayout l = pageLayout({393, 509});
  EXPECT_EQ(l.columnWidth, 48);
  EXPECT_EQ(l.rowHeight, 52);
  EXPECT_EQ(l.weekdayLeft, 29);
  EXPECT_EQ(l.weekdayTop, 80);
  EXPECT_EQ(l.gridMargin, 30);
  EXPECT_EQ(l.gridOrigin, 129);
  EXPECT_EQ(l.secondaryOrigin, 155);
  EXPECT_EQ(l.firstSecondaryLeft, 40);
  EXPECT_EQ(l.secondSecondaryLeft, 59);
  EXPECT_EQ(l.headerTop, 70);
  EXPECT_EQ(l.headerYearLeft, 85);
  EXPECT_EQ(l.headerNameRight, 286);
  const PanelRect p = panelRect({393, 509});
  EXPECT_EQ((std::array{p.left, p.top, p.right, p.bottom}), (std::array{27, 96, 369, 430}));
}

// At widths 221 and 234 the exact quotient is whole, 170 and 180, and a factor slightly under 10 /
// 13 truncates to one less, giving 236 and 246. At 390 the quotient 300 survives, so plain integer
// division cannot meet all four values.
TEST(PageGeometry, PanelRightEdgeUsesTheDoubleBelowTenThirteenths) {
  EXPECT_EQ(panelRect({221, 509}).right, 236);
  EXPECT_EQ(panelRect({390, 509}).right, 367);
  EXPECT_EQ(panelRect({234, 509}).right, 246);  // 10 * 234 / 13 + 67 would be 247
  EXPECT_EQ(panelRect({235, 509}).right, 247);
}

TEST(PageGeometry, HeaderFactorsEqualTheExactQuotients) {
  for (int32_t w = 1; w <= 20000; ++w) {
    const PageLayout l = pageLayout({w, 509});
    // ASSERT ends the test at the first wrong width instead of reporting up to 20000 of them.
    ASSERT_EQ(l.headerYearLeft, 5 * w / 23) << w;
    ASSERT_EQ(l.headerNameRight, 100 * w / 137) << w;
  }
}

TEST(PageGeometry, FontRequestsInCreationOrder) {
  struct Row {
    PageFont font;
    std::u16string_view face;
    int32_t height, width, weight;
  } rows[] = {
      {PageFont::MonthListFont, u"TAHOMA", 15, 7, 400},
      {PageFont::YearEditFont, u"TAHOMA", 16, 0, 400},
      {PageFont::LinkFont, u"Times New Roman", 16, 0, 400},
      {PageFont::DayNumberFont, u"Times New Roman", 0, 0, 700},
      {PageFont::SecondaryFont, u"TAHOMA", 15, 0, 400},
      {PageFont::HijriWeekdayFont, u"TAHOMA", 22, 6, 700},
      {PageFont::MiladiFont, u"Courier New", 20, 9, 700},
      {PageFont::EventsFont, u"TAHOMA", 14, 0, 100},
  };
  for (const Row& r : rows) {
    const FontRequest& f = pageFontRequest(r.font);
    EXPECT_EQ(f.face, r.face) << pageFontName(r.font);
    EXPECT_EQ(f.height, r.height) << pageFontName(r.font);
    EXPECT_EQ(f.width, r.width) << pageFontName(r.font);
    EXPECT_EQ(f.weight, r.weight) << pageFontName(r.font);
  }
}

std::vector<std::string> headerLines(CalendarMode mode) {
  RecordedPage page;
  const CalendarData data;
  const PageContext context = page.context(data);
  const std::unique_ptr<DrawingSurface> surface = page.recorder.obtain();
  // The panel's own bottom is handed in, which is why the recorded panel ends at 430.
  drawWeekdayHeader(*surface, context, mode, panelRect(context.geometry).bottom);
  EXPECT_EQ(page.surfaceCount(), 1u);
  return linesOf(page.surface(0));
}

TEST(WeekdayHeader, JalaliModeCopiesTheSevenPicturesFridayLeftmost) {
  // The pictures start at 34 and step by the column width of 48, so the seventh stands at 34 + 6 *
  // 48 = 322.
  const std::vector<std::string> expected = {
      "roundrect 27 96 369 430 #FFFFE1 none", "bitmap 214 34 100 30 30 and",  "bitmap 215 82 100 30 30 and",
      "bitmap 216 130 100 30 30 and",         "bitmap 217 178 100 30 30 and", "bitmap 218 226 100 30 30 and",
      "bitmap 219 274 100 30 30 and",         "bitmap 220 322 100 30 30 and"};
  EXPECT_EQ(headerLines(ModeJalali), expected);
}

TEST(WeekdayHeader, MiladiModeWritesSaturdayLeftmost) {
  const std::vector<std::string> lines = headerLines(ModeMiladi);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "roundrect 27 96 369 430 #FFFFE1 none");
  EXPECT_EQ(lines[1], "text 41 105 #000000 miladiFont left \"SAT\"");
  // Entry 5 is the fifth weekday: 41 + 4 * 48 = 233.
  EXPECT_EQ(lines[5], "text 233 105 #000000 miladiFont left \"WED\"");
  EXPECT_EQ(lines[7], "text 329 105 #000000 miladiFont left \"FRI\"");
}

TEST(WeekdayHeader, HijriModeWritesSaturdayRightmostAndMondayWithItsBlank) {
  const std::vector<std::string> lines = headerLines(ModeHijri);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "text 322 100 #000000 hijriWeekdayFont left \"السبت\"");
  // Saturday is still drawn first, but x falls by 48 a day: Monday is at 322 - 2 * 48 = 226.
  EXPECT_EQ(lines[3], "text 226 100 #000000 hijriWeekdayFont left \" الاثنين\"");
  EXPECT_EQ(lines[7], "text 34 100 #000000 hijriWeekdayFont left \"الجمعه\"");
}

}  // namespace
