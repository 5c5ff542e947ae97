// The user's own occasions on the month page and in the events dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "events/full_month_page.h"
#include "page/month_page.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "tests/events/events_dialog_lines.h"
#include "tests/support/memory_data_files.h"

namespace {

const std::string Calendar1445 =
    "[value]\nminJulianday=2460145\nmaxJulianday=2460500\nminYear=1445\nmaxYear=1446\n"
    "endHijri=2460500\n";
// The section is the Persian month, here Tir, and the key its day. The number after the comma is 1
// for a holiday and 0 for an ordinary occasion.
const std::string Events = "[04]\n3=shipped,0\n20=shipped holiday,1\n";

// Each call draws on a recorder of its own, so the results of two calls can be compared line by
// line.
std::vector<std::string> pageLines(const CalendarData& data, CalendarMode mode, CalendarDate view) {
  RecordedPage page;
  drawMonthPage(page.context(data), mode, view);
  return page.recorder.lines();
}

// The colour may stand anywhere in a roundrect line, so an outline in that colour would be picked
// up as well.
std::vector<std::string> filled(const std::vector<std::string>& lines, const std::string& colour) {
  std::vector<std::string> out;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [&](const std::string& l) {
    return l.rfind("roundrect", 0) == 0 && l.find(colour) != std::string::npos;
  });
  return out;
}

TEST(PersonalPage, ADotMarksEachDayWithAnOwnOccasionInEveryMode) {
  // Tir 1402 (22 June to 22 July 2023), July 2023 and the Hijri month around
  // 1 July share 1 to 18 July; 12 Tir is 3 July.
  const CalendarDate view = jdToGregorian(jalaliToJd(1402, 4, 10));
  for (const CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    MemoryDataFiles files(Calendar1445, Events);
    const std::vector<std::string> before = pageLines(files.data(), mode, view);
    // Shows that the plain page has no round rectangle of this colour, so those found later come
    // from the personal data.
    EXPECT_TRUE(filled(before, "#7890AA").empty());
    // Both days must lie in the stretch the three months share, so that one expected count of two
    // serves every mode.
    files.setPersonal("[04]\n12=mine,0\n[17]\n10=mine too,0\n");
    const std::vector<std::string> after = pageLines(files.data(), mode, view);
    EXPECT_EQ(filled(after, "#7890AA").size(), 2u) << mode;
    // Nothing else changes: the page is the old one plus the two dots.
    std::vector<std::string> rest;
    std::copy_if(after.begin(), after.end(), std::back_inserter(rest),
                 [](const std::string& l) { return l.find("#7890AA") == std::string::npos; });
    // Comparing whole vectors also fixes the drawing order of the remaining lines, not just their
    // content.
    EXPECT_EQ(rest, before) << mode;
  }
}

TEST(PersonalPage, TheEventsDialogListsOwnOccasionsAfterTheShippedOnesOfTheDay) {
  MemoryDataFiles files(Calendar1445, Events);
  // Day 3 also has a shipped occasion while day 4 has none, which covers both a shared day and a
  // purely personal one.
  files.setPersonal("[04]\n3=birthday,1\n4=anniversary,0\n");
  const std::vector<std::string> lines = dialogLines(files.data(), {1402, 4, 1});
  const std::vector<std::string> expected = {
      // The day is red: the user's own holiday makes it one; the shipped
      // ordinary occasion stays black.
      "text 502 16 #FF0000 eventsFont left \"3\"",
      "text 490 16 #000000 eventsFont right \"shipped\"",
      "text 427 16 #000000 eventsFont right \"\"",
      "text 502 32 #FF0000 eventsFont left \"3\"",
      "text 490 32 #FF0000 eventsFont right \"شخصی: birthday\"",
      "text 502 48 #000000 eventsFont left \"4\"",
      "text 490 48 #000000 eventsFont right \"شخصی: anniversary\"",
      "text 502 64 #FF0000 eventsFont left \"20\"",
  };
  // Must stop the test when lines are missing, since the next line takes an iterator
  // expected.size() places in. Lines after the prefix are not compared.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
}

TEST(PersonalPage, TheHolidayListShowsAnOwnHolidayAndTheShippedTextWins) {
  const CalendarDate view = jdToGregorian(jalaliToJd(1402, 4, 10));
  MemoryDataFiles files(Calendar1445, Events);
  // Three cases: a holiday on a free day, an ordinary occasion, which the list leaves out, and a
  // holiday on the 20th, where a shipped one already stands.
  files.setPersonal("[04]\n7=own holiday,1\n8=own ordinary,0\n20=also mine,1\n");
  const std::vector<std::string> lines = pageLines(files.data(), ModeJalali, view);
  const auto drawn = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      // The quotes on both sides make this a match of the whole text, so "own holiday" is found
      // only without the prefix the dialog puts before personal occasions.
      return l.find("eventsFont right \"" + text + "\"") != std::string::npos;
    });
  };
  EXPECT_TRUE(drawn("own holiday"));
  EXPECT_FALSE(drawn("own ordinary"));
  EXPECT_TRUE(drawn("shipped holiday"));
  EXPECT_FALSE(drawn("also mine"));
}

}  // namespace
