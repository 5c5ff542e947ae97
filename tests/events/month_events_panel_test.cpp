#include <gtest/gtest.h>

#include <string>

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "export/holiday_calendar.h"
#include "events/month_events_panel.h"

#include "calendar/hijri_prediction.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "tests/support/memory_data_files.h"
#include "tests/support/shipped_file.h"

namespace {

// Hijri dates from 1 Muharram 1445 = 28 Tir 1402 = 19 July 2023 (J 2460145).
std::string calendarFrom1445(int32_t maxJulianday = 2460500) {
  // Only maxJulianday varies, so a test can shorten the range while the other values stay put. The
  // text ends with a newline inside [value], which lets a caller append another key to that
  // section.
  return "[value]\nminJulianday=2460145\nmaxJulianday=" + std::to_string(maxJulianday) +
         "\nminYear=1445\nmaxYear=1446\nendHijri=2460500\n";
}

CalendarDate gregorianOfJalali(int32_t y, int32_t m, int32_t d) { return jdToGregorian(jalaliToJd(y, m, d)); }

// The panel as the page draws it: its rows planned on a surface of their own
// (the page plans on its first surface), then drawn.
void drawPanel(const RecordedPage& page, const PageContext& context, CalendarMode mode, CalendarDate view) {
  const PanelList list = collectMonthHolidays(context.data, mode, view);
  PageRecorder planning;
  planning.metrics = page.recorder.metrics;
  const std::unique_ptr<DrawingSurface> surface = planning.obtain();
  const PanelRows rows = planMonthEventRows(*surface, context, mode, view, list);
  drawMonthEventsPanel(context, mode, view, list, rows);
}

// One drawn line of the list. It keeps y but not x, because panelRows checks only the distance
// between the two columns.
struct Row {
  int32_t y;
  std::string day;
  std::string text;
};

// The panel's rows: day number (left aligned at x + 17) and text (right aligned at x).
std::vector<Row> panelRows(const CalendarData& data, CalendarMode mode, CalendarDate view,
                           TextMetrics metrics = {7, 16, 3, 0}) {
  RecordedPage page;
  page.recorder.metrics = metrics;
  const PageContext context = page.context(data);
  drawPanel(page, context, mode, view);
  EXPECT_EQ(page.surfaceCount(), 1u);
  const std::vector<RecordedOp> texts = textsOnly(page.surface(0));
  EXPECT_EQ(texts.size() % 2, 0u);
  std::vector<Row> rows;
  for (size_t i = 0; i + 1 < texts.size(); i += 2) {
    const RecordedOp& day = texts[i];
    const RecordedOp& text = texts[i + 1];
    EXPECT_EQ(day.align, TextAlign::Left);
    EXPECT_EQ(text.align, TextAlign::Right);
    EXPECT_EQ(day.b, text.b);
    EXPECT_EQ(day.a, text.a + 17);
    EXPECT_EQ(day.font, PageFont::EventsFont);
    EXPECT_EQ(day.colour, TextBlack);
    rows.push_back({text.b, utf8(day.text), utf8(text.text)});
  }
  return rows;
}

TEST(MonthEventsPanel, ListsTheFirstSevenHolidaysOfTheMonthAtTheirRows) {
  std::string events = "[01]\n";
  for (int d = 1; d <= 10; ++d) events += std::to_string(d) + "=h" + std::to_string(d) + ",1\n";
  MemoryDataFiles files(std::nullopt, events);
  RecordedPage page;
  const PageContext context = page.context(files.data());
  const CalendarDate view = gregorianOfJalali(1403, 1, 15);
  drawPanel(page, context, ModeJalali, view);
  const std::vector<std::string> lines = linesOf(page.surface(0));
  ASSERT_EQ(lines.size(), 14u);
  // x = trunc(393 * 0.7692307692307692 + 3.5 * 7 + 7) = 333; rows 12 apart.
  // At 509 - 80 the seventh row would reach under the page, where the link
  // is: the rows stand 8 higher, the last one ending at the page's edge.
  EXPECT_EQ(lines[0], "text 350 421 #000000 eventsFont left \"1\"");
  EXPECT_EQ(lines[1], "text 333 421 #000000 eventsFont right \"h1\"");
  EXPECT_EQ(lines[12], "text 350 493 #000000 eventsFont left \"7\"");
  EXPECT_EQ(lines[13], "text 333 493 #000000 eventsFont right \"h7\"");
}

TEST(MonthEventsPanel, SixRowsKeepTheirPlaces) {
  std::string events = "[01]\n";
  for (int d = 1; d <= 6; ++d) events += std::to_string(d) + "=h" + std::to_string(d) + ",1\n";
  MemoryDataFiles files(std::nullopt, events);
  const std::vector<Row> rows = panelRows(files.data(), ModeJalali, gregorianOfJalali(1403, 1, 15));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].y, 429);
  EXPECT_EQ(rows[5].y, 489);
}

TEST(MonthEventsPanel, RowsFollowTheDefaultFontsMetrics) {
  MemoryDataFiles files(std::nullopt, "[01]\n1=a,1\n2=b,1\n");
  // lineH = height + external leading = 18; x = trunc(302.3 + 28 + 7) = 337.
  const std::vector<Row> rows =
      panelRows(files.data(), ModeJalali, gregorianOfJalali(1403, 1, 1), {8, 16, 3, 2});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].y, 509 + 14 - 80);
  RecordedPage page;
  page.recorder.metrics = {8, 16, 3, 2};
  const PageContext context = page.context(files.data());
  const CalendarDate view = gregorianOfJalali(1403, 1, 1);
  drawPanel(page, context, ModeJalali, view);
  EXPECT_EQ(page.surface(0)[1].a, 337);
}

TEST(MonthEventsPanel, EsfandIsScannedToItsLastDay) {
  // Both days are in the file for either year. Esfand has 30 days in 1403 and 29 in 1402, so only
  // the month's length can keep "thirty" off the second list.
  MemoryDataFiles files(std::nullopt, "[012]\n29=twenty-nine,1\n30=thirty,1\n");
  const std::vector<Row> leap = panelRows(files.data(), ModeJalali, gregorianOfJalali(1403, 12, 1));
  ASSERT_EQ(leap.size(), 2u);
  EXPECT_EQ(leap[1].day, "30");
  const std::vector<Row> common = panelRows(files.data(), ModeJalali, gregorianOfJalali(1402, 12, 1));
  ASSERT_EQ(common.size(), 1u);
  EXPECT_EQ(common[0].day, "29");
}

// With the shipped files, 30 Esfand of a leap year is a holiday under the
// grid and in the holidays' iCalendar file, and a common year has none.
TEST(MonthEventsPanel, ShippedLeapEsfandListsItsThirtiethDay) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  const struct {
    int32_t year;
    std::vector<std::string> days;
  } cases[] = {{1403, {"29", "30"}}, {1408, {"29", "30"}}, {1404, {"29"}}, {1407, {"29"}}};
  for (const auto& c : cases) {
    std::vector<std::string> esfandEnd;
    for (const Row& row : panelRows(files.data(), ModeJalali, gregorianOfJalali(c.year, 12, 1))) {
      if (row.day == "29" || row.day == "30") esfandEnd.push_back(row.day);
    }
    EXPECT_EQ(esfandEnd, c.days) << c.year;
    const std::string lastDay = toUtf8(gregorianDateText(jdToGregorian(jalaliToJd(c.year + 1, 1, 1) - 1)));
    const std::string ics = icalendarText(c.year, yearEvents(files.data(), c.year, {}));
    const std::string dtstart =
        "DTSTART;VALUE=DATE:" + lastDay.substr(0, 4) + lastDay.substr(5, 2) + lastDay.substr(8, 2);
    EXPECT_NE(ics.find(dtstart), std::string::npos) << c.year << " " << dtstart;
  }
}

TEST(MonthEventsPanel, MiladiModeScansExactlyTheDaysOfTheGregorianMonth) {
  // 9, 10 and 11 Esfand: 28 Feb, 1 and 2 March 2007; 8, 9 and 10 Esfand 1386
  // are 27, 28 and 29 February 2008, 11 Esfand 1386 is 1 March 2008.
  ASSERT_EQ(jdToJalali(gregorianToJd(2008, 2, 29)), (CalendarDate{1386, 12, 10}));
  ASSERT_EQ(jdToJalali(gregorianToJd(2007, 2, 28)), (CalendarDate{1385, 12, 9}));
  MemoryDataFiles files(std::nullopt, "[012]\n9=nine,1\n10=ten,1\n11=eleven,1\n[010]\n11=dey,1\n");
  const std::vector<Row> leap = panelRows(files.data(), ModeMiladi, {2008, 2, 10});
  ASSERT_EQ(leap.size(), 2u);
  EXPECT_EQ(leap[0].text, "nine");
  EXPECT_EQ(leap[1].text, "ten");
  const std::vector<Row> common = panelRows(files.data(), ModeMiladi, {2007, 2, 10});
  ASSERT_EQ(common.size(), 1u);
  EXPECT_EQ(common[0].text, "nine");
  // January 2000 runs from 11 Dey 1378 (1 January) to 11 Bahman.
  const std::vector<Row> january = panelRows(files.data(), ModeMiladi, {2000, 1, 20});
  // 11 Dey is the first day of this January, so the row would be lost if the scan began at day 2
  // or at the shown day, the 20th.
  ASSERT_EQ(january.size(), 1u);
  EXPECT_EQ(january[0].text, "dey");
}

TEST(MonthEventsPanel, HijriModeScansTheDaysOfTheHijriMonthOnly) {
  const std::string calendar = calendarFrom1445();
  // Safar has the same text under [22a] and [22b], so the test doesn't depend on which of the two
  // sections is looked up. Neither may appear on a Muharram page.
  MemoryDataFiles files(calendar, "[21]\n1=muharram,1\n[22a]\n1=safar,1\n[22b]\n1=safar,1\n");
  const CalendarDate view = jdToGregorian(hijriToJd(files.hijri(), 1445, 1, 10));
  const std::vector<Row> rows = panelRows(files.data(), ModeHijri, view);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].day, "28");  // 1 Muharram 1445 is 28 Tir 1402
  EXPECT_EQ(rows[0].text, "muharram");
}

TEST(MonthEventsPanel, TheFlagsChooseTheRowsText) {
  // 28, 29 and 30 Tir 1402 are 1, 2 and 3 Muharram 1445.
  const std::string calendar = calendarFrom1445();
  MemoryDataFiles files(calendar,
                        "[04]\n27=persian only,1\n28=persian,1\n29=ordinary,0\n30=persian,1\n"
                        "[21]\n1=both,1\n2=hijri only,1\n3=flag two,2\n");
  // Day by day: 27 Tir has only a Persian holiday; 28 Tir has one in each calendar; 29 Tir has
  // Persian flag 0 and is listed through its Hijri flag 1.
  const std::vector<Row> rows = panelRows(files.data(), ModeJalali, gregorianOfJalali(1402, 4, 29));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].text, "persian only");
  EXPECT_EQ(rows[0].y, 429);
  EXPECT_EQ(rows[1].text, "both");  // a holiday in both calendars shows the Hijri text
  EXPECT_EQ(rows[2].text, "hijri only");
  EXPECT_EQ(rows[2].y, 453);
  // 30 Tir (Persian flag 1, Hijri flag 2) was collected but its row stays empty.
}

TEST(MonthEventsPanel, HijriRowsNeedTheShownDateInsideTheHijriRange) {
  const std::string calendar = calendarFrom1445(2460146);  // range ends on 29 Tir 1402
  MemoryDataFiles files(calendar, "[04]\n31=last,1\n[21]\n1=first,1\n3=third,1\n");
  // Shown date 29 Tir, inside: the Hijri holidays of 28 and 30 Tir show,
  // though 30 Tir itself lies past the range.
  const std::vector<Row> inside = panelRows(files.data(), ModeJalali, gregorianOfJalali(1402, 4, 29));
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(inside[1].text, "third");
  // Shown date 30 Tir, outside: both are collected, their rows stay empty.
  const std::vector<Row> outside = panelRows(files.data(), ModeJalali, gregorianOfJalali(1402, 4, 30));
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0].text, "last");
  // "last" is third in the collected list and keeps that place, at 453. The two empty rows above
  // it still use up their positions instead of closing the gap.
  EXPECT_EQ(outside[0].y, 509 + 2 * 12 - 80);
}

// From the first predicted month on: a lunar holiday's row carries the mark,
// and a Hijri page of such a month ends its list with one quiet grey line;
// the months before, and the other modes, draw as before.
TEST(MonthEventsPanel, APredictedMonthIsMarkedOnItsRowsAndOnItsHijriPage) {
  const JulianDay safar = 2460145 + 30;  // 1 Safar 1445: Muharram has 30 days here
  const std::string calendar = calendarFrom1445() + "predictedFromJulianday=" + std::to_string(safar) + "\n";
  MemoryDataFiles files(calendar, "[21]\n1=muharram,1\n[22a]\n1=safar,1\n[22b]\n1=safar,1\n");
  ASSERT_EQ(hijriToJd(files.hijri(), 1445, 2, 1), safar);
  const std::string mark = " (" + utf8(std::u16string(PredictedHijriMark)) + ")";
  const struct {
    CalendarMode mode;
    JulianDay shown;
    std::string text;
    bool quietLine;
  } cases[] = {
      {ModeHijri, hijriToJd(files.hijri(), 1445, 1, 10), "muharram", false},
      {ModeHijri, hijriToJd(files.hijri(), 1445, 2, 10), "safar" + mark, true},
      {ModeJalali, hijriToJd(files.hijri(), 1445, 2, 1), "safar" + mark, false},
  };
  for (const auto& c : cases) {
    RecordedPage page;
    page.recorder.metrics = {7, 16, 3, 0};
    const PageContext context = page.context(files.data());
    const CalendarDate view = jdToGregorian(c.shown);
    drawPanel(page, context, c.mode, view);
    const std::vector<RecordedOp> texts = textsOnly(page.surface(0));
    ASSERT_EQ(texts.size(), c.quietLine ? 3u : 2u) << c.text;
    EXPECT_EQ(utf8(texts[1].text), c.text);
    if (c.quietLine) {
      EXPECT_EQ(texts[2].b, texts[1].b + 12);  // the next row
      EXPECT_NE(texts[2].colour, TextBlack);
      EXPECT_NE(utf8(texts[2].text).find(utf8(std::u16string(PredictedHijriMark))), std::string::npos);
    }
  }
}

TEST(MonthEventsPanel, NoFileOrNoHolidayDrawsNothing) {
  MemoryDataFiles files(std::nullopt, std::nullopt);
  for (const CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    // Drawing nothing means no text: panelRows still expects the page to obtain its one surface.
    EXPECT_TRUE(panelRows(files.data(), mode, {2024, 3, 20}).empty());
  }
}

}  // namespace
