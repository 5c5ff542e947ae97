/*
 * Checks the two small calendar lines that accompany the main one: their header of years and month
 * names, and the number in each day's cell. drawSecondary records one line, split parts the header
 * from the numbers by height, and uniqueCells drops repeated draws before cells are counted. The
 * role chooses the line and the mode decides which calendar it shows; the Hijri line also depends
 * on the limits in the calendar data. The view is given as a Gregorian date in every mode and
 * selects the month that contains it.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "page/month_page.h"
#include "page/secondary_calendars.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "tests/support/memory_data_files.h"

namespace {

std::vector<RecordedOp> drawSecondary(const CalendarData& data, CalendarMode mode, SecondaryRole role,
                                      CalendarDate view, TextMetrics metrics = RecordingMetrics) {
  RecordedPage page;
  page.recorder.metrics = metrics;
  drawSecondaryCalendar(page.context(data), mode, role, view.year, view.month, view.day, SeedRowStep);
  // No surface obtained means that the line was skipped altogether; the tests read the empty
  // result as "not drawn".
  if (page.surfaceCount() == 0) return {};
  EXPECT_EQ(page.surfaceCount(), 1u);
  return page.surface(0);
}

CalendarDate gregorianOfJalali(int32_t y, int32_t m, int32_t d) { return jdToGregorian(jalaliToJd(y, m, d)); }

// The header texts (the ops before the first secondaryFont number) and the
// numbers, one entry per cell: drawn text and whether it is the role's colour.
struct Drawn {
  // With one year the entries are year, first month, arrow, second month. A second year adds a
  // slash and a year, which moves the names two places on.
  std::vector<std::string> header;
  std::vector<std::string> numbers;  // "20 role" / "1 black"
  // Runs parallel to numbers: the same index is the same draw.
  std::vector<RecordedOp> numberOps;
};

Drawn split(const std::vector<RecordedOp>& ops, int32_t headerTop) {
  Drawn d;
  for (const RecordedOp& op : ops) {
    if (op.kind != RecordedOp::Text) continue;
    // A limit of 70 serves both lines, since the headers lie at 70 or higher up the page (56, 54)
    // and the numbers begin at 154.
    if (op.b <= headerTop) {
      d.header.push_back(op.line());
      continue;
    }
    d.numberOps.push_back(op);
    // Any colour but black counts as the role's, so a test that needs the exact shade compares the
    // whole recorded line.
    d.numbers.push_back(utf8(op.text) + (op.colour == TextBlack ? " black" : " role"));
  }
  return d;
}

// Both ends are included: run(20, 31, "role") gives 12 entries.
std::vector<std::string> run(int32_t first, int32_t last, const char* colour) {
  std::vector<std::string> out;
  for (int32_t i = first; i <= last; ++i) out.push_back(std::to_string(i) + " " + colour);
  return out;
}

std::vector<std::string> uniqueCells(const Drawn& d) {
  // Numbers drawn twice at one place count once.
  std::vector<std::string> out;
  for (size_t i = 0; i < d.numberOps.size(); ++i) {
    // Only neighbouring draws are compared, so a repeat is recognised only when it directly
    // follows the first draw of its cell.
    if (i > 0 && d.numberOps[i].a == d.numberOps[i - 1].a && d.numberOps[i].b == d.numberOps[i - 1].b) {
      continue;
    }
    out.push_back(d.numbers[i]);
  }
  return out;
}

TEST(SecondaryCalendar, Farvardin1403GregorianLine) {
  MemoryDataFiles files;
  const Drawn d = split(
      drawSecondary(files.data(), ModeJalali, SecondaryRole::FirstSecondary, gregorianOfJalali(1403, 1, 10)),
      70);
  const std::vector<std::string> header = {
      "text 85 70 #000000 secondaryFont left \"2024\"", "text 272 70 #0D149E eventsFont left \"مارس\"",
      "text 258 70 #000000 eventsFont left \"←\"", "text 222 70 #000000 eventsFont left \"آوریل\""};
  EXPECT_EQ(d.header, header);
  // Farvardin 1403 runs from 20 March to 19 April 2024: 12 days of March in the role's colour,
  // then 19 of April in black, 31 in all.
  std::vector<std::string> expected = run(20, 31, "role");
  for (const std::string& s : run(1, 19, "black")) expected.push_back(s);
  EXPECT_EQ(uniqueCells(d), expected);
  // Day 1 of Farvardin 1403 is a Wednesday: p 2, row 1, at (xm - 1 + 96, ys - 1).
  EXPECT_EQ(d.numberOps[0].line(), "text 135 154 #0D149E secondaryFont left \"20\"");
}

// Dey 1402 starts in December 2023 and ends in January 2024. Recorded characters are 7 wide, so
// the four digits from 85 put the slash at 113 and the second year at 120.
TEST(SecondaryCalendar, DeyNamesTwoGregorianYears) {
  MemoryDataFiles files;
  const Drawn d = split(
      drawSecondary(files.data(), ModeJalali, SecondaryRole::FirstSecondary, gregorianOfJalali(1402, 10, 1)),
      70);
  const std::vector<std::string> header = {
      "text 85 70 #000000 secondaryFont left \"2023\"",  "text 113 70 #000000 secondaryFont left \"/\"",
      "text 120 70 #000000 secondaryFont left \"2024\"", "text 258 70 #0D149E eventsFont left \"دسامبر\"",
      "text 244 70 #000000 eventsFont left \"←\"",       "text 201 70 #000000 eventsFont left \"ژانویه\""};
  EXPECT_EQ(d.header, header);
}

TEST(SecondaryCalendar, MiladiMarch2024PersianLine) {
  MemoryDataFiles files;
  const Drawn d =
      split(drawSecondary(files.data(), ModeMiladi, SecondaryRole::FirstSecondary, {2024, 3, 5}), 70);
  const std::vector<std::string> header = {
      "text 85 70 #000000 secondaryFont left \"۱۴۰۲\"",  "text 113 70 #000000 secondaryFont left \"/\"",
      "text 120 70 #000000 secondaryFont left \"۱۴۰۳\"", "text 265 70 #0D149E eventsFont left \"اسفند\"",
      "text 251 70 #000000 eventsFont left \"←\"",       "text 201 70 #000000 eventsFont left \"فروردین\""};
  EXPECT_EQ(d.header, header);
  // No number is drawn twice in this mode, so index i is day i + 1 of March. The first is 11
  // Esfand, and Esfand 1402 has 29 days, so its last is index 18 and 1 Farvardin is index 19.
  ASSERT_EQ(d.numbers.size(), 31u);
  EXPECT_EQ(d.numbers[0], "۱۱ role");
  EXPECT_EQ(d.numbers[18], "۲۹ role");
  EXPECT_EQ(d.numbers[19], "۱ black");
  EXPECT_EQ(d.numbers[30], "۱۲ black");
  // 1 March 2024, a Friday, stands rightmost: (xm + 6 * cw, ys).
  EXPECT_EQ(d.numberOps[0].line(), "text 328 155 #0D149E secondaryFont left \"۱۱\"");
}

TEST(SecondaryCalendar, OnlyJalaliModeDrawsTheFridayColumnTwice) {
  // The limits enclose all three views; otherwise the Hijri line would be skipped and its cells
  // would count as 0.
  const std::string calendar =
      "[value]\nminJulianday=2460145\nmaxJulianday=2460900\nminYear=1445\nmaxYear=1447\n"
      "endHijri=2460900\n";
  MemoryDataFiles files(calendar);
  struct Case {
    CalendarMode mode;
    CalendarDate view;
    size_t cells;
    size_t fridays;
  } cases[] = {
      {ModeJalali, gregorianOfJalali(1403, 1, 1), 31, 5},  // Fridays: 3, 10, 17, 24, 31
      {ModeMiladi, {2024, 3, 1}, 31, 0},
      {ModeHijri, {2024, 3, 20}, 30, 0},
  };
  for (const Case& c : cases) {
    for (const SecondaryRole role : {SecondaryRole::FirstSecondary, SecondaryRole::SecondSecondary}) {
      const Drawn d = split(drawSecondary(files.data(), c.mode, role, c.view), 70);
      // For Farvardin 1403 this is 31 + 5 = 36 draws, which uniqueCells brings back to 31.
      EXPECT_EQ(d.numbers.size(), c.cells + c.fridays) << c.mode;
      EXPECT_EQ(uniqueCells(d).size(), c.cells) << c.mode;
    }
  }
}

TEST(SecondaryCalendar, HijriLineAboveTheFirstAndOnlyWithinTheLimits) {
  const std::string calendar =
      "[value]\nminJulianday=2460145\nmaxJulianday=2460400\nminYear=1445\nmaxYear=1446\n"
      "endHijri=2460400\n";
  // The upper limit falls inside the month: Farvardin 1403 runs on to J 2460420, past 2460400, and
  // still gets its Hijri line.
  MemoryDataFiles files(calendar);
  // 20 March 2024 is J 2460390: inside. Top = (509 / 52) * 10 - th - 15, th = 16 + 3.
  const std::vector<RecordedOp> inside =
      drawSecondary(files.data(), ModeJalali, SecondaryRole::SecondSecondary, {2024, 3, 20});
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(inside[0].line(), "text 85 56 #000000 secondaryFont left \"١٤٤٥\"");
  // Only one year is named, so entry 3 is the second month.
  EXPECT_EQ(inside[3].line(), "text 223 56 #49030B eventsFont left \"شوال\"");
  const std::vector<RecordedOp> taller =
      drawSecondary(files.data(), ModeJalali, SecondaryRole::SecondSecondary, {2024, 3, 20}, {7, 17, 4, 0});
  // 509 / 52 is 9 in integers, so the usual top is 90 - 19 - 15 = 56. Here th is 17 + 4 = 21,
  // which moves the line up to 54.
  EXPECT_EQ(taller[0].b, 54);
  // Farvardin 1403 begins on 20 March; Ordibehesht 1403 (20 April) lies past
  // maxJulianday: no line, no numbers, also in Miladi Mode.
  EXPECT_TRUE(drawSecondary(files.data(), ModeJalali, SecondaryRole::SecondSecondary, {2024, 4, 25}).empty());
  EXPECT_TRUE(drawSecondary(files.data(), ModeMiladi, SecondaryRole::SecondSecondary, {2024, 5, 1}).empty());
  // The same view keeps its Gregorian line, because the limits concern only the Hijri one.
  EXPECT_FALSE(drawSecondary(files.data(), ModeJalali, SecondaryRole::FirstSecondary, {2024, 4, 25}).empty());
  // Before minJulianday too.
  EXPECT_TRUE(drawSecondary(files.data(), ModeMiladi, SecondaryRole::SecondSecondary, {2023, 6, 1}).empty());
}

TEST(SecondaryCalendar, WithoutCalendarFileThereIsNoHijriLine) {
  MemoryDataFiles files;
  EXPECT_TRUE(drawSecondary(files.data(), ModeJalali, SecondaryRole::SecondSecondary, {2024, 3, 20}).empty());
  EXPECT_TRUE(drawSecondary(files.data(), ModeMiladi, SecondaryRole::SecondSecondary, {2024, 3, 20}).empty());
  // Hijri Mode's Persian line is always drawn, measured with secondaryFont.
  const Drawn d =
      split(drawSecondary(files.data(), ModeHijri, SecondaryRole::SecondSecondary, {2024, 3, 20}), 70);
  EXPECT_EQ(d.numbers.size(), 30u);
  ASSERT_FALSE(d.header.empty());
  // Compares the place alone and leaves the colour, font and text open.
  EXPECT_EQ(d.header[0].substr(0, 12), "text 85 56 #");
}

TEST(SecondaryCalendar, HijriLineOfJalaliModePlacesTheSlashByTheSecondYear) {
  MemoryDataFiles files;
  files.setLimits({0, 3000000, 0, 0, 0});  // arithmetic Hijri dates, always in range
  // A Persian month beginning in Dhu al-Hijjah 999: "٩٩٩", then "/" after the
  // four characters of "١٠٠٠".
  JulianDay dayOne = hijriToJd(files.hijri(), 999, 12, 1);
  while (jdToJalali(dayOne).day != 1) ++dayOne;
  ASSERT_EQ(jdToHijri(files.hijri(), dayOne).month, 12);
  const std::vector<RecordedOp> ops =
      drawSecondary(files.data(), ModeJalali, SecondaryRole::SecondSecondary, jdToGregorian(dayOne));
  EXPECT_EQ(ops[0].line(), "text 85 56 #000000 secondaryFont left \"٩٩٩\"");
  // 85 + 4 * 7 = 113; the three digits of the first year alone would have given 106.
  EXPECT_EQ(ops[1].line(), "text 113 56 #000000 secondaryFont left \"/\"");
  EXPECT_EQ(ops[2].line(), "text 120 56 #000000 secondaryFont left \"١٠٠٠\"");
}

TEST(SecondaryCalendar, AMonthTouchingThreeSecondaryMonthsRestartsAtEachMonthEnd) {
  MemoryDataFiles files;
  // A Hijri month of 30 days beginning on 31 January of a common year ends
  // on 1 March: Gregorian 31, then 1 to 28, then 1.
  JulianDay found = 0;
  // Searches for a fitting year instead of naming one. 0 can stand for "none yet" because day
  // numbers in these years are in the millions.
  for (int32_t y = 1900; y < 2300 && found == 0; ++y) {
    const JulianDay j = gregorianToJd(y, 1, 31);
    const CalendarDate h = jdToHijri(files.hijri(), j);
    if (!isGregorianLeap(y) && h.day == 1 && hijriMonthTable(files.hijri(), h.year)[h.month] == 30) {
      found = j;
    }
  }
  ASSERT_NE(found, 0);
  const Drawn d = split(
      drawSecondary(files.data(), ModeHijri, SecondaryRole::FirstSecondary, jdToGregorian(found + 3)), 70);
  std::vector<std::string> expected = {"31 role"};
  for (const std::string& s : run(1, 28, "black")) expected.push_back(s);
  // The third month restarts at 1 and stays black; only the first month has the role's colour.
  expected.push_back("1 black");
  EXPECT_EQ(d.numbers, expected);
  // The header still names the first two months.
  EXPECT_EQ(d.header[1], "text 258 70 #0D149E eventsFont left \"ژانویه\"");
  EXPECT_EQ(d.header[3], "text 208 70 #000000 eventsFont left \"فوریه\"");
}

}  // namespace
