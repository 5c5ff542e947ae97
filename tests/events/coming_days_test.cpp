/*
 * Checks the list of occasions in the days ahead: which ones a span of days holds and in what
 * order, how the distance to a day is worded, and the text of a finished row. Tests that need
 * calendar data build it in memory from events.ini text, personal entries and official lines, and
 * count from fixed Julian days, so the real date plays no part. The last test builds its expected
 * rows with comingLine(), whose wording the test before it pins down.
 */
#include "events/coming_days.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/official_occasions.h"
#include "tests/support/memory_data_files.h"

namespace {

// Flattens the occasions to one string so that a single comparison covers order, day, text and
// holiday. A holiday two days after from reads "2:oil!;".
std::string listed(const std::vector<ComingOccasion>& occasions, JulianDay from) {
  std::string out;
  for (const ComingOccasion& o : occasions) {
    out += std::to_string(o.day - from) + ":" + toUtf8(o.text) + (o.holiday ? "!" : "") + ";";
  }
  return out;
}

// Across the year's end: each year's official occasions on their days, the
// holidays of events.ini named once, the categories shown, the user's own last.
TEST(ComingDays, EachDayHoldsTheHolidaysTheShownOfficialOccasionsAndTheUsersOwn) {
  MemoryDataFiles files(std::nullopt, "[01]\n1=nowruz,1\n[012]\n29=oil,1\n");
  files.setPersonal("[01]\n3=my birthday,0\n[13]\n23=march day,1\n");
  CalendarData data = files.data();
  data.official = parseOfficialCalendar(
      u"persian | 1/1 | holiday | same | nowruz, official wording\n"
      u"persian | 1/1 | national | - | spring\n"
      u"persian | 12/27 | religious | - | only religious\n"
      u"persian | 12/29 | national | - | last national\n"
      u"gregorian | 3/22 | international | - | water day\n");
  // Esfand 1405 has 29 days, so 12/29 is offset 2 and 1 Farvardin offset 3. Gregorian 22 March is
  // offset 4; 3 Farvardin and 23 March, from the two personal sections, both fall on offset 5.
  const JulianDay from = jalaliToJd(1405, 12, 27);  // 18 March 2027
  const CategorySet notReligious = AllCategories & ~categoryBit(OccasionCategory::Religious);
  EXPECT_EQ(listed(comingOccasions(data, from, 7, AllCategories), from),
            "0:only religious;2:oil!;2:last national;3:nowruz!;3:spring;4:water day;5:my birthday;"
            "5:march day!;");
  // Three days cover offsets 0 to 2, so nowruz at 3 is out, and the mask drops the religious
  // occasion at 0.
  EXPECT_EQ(listed(comingOccasions(data, from, 3, notReligious), from), "2:oil!;2:last national;");
  EXPECT_EQ(listed(comingOccasions(data, from + 6, 1, AllCategories), from + 6), "");
}

TEST(ComingDays, HowFarADayIsInEitherLanguage) {
  // Today and tomorrow have words of their own; later days give the number, in Persian digits for
  // the Persian text.
  const struct {
    int32_t ahead;
    std::u16string persian, english;
  } cases[] = {{0, u"امروز", u"today"},
               {1, u"فردا", u"tomorrow"},
               {3, u"۳ روز دیگر", u"in 3 days"},
               {29, u"۲۹ روز دیگر", u"in 29 days"}};
  for (const auto& c : cases) {
    EXPECT_EQ(distanceText(c.ahead, true), c.persian);
    EXPECT_EQ(distanceText(c.ahead, false), c.english);
  }
}

TEST(ComingDays, ALineNamesTheDayInTheModesCalendarAndMarksAPrediction) {
  MemoryDataFiles files;
  const JulianDay today = jalaliToJd(1405, 10, 11);  // Friday 1 January 2027
  const ComingOccasion sure{today + 2, ComingKind::Official, false, false, u"x"};
  const ComingOccasion predicted{today, ComingKind::Holiday, true, true, u"y"};
  EXPECT_EQ(comingLine(files.hijri(), ModeJalali, today, sure, true), u"۲ روز دیگر — یکشنبه ۱۳ دی: x");
  EXPECT_EQ(comingLine(files.hijri(), ModeMiladi, today, sure, true), u"۲ روز دیگر — یکشنبه ۳ ژانویه: x");
  // The Hijri day is computed from the same data instead of written out, because it depends on the
  // month lengths in that data.
  const CalendarDate hijri = jdToHijri(files.hijri(), today + 2);
  EXPECT_EQ(comingLine(files.hijri(), ModeHijri, today, sure, true),
            u"۲ روز دیگر — یکشنبه " + std::u16string(toPersianDigits(hijri.day)) + u" " +
                std::u16string(monthName(HijriMonthNames, hijri.month)) + u": x");
  // In an English line the Persian part sits between U+2068 and U+2069, which isolate its
  // right-to-left order from the text around it.
  EXPECT_EQ(comingLine(files.hijri(), ModeJalali, today, predicted, false),
            u"today — \u2068جمعه ۱۱ دی: y (پیش‌بینی)\u2069");
}

// The rows of a list start with today's and end with the 30th day; the 31st
// is left out, and each row is the line of its occasion with its day.
TEST(ComingDays, RowsRunFromTodayThroughTheThirtiethDay) {
  MemoryDataFiles files(std::nullopt, "");
  const JulianDay today = jalaliToJd(1405, 10, 11);
  // Sections 010 and 011 are Dey and Bahman. Dey has 30 days: Bahman 10th is the 30th day from today, the 11th the 31st.
  ASSERT_EQ(jdToJalali(today + ComingDaysShown - 1), (CalendarDate{1405, 11, 10}));
  // Both sections list a later day before an earlier one, so the rows come out right only if they
  // are ordered by day.
  files.setPersonal("[010]\n12=tomorrow's,1\n11=today's,0\n[011]\n11=too late,0\n10=last,0\n");
  const CalendarData data = files.data();
  const std::vector<ComingRow> rows = comingRows(data, ModeJalali, today, AllCategories, false);
  // Must stop the test on a mismatch, since the loop indexes expected by row.
  ASSERT_EQ(rows.size(), 3U);
  const struct {
    int32_t ahead;
    std::u16string_view text;
    bool holiday;
  } expected[] = {{0, u"today's", false}, {1, u"tomorrow's", true}, {ComingDaysShown - 1, u"last", false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const ComingOccasion o{today + expected[i].ahead, ComingKind::Personal, expected[i].holiday, false,
                           std::u16string(expected[i].text)};
    EXPECT_EQ(rows[i].day, o.day) << i;
    EXPECT_EQ(rows[i].text, comingLine(data.hijri, ModeJalali, today, o, false)) << i;
  }
  EXPECT_TRUE(
      comingRows(MemoryDataFiles(std::nullopt, "").data(), ModeHijri, today, AllCategories, true).empty());
}

}  // namespace
