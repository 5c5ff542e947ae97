#include <gtest/gtest.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "tests/events/events_dialog_lines.h"
#include "tests/support/memory_data_files.h"
#include "tests/support/shipped_file.h"

namespace {

// Day number 2460145 is 28 Tir 1402, so the tests with this text can count on Hijri dates in the
// last days of Tir: 28 Tir is 1 Muharram and 30 Tir is 3 Muharram.
const std::string Calendar1445 =
    "[value]\nminJulianday=2460145\nmaxJulianday=2460500\nminYear=1445\nmaxYear=1446\n"
    "endHijri=2460500\n";

TEST(EventsDialog, AMonthWithoutOccasionsPaintsNothing) {
  // The only occasion is in month 5 while month 4 is painted, so no row may appear, not even a
  // bare day number.
  MemoryDataFiles files(Calendar1445, "[05]\n1=elsewhere,0\n");
  EXPECT_TRUE(dialogLines(files.data(), {1402, 4, 1}).empty());
}

TEST(EventsDialog, RowsFollowEachOtherFromTheFirstLine) {
  // 28 Tir 1402 is 1 Muharram 1445.
  MemoryDataFiles files(Calendar1445,
                        "[04]\n3=abcdefghij,0\n20=holiday,1\n[21]\n1=muharram,0\n3=ashura eve,1\n");
  const std::vector<std::string> lines = dialogLines(files.data(), {1402, 4, 10});
  const std::vector<std::string> expected = {
      // Day 3: the Persian value has 12 characters, so the empty Hijri text
      // ends 84 pixels left of the Persian one.
      "text 502 16 #000000 eventsFont left \"3\"",
      "text 490 16 #000000 eventsFont right \"abcdefghij\"",
      "text 406 16 #000000 eventsFont right \"\"",
      "text 502 32 #FF0000 eventsFont left \"20\"",
      "text 490 32 #FF0000 eventsFont right \"holiday\"",
      "text 427 32 #000000 eventsFont right \"\"",
      // Only a Hijri occasion: its text ends where the Persian one would.
      "text 502 48 #000000 eventsFont left \"28\"",
      "text 490 48 #000000 eventsFont right \"\"",
      "text 490 48 #000000 eventsFont right \"muharram\"",
      // A Hijri holiday: the day and its text red.
      "text 502 64 #FF0000 eventsFont left \"30\"",
      "text 490 64 #000000 eventsFont right \"\"",
      "text 490 64 #FF0000 eventsFont right \"ashura eve\"",
  };
  EXPECT_EQ(lines, expected);
}

// A day that pairs a holiday with an ordinary occasion: red only for the
// holiday's text, the day number red for the day.
TEST(EventsDialog, BothTextsOfOneDayEachInItsOwnColour) {
  const struct {
    const char* events;
    std::vector<std::string> lines;
  } cases[] = {
      {"[04]\n30=tir,0\n[21]\n3=hijri,1\n",
       {"text 502 16 #FF0000 eventsFont left \"30\"", "text 490 16 #000000 eventsFont right \"tir\"",
        "text 455 16 #FF0000 eventsFont right \"hijri\""}},  // 490 - 7 * 5
      {"[04]\n30=tir,1\n[21]\n3=hijri,0\n",
       {"text 502 16 #FF0000 eventsFont left \"30\"", "text 490 16 #FF0000 eventsFont right \"tir\"",
        "text 455 16 #000000 eventsFont right \"hijri\""}},
      {"[04]\n30=tir,1\n[21]\n3=hijri,1\n",
       {"text 502 16 #FF0000 eventsFont left \"30\"", "text 490 16 #FF0000 eventsFont right \"tir\"",
        "text 455 16 #FF0000 eventsFont right \"hijri\""}},
      {"[04]\n30=tir,0\n[21]\n3=hijri,0\n",
       {"text 502 16 #000000 eventsFont left \"30\"", "text 490 16 #000000 eventsFont right \"tir\"",
        "text 455 16 #000000 eventsFont right \"hijri\""}},
  };
  for (const auto& c : cases) {
    MemoryDataFiles files(Calendar1445, c.events);
    EXPECT_EQ(dialogLines(files.data(), {1402, 4, 1}), c.lines) << c.events;
  }
}

// A title wider than the list ends in "…" where it fits (the recorder
// measures 7 pixels a character, the texts end at 490: 69 characters), never
// inside a surrogate pair; the whole text stays for the tip and screen readers.
TEST(EventsDialog, ATitleTooLongForTheListEndsInAnEllipsis) {
  MemoryDataFiles files(Calendar1445, "");
  const std::u16string emoji = u"\U0001F382";
  const struct {
    std::u16string title;
    std::u16string drawn;
  } cases[] = {
      {std::u16string(69, u'x'), std::u16string(69, u'x')},
      {std::u16string(70, u'x'), std::u16string(68, u'x') + u"\u2026"},
      {std::u16string(200, u'y'), std::u16string(68, u'y') + u"\u2026"},
      // The pair would end after the 69th unit: it goes whole.
      {std::u16string(67, u'x') + emoji + u"zz", std::u16string(67, u'x') + u"\u2026"},
      // Blanks before the cut are not kept.
      {std::u16string(60, u'x') + std::u16string(20, u' ') + u"end", std::u16string(60, u'x') + u"\u2026"},
      // After a right-to-left text a mark keeps the ellipsis at its end
      // (the recorder counts it as a character too); a number first says
      // nothing of the direction.
      {u"(۱۳۶۸) " + std::u16string(80, u'ش'), u"(۱۳۶۸) " + std::u16string(60, u'ش') + u"\u2026\u200F"},
      {u"(۱۳۶۸) " + std::u16string(80, u'x'), u"(۱۳۶۸) " + std::u16string(61, u'x') + u"\u2026"},
  };
  for (const auto& c : cases) {
    const std::u16string line = u"persian | 4/5 | national | - | " + c.title;
    const OfficialCalendar official = parseOfficialCalendar(line);
    const OfficialYear year = arrangeOfficialYear(official, files.hijri(), 1402);
    const EventsDialogOfficial given{&official, &year, AllCategories};
    PageRecorder recorder;
    const auto surface = recorder.obtain();
    const CalendarDate view = jdToGregorian(jalaliToJd(1402, 4, 1));
    paintEventsDialog(*surface, files.data(), view, given, 0);
    ASSERT_EQ(recorder.lines().size(), 3u);
    EXPECT_EQ(recorder.lines()[2], "text 490 16 #000000 eventsFont right \"" + toUtf8(c.drawn) + "\"");
    EXPECT_EQ(eventsDialogRowTexts(files.data(), view, given), (std::vector<EventsDialogRow>{{5, c.title}}));
  }
}

// The whole texts of the rows, in the rows' order: both texts of events.ini's
// day, an official one, a personal one.
TEST(EventsDialog, TheRowsWholeTextsFollowTheRows) {
  MemoryDataFiles files(Calendar1445, "[04]\n28=persian,0\n30=tir only,1\n[21]\n1=muharram,0\n");
  files.setPersonal("[04]\n30=mine,0\n");
  const OfficialCalendar official = parseOfficialCalendar(u"persian | 4/28 | national | - | official\n");
  const OfficialYear year = arrangeOfficialYear(official, files.hijri(), 1402);
  const EventsDialogOfficial given{&official, &year, AllCategories};
  const CalendarDate view = jdToGregorian(jalaliToJd(1402, 4, 1));
  const std::vector<EventsDialogRow> expected = {
      {28, u"persian، muharram"}, {28, u"official"}, {30, u"tir only"}, {30, u"شخصی: mine"}};
  EXPECT_EQ(eventsDialogRowTexts(files.data(), view, given), expected);
  EXPECT_EQ(eventsDialogRows(files.data(), view, given), 4);
}

TEST(EventsDialog, PositionsFollowTheMeasuredMetrics) {
  MemoryDataFiles files(std::nullopt, "[01]\n1=x,0\n2=y,0\n");
  PageRecorder recorder;
  // Replaces the recorder's metrics before painting. Rows are now 17 pixels apart (14 + 3), and
  // the wider character, 9 instead of 7, moves both columns right by 2: 502 to 504 and 490 to 492.
  recorder.metrics = {9, 14, 2, 3};
  const auto surface = recorder.obtain();
  paintEventsDialog(*surface, files.data(), {2024, 3, 20});
  const std::vector<std::string> lines = recorder.lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "text 504 17 #000000 eventsFont left \"1\"");
  // Index 5 is the Persian text of the second row: "surface" is 0, the first row takes 1 to 3 and
  // the second 4 to 6.
  EXPECT_EQ(lines[5], "text 492 34 #000000 eventsFont right \"y\"");
}

TEST(EventsDialog, AHijriYearOfZeroOrLessShowsOnlyThePersianOccasion) {
  std::string events = "[01]\n4=persian,0\n5=persian holiday,1\n";
  for (int32_t m = 1; m <= 12; ++m) {
    events += "[2" + std::to_string(m) + (m == 2 ? "a" : "") + "]\n";
    for (int32_t d = 1; d <= 30; ++d) events += std::to_string(d) + "=hijri,1\n";
  }
  MemoryDataFiles files(std::nullopt, events);
  ASSERT_LE(jdToHijri(files.hijri(), jalaliToJd(-100, 1, 31)).year, 0);
  const std::vector<std::string> lines = dialogLines(files.data(), {-100, 1, 1});
  const std::vector<std::string> expected = {
      "text 502 16 #000000 eventsFont left \"4\"",
      "text 490 16 #000000 eventsFont right \"persian\"",
      "text 427 16 #000000 eventsFont right \"\"",
      "text 502 32 #FF0000 eventsFont left \"5\"",
      "text 490 32 #FF0000 eventsFont right \"persian holiday\"",
      "text 371 32 #000000 eventsFont right \"\"",
  };
  EXPECT_EQ(lines, expected);
}

TEST(EventsDialog, EsfandOfACommonYearListsTwentyNineDays) {
  std::string events = "[012]\n";
  // Writes more days than the month can have, so the row count comes from the length of Esfand and
  // not from the data: 29 days in 1402, 30 in the leap year 1403.
  for (int32_t d = 1; d <= 31; ++d) events += std::to_string(d) + "=e,0\n";
  MemoryDataFiles files(std::nullopt, events);
  EXPECT_EQ(dialogLines(files.data(), {1402, 12, 5}).size(), 29u * 3);
  EXPECT_EQ(dialogLines(files.data(), {1403, 12, 5}).size(), 30u * 3);
  // The thirtieth row stands at 30 * 16 = 480, and its empty Hijri text ends at 490 - 7 * 3 = 469,
  // "e,0" having three characters.
  EXPECT_EQ(dialogLines(files.data(), {1403, 12, 5}).back(), "text 469 480 #000000 eventsFont right \"\"");
}

TEST(EventsDialog, ListsThePersianMonthOfTheShownDateWhateverTheMode) {
  MemoryDataFiles files(std::nullopt, "[01]\n1=nowruz,1\n");
  // 10 April 2024 lies in Farvardin 1403; the dialog has no mode of its own.
  PageRecorder recorder;
  const auto surface = recorder.obtain();
  paintEventsDialog(*surface, files.data(), {2024, 4, 10});
  ASSERT_EQ(recorder.lines().size(), 4u);
  EXPECT_EQ(recorder.lines()[2], "text 490 16 #FF0000 eventsFont right \"nowruz\"");
}

// The dialog's rows with official occasions, from firstRow on.
struct OfficialRows {
  std::vector<std::string> lines;
  int32_t rows = 0;     // as the paint returns them
  int32_t counted = 0;  // as eventsDialogRows counts them without drawing
};
OfficialRows officialDialogLines(const CalendarData& data, CalendarDate persianDay,
                                 std::u16string_view officialText, CategorySet shown, int32_t firstRow) {
  const OfficialCalendar official = parseOfficialCalendar(officialText);
  const OfficialYear year = arrangeOfficialYear(official, data.hijri, persianDay.year);
  PageRecorder recorder;
  const auto surface = recorder.obtain();
  const CalendarDate viewDate = jdToGregorian(jalaliToJd(persianDay.year, persianDay.month, persianDay.day));
  const EventsDialogOfficial given{&official, &year, shown};
  const int32_t rows = paintEventsDialog(*surface, data, viewDate, given, firstRow);
  std::vector<std::string> lines = recorder.lines();
  lines.erase(lines.begin());
  return {lines, rows, eventsDialogRows(data, viewDate, given)};
}

// Fields are calendar, month/day, category, "same" or "-", and text. A "same" entry gets no row
// when events.ini has a text for that day in that calendar, as on 4/3, and is shown when it has
// none, as on 1/1.
constexpr std::u16string_view TirOfficial =
    u"persian | 4/3 | national | same | the same as events.ini\n"
    u"persian | 4/3 | national | - | second of day 3\n"
    u"persian | 4/5 | religious | - | only official, religious\n"
    u"persian | 4/5 | holiday | - | official holiday\n"
    u"hijri | 1/1 | international | same | hijri same, shown: events.ini has no Hijri text\n";

TEST(EventsDialog, EveryOfficialOccasionOfADayGetsItsOwnRow) {
  MemoryDataFiles files(Calendar1445, "[04]\n3=tir three,0\n28=persian on 1 muharram,0\n");
  // Six rows make 14 calls: the two rows from events.ini take three each, with the Hijri text even
  // when empty, and the four official rows take two each.
  const OfficialRows all = officialDialogLines(files.data(), {1402, 4, 1}, TirOfficial, AllCategories, 0);
  const std::vector<std::string> expected = {
      "text 502 16 #000000 eventsFont left \"3\"",
      "text 490 16 #000000 eventsFont right \"tir three\"",
      "text 413 16 #000000 eventsFont right \"\"",  // 490 - 7 * 11
      "text 502 32 #000000 eventsFont left \"3\"",
      "text 490 32 #000000 eventsFont right \"second of day 3\"",
      "text 502 48 #000000 eventsFont left \"5\"",
      "text 490 48 #000000 eventsFont right \"only official, religious\"",
      "text 502 64 #FF0000 eventsFont left \"5\"",
      "text 490 64 #FF0000 eventsFont right \"official holiday\"",
      "text 502 80 #000000 eventsFont left \"28\"",
      "text 490 80 #000000 eventsFont right \"persian on 1 muharram\"",
      "text 329 80 #000000 eventsFont right \"\"",  // 490 - 7 * 23
      "text 502 96 #000000 eventsFont left \"28\"",
      "text 490 96 #000000 eventsFont right \"hijri same, shown: events.ini has no Hijri text\"",
  };
  EXPECT_EQ(all.lines, expected);
  EXPECT_EQ(all.rows, 6);
  EXPECT_EQ(all.counted, 6);
}

TEST(EventsDialog, ScrolledRowsAndHiddenCategories) {
  MemoryDataFiles files(Calendar1445, "[04]\n3=tir three,0\n");
  struct Case {
    // With no category shown, the events.ini row and the official holiday still remain, which
    // gives the two rows of the last case.
    CategorySet shown;
    int32_t firstRow;
    int32_t rows;
    std::vector<std::string> dayNumbersAndY;  // of the rows drawn
  } cases[] = {
      {AllCategories, 0, 5, {"3@16", "3@32", "5@48", "5@64", "28@80"}},
      // Scrolled by two rows: the third row is on the first line.
      {AllCategories, 2, 5, {"5@16", "5@32", "28@48"}},
      {AllCategories, 5, 5, {}},
      // Without religious and international occasions; the holiday stays.
      {categoryBit(OccasionCategory::National), 0, 3, {"3@16", "3@32", "5@48"}},
      {0, 0, 2, {"3@16", "5@32"}},
  };
  for (const Case& c : cases) {
    const OfficialRows r = officialDialogLines(files.data(), {1402, 4, 1}, TirOfficial, c.shown, c.firstRow);
    std::vector<std::string> drawn;
    for (const std::string& line : r.lines) {
      // Finds rows by their alignment word, so no occasion text used here may contain " left "
      // itself.
      if (line.find(" left ") == std::string::npos) continue;  // the day number starts a row
      std::vector<std::string> parts;
      // Splits the line at spaces: "text 502 16 #000000 eventsFont left "3"" gives seven parts,
      // with y at index 2 and the quoted day last. After the last part next is npos, which ends
      // the loop.
      for (size_t at = 0, next; at != std::string::npos; at = next == std::string::npos ? next : next + 1) {
        next = line.find(' ', at);
        parts.push_back(line.substr(at, next == std::string::npos ? next : next - at));
      }
      // Takes the quotes off the day number and joins it with y, giving "3@16".
      drawn.push_back(parts.back().substr(1, parts.back().size() - 2) + "@" + parts[2]);
    }
    EXPECT_EQ(drawn, c.dayNumbersAndY) << c.shown << " " << c.firstRow;
    EXPECT_EQ(r.rows, c.rows) << c.shown << " " << c.firstRow;
    EXPECT_EQ(r.counted, c.rows) << c.shown << " " << c.firstRow;
  }
}

// A month whose lunar dates are predicted says so once, in a grey last row
// that names the predicted months, and no row repeats the mark; a month on
// the record has no such row.
TEST(EventsDialog, APredictedMonthIsSaidOnceInTheLastRow) {
  const std::string calendar = shippedFile("calendar/calendar.ini");
  const std::string shipped = shippedFile("occasions/events.ini");
  std::string everyDay = "[28]\n";
  for (int32_t d = 1; d <= 30; ++d) everyDay += std::to_string(d) + "=s,0\n";
  everyDay += "[29]\n";
  for (int32_t d = 1; d <= 30; ++d) everyDay += std::to_string(d) + "=r,0\n";
  const std::string mark = toUtf8(PredictedHijriMark);
  const struct {
    std::string events;
    CalendarDate persianMonth;
    std::string lastRow;  // empty: no row of the prediction
    std::string personal = {};
  } cases[] = {
      {shipped, {1404, 1, 1}, ""},
      // The user's own lunar date may move too.
      {"",
       {1406, 11, 1},
       mark + " رمضان ۱۴۴۹: شاید یک روز جابه‌جا شود",
       "[29]\n1=mine,0\n"},
      {"", {1406, 11, 1}, "", "[011]\n1=mine,0\n"},
      // Mehr 1406 has occasions of Jumada al-Awwal 1449 only; Bahman 1406
      // runs from 23 Sha'ban to 23 Ramadan 1449; all of them are predicted.
      {shipped,
       {1406, 7, 1},
       mark + " جمادی الاول ۱۴۴۹: شاید یک روز جابه‌جا شود"},
      {everyDay,
       {1406, 11, 1},
       mark + " شعبان ۱۴۴۹ و رمضان ۱۴۴۹: شاید یک روز جابه‌جا شود"},
      {everyDay, {1404, 1, 1}, ""},
  };
  for (const auto& c : cases) {
    MemoryDataFiles files(calendar, c.events);
    if (!c.personal.empty()) files.setPersonal(c.personal);
    const std::vector<std::string> lines = dialogLines(files.data(), c.persianMonth);
    ASSERT_FALSE(lines.empty());
    size_t marked = 0;
    for (const std::string& line : lines) marked += line.find(mark) != std::string::npos ? 1 : 0;
    if (c.lastRow.empty()) {
      EXPECT_EQ(marked, 0u) << c.persianMonth.year;
      continue;
    }
    EXPECT_EQ(marked, 1u);
    EXPECT_NE(lines.back().find("#808080 eventsFont right \"" + c.lastRow + "\""), std::string::npos)
        << lines.back();
    const std::vector<EventsDialogRow> texts = eventsDialogRowTexts(
        files.data(), jdToGregorian(jalaliToJd(c.persianMonth.year, c.persianMonth.month, 1)), {});
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(toUtf8(texts.back().text), c.lastRow);
    EXPECT_EQ(texts.back().day, 0);
  }
}

}  // namespace
