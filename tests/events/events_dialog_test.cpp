#include <gtest/gtest.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "events/events_dialog.h"
#include "page/page_geometry.h"
#include "tests/page/page_test_support.h"
#include "tests/events/events_dialog_lines.h"
#include "tests/support/memory_data_files.h"

namespace {

const std::string Calendar1445 =
    "[value]\nminJulianday=2460145\nmaxJulianday=2460500\nminYear=1445\nmaxYear=1446\n"
    "endHijri=2460500\n";

TEST(EventsDialog, AMonthWithoutOccasionsPaintsNothing) {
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
      "text 427 32 #FF0000 eventsFont right \"\"",
      // Only a Hijri occasion: its text ends where the Persian one would.
      "text 502 48 #000000 eventsFont left \"28\"",
      "text 490 48 #000000 eventsFont right \"\"",
      "text 490 48 #000000 eventsFont right \"muharram\"",
      // An ordinary Persian occasion on a Hijri holiday: both red.
      "text 502 64 #FF0000 eventsFont left \"30\"",
      "text 490 64 #FF0000 eventsFont right \"\"",
      "text 490 64 #FF0000 eventsFont right \"ashura eve\"",
  };
  EXPECT_EQ(lines, expected);
}

TEST(EventsDialog, BothTextsOfOneDay) {
  MemoryDataFiles files(Calendar1445, "[04]\n30=tir,0\n[21]\n3=hijri,1\n");
  const std::vector<std::string> lines = dialogLines(files.data(), {1402, 4, 1});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "text 490 16 #FF0000 eventsFont right \"tir\"");
  EXPECT_EQ(lines[2], "text 455 16 #FF0000 eventsFont right \"hijri\"");  // 490 - 7 * 5
}

TEST(EventsDialog, PositionsFollowTheMeasuredMetrics) {
  MemoryDataFiles files(std::nullopt, "[01]\n1=x,0\n2=y,0\n");
  PageRecorder recorder;
  recorder.metrics = {9, 14, 2, 3};
  const auto surface = recorder.obtain();
  paintEventsDialog(*surface, files.data(), {2024, 3, 20});
  const std::vector<std::string> lines = recorder.lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[1], "text 504 17 #000000 eventsFont left \"1\"");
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
      "text 371 32 #FF0000 eventsFont right \"\"",
  };
  EXPECT_EQ(lines, expected);
}

TEST(EventsDialog, EsfandOfACommonYearListsTwentyNineDays) {
  std::string events = "[012]\n";
  for (int32_t d = 1; d <= 31; ++d) events += std::to_string(d) + "=e,0\n";
  MemoryDataFiles files(std::nullopt, events);
  EXPECT_EQ(dialogLines(files.data(), {1402, 12, 5}).size(), 29u * 3);
  EXPECT_EQ(dialogLines(files.data(), {1403, 12, 5}).size(), 30u * 3);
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

}  // namespace
