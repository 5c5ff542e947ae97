#include <gtest/gtest.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "page/month_page.h"
#include "page/grid_placement.h"
#include "page/primary_grid.h"
#include "page/shown_month.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "tests/support/memory_data_files.h"

namespace {

struct Grid {
  RecordedPage page;
  std::vector<RecordedOp> ops;        // the grid's surface
  std::vector<std::string> controls;  // the control lines
};

std::unique_ptr<Grid> drawGrid(const CalendarData& data, CalendarMode mode, CalendarDate view,
                               CalendarDate today) {
  auto g = std::make_unique<Grid>();
  testToday = today;
  drawPrimaryGrid(g->page.context(data), mode, view.year, view.month, view.day, SeedRowStep);
  EXPECT_EQ(g->page.surfaceCount(), 1u);
  g->ops = g->page.surface(0);
  // The controls the window sets for the same view, as the page tool lists them.
  PageRecorder controls;
  controls.recordControls(mode, shownMonth(data.hijri, mode, view));
  for (const RecordedOp& op : controls.ops) g->controls.push_back(op.line());
  return g;
}

CalendarDate gregorianOfJalali(int32_t y, int32_t m, int32_t d) { return jdToGregorian(jalaliToJd(y, m, d)); }

// Number top-left corner of position p in row r of the standard page.
int32_t numberX(int32_t p) { return 30 - 1 + p * 48 + 16; }
// Rows count from 1: row 1 is at y 139 and row 6 at 139 + 5 * 52 = 399.
int32_t numberY(int32_t r) { return 129 + 10 + (r - 1) * 52; }

// Lists the draws at one cell in order, so an ordinary Friday reads black, then red. Any colour
// other than HolidayRed is reported as black.
std::vector<std::string> coloursAt(const Grid& g, int32_t p, int32_t r) {
  std::vector<std::string> out;
  for (const RecordedOp& op : textsAt(g.ops, numberX(p), numberY(r))) {
    out.push_back(utf8(op.text) + (op.colour == HolidayRed ? " red" : " black"));
  }
  return out;
}

size_t roundRects(const Grid& g) {
  size_t n = 0;
  for (const RecordedOp& op : g.ops) n += op.kind == RecordedOp::RoundRect;
  return n;
}

TEST(PrimaryGrid, Farvardin1404BeginsOnFridayAndFillsSixRows) {
  MemoryDataFiles files;
  const auto g = drawGrid(files.data(), ModeJalali, {2025, 3, 21}, {2000, 1, 1});
  EXPECT_EQ(coloursAt(*g, 0, 1), (std::vector<std::string>{"۱ black", "۱ red"}));
  EXPECT_EQ(coloursAt(*g, 5, 6), (std::vector<std::string>{"۳۱ black"}));
  // Row 1 holds day 1 alone.
  for (const RecordedOp& op : textsOnly(g->ops)) {
    if (op.b == numberY(1)) {
      EXPECT_EQ(op.text, u"۱");
    }
    EXPECT_LE(op.b, numberY(6));
    EXPECT_EQ(op.font, PageFont::DayNumberFont);
  }
  EXPECT_EQ(g->controls,
            (std::vector<std::string>{"control yearEdit \"۱۴۰۴\"", "control jalaliMonthList select 0"}));
}

TEST(PrimaryGrid, MiladiMonthsStartUnderTheirWeekday) {
  MemoryDataFiles files;
  // January 2000: day 1 is a Saturday, leftmost in row 1 (row 0 stays empty).
  const auto january = drawGrid(files.data(), ModeMiladi, {2000, 1, 15}, {1999, 1, 1});
  ASSERT_EQ(textsAt(january->ops, numberX(0), numberY(1)).size(), 1u);
  EXPECT_EQ(textsAt(january->ops, numberX(0), numberY(1))[0].line(),
            "text 45 139 #000000 miladiFont left \"1\"");
  EXPECT_EQ(january->controls,
            (std::vector<std::string>{"control yearEdit \"2000\"", "control miladiMonthList select 0"}));
  // March 2024 begins on a Friday: day 1 alone, rightmost; 30 and 31 in row 6.
  const auto march = drawGrid(files.data(), ModeMiladi, {2024, 3, 1}, {1999, 1, 1});
  EXPECT_EQ(textsAt(march->ops, numberX(6), numberY(1))[0].text, u"1");
  EXPECT_EQ(textsAt(march->ops, numberX(0), numberY(6))[0].text, u"30");
  EXPECT_EQ(textsAt(march->ops, numberX(1), numberY(6))[0].text, u"31");
  EXPECT_EQ(textsOnly(march->ops).size(), 31u);
}

TEST(PrimaryGrid, EsfandLengthFollowsTheLeapYear) {
  MemoryDataFiles files;
  EXPECT_EQ(
      textsOnly(drawGrid(files.data(), ModeJalali, gregorianOfJalali(1402, 12, 1), {})->ops).back().text,
      u"۲۹");
  EXPECT_EQ(
      textsOnly(drawGrid(files.data(), ModeJalali, gregorianOfJalali(1403, 12, 1), {})->ops).back().text,
      u"۳۰");
}

TEST(PrimaryGrid, JalaliFridaysAndHolidaysAreRedTodayIsBoxed) {
  // Farvardin 1403 begins on Wednesday 20 March 2024: day 3 is a Friday (p 0,
  // row 1), day 13 a Monday (p 4, row 3), day 12 a Sunday (p 5, row 3).
  MemoryDataFiles files(std::nullopt, "[01]\n13=nature,1\n3=on friday,1\n12=ordinary,0\n");
  const auto g = drawGrid(files.data(), ModeJalali, {2024, 3, 25}, {2024, 3, 22});
  EXPECT_EQ(coloursAt(*g, 4, 3), (std::vector<std::string>{"۱۳ black", "۱۳ red"}));
  EXPECT_EQ(coloursAt(*g, 5, 3), (std::vector<std::string>{"۱۲ black"}));
  // Today, 3 Farvardin, a Friday: black, red, red again, then the box.
  EXPECT_EQ(coloursAt(*g, 0, 1), (std::vector<std::string>{"۳ black", "۳ red", "۳ red"}));
  ASSERT_EQ(roundRects(*g), 1u);
  const std::vector<std::string> lines = linesOf(g->ops);
  // The box for position p and row r starts at x 29 + 48 * p and y 128 + 52 * (r - 1), and is 48
  // wide and 45 high. Here p is 0 and r is 1.
  const auto box = std::find(lines.begin(), lines.end(), "roundrect 29 128 77 173 none #000000");
  ASSERT_NE(box, lines.end());
  EXPECT_EQ(*(box - 1), "text 45 139 #FF0000 dayNumberFont left \"۳\"");
}

TEST(PrimaryGrid, MiladiModeIsNeverRedAndBoxesTodayWithoutRedrawing) {
  std::string events = "[012]\n[01]\n";
  for (int d = 1; d <= 31; ++d) events += std::to_string(d) + "=h,1\n";
  MemoryDataFiles files(std::nullopt, events);
  const auto g = drawGrid(files.data(), ModeMiladi, {2024, 3, 10}, {2024, 3, 22});
  for (const RecordedOp& op : textsOnly(g->ops)) EXPECT_EQ(op.colour, TextBlack) << op.line();
  EXPECT_EQ(textsOnly(g->ops).size(), 31u);
  ASSERT_EQ(roundRects(*g), 1u);
  // 22 March 2024, a Friday: position 6 of row 4.
  const std::vector<std::string> lines = linesOf(g->ops);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "roundrect 317 284 365 329 none #000000"), lines.end());
}

TEST(PrimaryGrid, NoBoxOutsideTodaysMonth) {
  MemoryDataFiles files;
  // Today is 22 Farvardin 1403; Ordibehesht 1403 has a day 22 too.
  EXPECT_EQ(roundRects(*drawGrid(files.data(), ModeJalali, gregorianOfJalali(1403, 2, 5), {2024, 4, 10})),
            0u);
  EXPECT_EQ(roundRects(*drawGrid(files.data(), ModeJalali, gregorianOfJalali(1402, 1, 5), {2024, 4, 10})),
            0u);
  EXPECT_EQ(roundRects(*drawGrid(files.data(), ModeMiladi, {2024, 5, 1}, {2024, 4, 10})), 0u);
  EXPECT_EQ(roundRects(*drawGrid(files.data(), ModeJalali, gregorianOfJalali(1403, 1, 5), {2024, 4, 10})),
            1u);
}

// Gives no month lengths and has no [1445] section, so a test can append one. Without it Muharram
// has 30 days.
const std::string Calendar1445 =
    "[value]\nminJulianday=2460145\nmaxJulianday=2460500\nminYear=1445\nmaxYear=1446\n"
    "endHijri=2460500\n";

TEST(PrimaryGrid, HijriModeUsesArabicDigitsAndRedrawsTodayInBlack) {
  MemoryDataFiles files(Calendar1445, "[21]\n10=ashura,1\n");
  // 1 Muharram 1445 is Wednesday 19 July 2023: position 2 of row 1.
  const auto g = drawGrid(files.data(), ModeHijri, {2023, 7, 25}, {2023, 7, 28});
  EXPECT_EQ(g->controls,
            (std::vector<std::string>{"control yearEdit \"١٤٤٥\"", "control hijriMonthList select 0"}));
  EXPECT_EQ(textsAt(g->ops, numberX(2), numberY(1))[0].text, u"١");
  // 28 July 2023 is 10 Muharram, a Friday: black twice, then boxed; never red.
  EXPECT_EQ(coloursAt(*g, 0, 2), (std::vector<std::string>{"١٠ black", "١٠ black"}));
  for (const RecordedOp& op : textsOnly(g->ops)) EXPECT_EQ(op.colour, TextBlack);
  EXPECT_EQ(roundRects(*g), 1u);
  EXPECT_EQ(textsOnly(g->ops).size(), 31u);  // 30 days and today's second draw
}

TEST(PrimaryGrid, HijriMonthLengthsFromTheFileNeverOverrunTheGrid) {
  // Muharram 1445 begins on a Wednesday (index 4): six rows hold 38 of its
  // days. A Muharram of 0 days holds no date: 19 July is then 1 Safar.
  for (const auto& [length, drawn] : {std::pair{0, 29u}, std::pair{45, 38u}, std::pair{400, 38u}}) {
    const std::string calendar = Calendar1445 + "[1445]\n1=" + std::to_string(length) + "\n";
    MemoryDataFiles files(calendar, "[21]\n1=a,1\n");
    testToday = {2000, 1, 1};
    RecordedPage page;
    drawPrimaryGrid(page.context(files.data()), ModeHijri, 2023, 7, 19, SeedRowStep);
    EXPECT_EQ(textsOnly(page.surface(0)).size(), drawn) << length;
  }
}

// A chosen day adds one filled box behind its number and nothing else: the
// page without a choice is the page as it always was.
TEST(PrimaryGrid, AChosenDayAddsOneBoxBehindItsNumberInEveryMode) {
  MemoryDataFiles files;
  const CalendarDate view{2025, 3, 21};
  for (const CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    RecordedPage plain;
    testToday = {2000, 1, 1};
    drawPrimaryGrid(plain.context(files.data()), mode, view.year, view.month, view.day, SeedRowStep);
    const std::vector<RecordedOp> before = plain.surface(0);
    RecordedPage chosen;
    PageContext context = chosen.context(files.data());
    context.selectedDay = gregorianToJd(view);
    drawPrimaryGrid(context, mode, view.year, view.month, view.day, SeedRowStep);
    const std::vector<RecordedOp> after = chosen.surface(0);
    ASSERT_EQ(after.size(), before.size() + 1) << mode;
    size_t box = 0;
    while (box < before.size() && after[box].line() == before[box].line()) ++box;
    ASSERT_LT(box + 1, after.size());
    EXPECT_EQ(after[box].kind, RecordedOp::RoundRect);
    EXPECT_TRUE(after[box].filled);
    EXPECT_EQ(after[box].colour, SelectedDayColour);
    for (size_t i = box; i < before.size(); ++i)
      EXPECT_EQ(after[i + 1].line(), before[i].line()) << mode << " " << i;
    // The box holds the point the day is found at, and its number follows it.
    const RecordedOp& number = after[box + 1];
    EXPECT_EQ(number.kind, RecordedOp::Text);
    EXPECT_EQ(dayAtPoint(context, mode, view, number.a, number.b, SeedRowStep), gregorianToJd(view)) << mode;
  }
}

// Every day's number lies in the cell that finds it; a point off the grid finds none.
TEST(PrimaryGrid, EveryDayIsFoundAtItsNumber) {
  MemoryDataFiles files;
  RecordedPage page;
  const PageContext context = page.context(files.data());
  for (const CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    for (const CalendarDate view :
         {CalendarDate{2025, 3, 21}, CalendarDate{2026, 8, 1}, CalendarDate{2027, 2, 14}}) {
      const JulianDay first =
          gregorianToJd(view) - primaryDate(files.data().hijri, mode, gregorianToJd(view)).day + 1;
      int32_t found = 0;
      for (JulianDay day = first; primaryDate(files.data().hijri, mode, day).month ==
                                  primaryDate(files.data().hijri, mode, first).month;
           ++day) {
        const CalendarDate d = jdToGregorian(day);
        bool seen = false;
        for (int32_t y = 0; y < 509 && !seen; y += 4) {
          for (int32_t x = 0; x < 393 && !seen; x += 4)
            seen = dayAtPoint(context, mode, d, x, y, SeedRowStep) == day;
        }
        found += seen;
      }
      EXPECT_EQ(found, primaryMonth(files.data().hijri, mode, view).length) << mode;
      EXPECT_EQ(dayAtPoint(context, mode, view, 2, 2, SeedRowStep), 0);
      EXPECT_EQ(dayAtPoint(context, mode, view, 200, 500, SeedRowStep), 0);
    }
  }
}

}  // namespace
