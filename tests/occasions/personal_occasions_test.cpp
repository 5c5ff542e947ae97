#include "occasions/personal_occasions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "reader/profile_file.h"
#include "occasions/occasions.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"

namespace {

// 1445 starts on 19 July 2023 with a Safar of the given length.
std::string calendarWithSafar(int32_t safar) {
  return "[value]\nminJulianday=2460145\nmaxJulianday=2461000\nminYear=1445\nmaxYear=1446\n"
         "endHijri=2461000\n[1445]\n1=" +
         std::to_string(59 - safar) + "\n2=" + std::to_string(safar) + "\n";
}

std::u16string persianDateText(JulianDay day) {
  const CalendarDate p = jdToJalali(day);
  return itow(p.year) + u"/" + itow(p.month) + u"/" + itow(p.day);
}

// Joins the first count items in stored order, so that one string checks their number, order and
// flags together.
std::string texts(const DayPersonalOccasions& day) {
  std::string out;
  for (int32_t i = 0; i < day.count; ++i) out += toUtf8(day.items[i].value) + ";";
  return out;
}

TEST(PersonalOccasions, EachCalendarHasItsSectionsAndSafarFollowsItsLength) {
  // 1 Muharram 1445 = 19 July 2023 = 28 Tir 1402; Muharram has 59 - Safar days.
  const JulianDay muharram1 = gregorianToJd(2023, 7, 19);
  struct Case {
    int32_t safar;
    JulianDay day;
    std::string expected;
  } cases[] = {
      {30, muharram1, "tir,0;july,1;muharram,0;"},
      {30, muharram1 + 29 + 9, "safar b,0;"},  // 10 Safar in a 30-day Safar
      {29, muharram1 + 30 + 9, "safar a,0;"},  // 10 Safar in a 29-day Safar
      {30, muharram1 + 1, ""},
  };
  for (const Case& c : cases) {
    MemoryDataFiles files(calendarWithSafar(c.safar), "[04]\n28=shipped,0\n");
    // The first digit of a section picks the calendar: 04 is Tir, 17 is July, 21 is Muharram. The
    // shipped entry for 28 Tir must not appear among the results.
    files.setPersonal(
        "[04]\n28=tir,0\n[17]\n19=july,1\n[21]\n1=muharram,0\n[22a]\n10=safar a,0\n"
        "[22b]\n10=safar b,0\n");
    EXPECT_EQ(texts(personalOccasionsOn(files.data(), c.day)), c.expected) << c.safar << " " << c.day;
  }
}

TEST(PersonalOccasions, OnlyFlagOneMakesAHolidayAndNoFileChangesNothing) {
  // 5 Mehr 1404 and 27 September 2025 are the same day.
  MemoryDataFiles files(calendarWithSafar(30), "[07]\n5=shipped,0\n");
  EXPECT_EQ(isHoliday(files.data(), 1404, 7, 5), 0);
  files.setPersonal("[07]\n5=mine,0\n[19]\n27=also mine,0\n");
  EXPECT_EQ(isHoliday(files.data(), 1404, 7, 5), 0);
  // The flag now sits on the Gregorian entry, section 19 for September, and still makes the
  // Persian date a holiday.
  files.setPersonal("[07]\n5=mine,0\n[19]\n27=birthday,1\n");
  EXPECT_EQ(isHoliday(files.data(), 1404, 7, 5), 1);
  EXPECT_EQ(isPersonalHoliday(files.data(), jalaliToJd(1404, 7, 5)), 1);
  EXPECT_EQ(isHoliday(files.data(), 1404, 7, 6), 0);
}

TEST(PersonalOccasions, TheReaderFindsThePersonalFileByItsPath) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "personal-path";
  std::filesystem::create_directories(folder);
  { std::ofstream(folder / "events.ini", std::ios::binary) << "\xEF\xBB\xBF[01]\n1=mine,1\n"; }
  ProfileFileReader reader(fromUtf8((folder / "none" / "").string()));
  EXPECT_EQ(reader.readString(DataFile::Personal, u"01", u"1"), u"");
  EXPECT_TRUE(reader.sectionNames(DataFile::Personal).empty());
  ProfileFileReader withPersonal(fromUtf8((folder / "none" / "").string()),
                                 fromUtf8((folder / "events.ini").string()));
  EXPECT_EQ(withPersonal.readString(DataFile::Personal, u"01", u"1"), u"mine,1");
  EXPECT_EQ(withPersonal.sectionNames(DataFile::Personal), std::vector<std::u16string>{u"01"});
  // The personal file is no shipped file, though its name is the same.
  EXPECT_EQ(withPersonal.readString(DataFile::Events, u"01", u"1"), u"");
}

// The tools' reader names the personal file when it is made: the value
// built from it holds the user's occasions at once (the reminder at start-up
// is written from the window's first value, which reads the same bytes).
TEST(PersonalOccasions, AValueBuiltRightAfterThePathIsNamedHoldsTheFile) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "personal-first";
  std::filesystem::create_directories(folder);
  { std::ofstream(folder / "events.ini", std::ios::binary) << "[01]\n2=my birthday,0\n"; }
  ProfileFileReader none(fromUtf8((folder / "none" / "").string()));
  EXPECT_EQ(personalOccasionsOn(loadCalendarData(none), jalaliToJd(1405, 1, 2)).count, 0);
  ProfileFileReader reader(fromUtf8((folder / "none" / "").string()),
                           fromUtf8((folder / "events.ini").string()));
  const CalendarData named = loadCalendarData(reader);
  EXPECT_EQ(texts(personalOccasionsOn(named, jalaliToJd(1405, 1, 2))), "my birthday,0;");
}

// Every Persian month (a 31st on a shorter month's last day), every Hijri
// month, and one given year only, beside the yearly ones.
TEST(PersonalOccasions, RepeatsEveryMonthOrComeInOneYear) {
  MemoryDataFiles files(calendarWithSafar(30));
  files.setPersonal(
      "[07]\n14=yearly,0\n[0monthly]\n14=rent,0\n31=month end,0\n[2monthly]\n1=new moon,0\n"
      "[07-1405]\n20=this year,1\n[17-2026]\n12=gregorian once,0\n");
  const auto on = [&files](JulianDay day) { return texts(personalOccasionsOn(files.data(), day)); };
  struct Case {
    JulianDay day;
    std::string expected;
  } cases[] = {
      {jalaliToJd(1405, 7, 14), "yearly,0;rent,0;"},
      {jalaliToJd(1405, 8, 14), "rent,0;"},
      {jalaliToJd(1405, 1, 31), "month end,0;"},   // Farvardin has 31 days
      {jalaliToJd(1405, 7, 30), "month end,0;"},   // Mehr has 30: its last day
      {jalaliToJd(1405, 12, 29), "month end,0;"},  // Esfand 1405 has 29
      {jalaliToJd(1405, 7, 29), ""},
      {jalaliToJd(1405, 7, 20), "this year,1;"},
      {jalaliToJd(1404, 7, 20), ""},
      {jalaliToJd(1406, 7, 20), ""},
      {gregorianToJd(2026, 7, 12), "gregorian once,0;"},
      {gregorianToJd(2027, 7, 12), ""},
      {2460145, "new moon,0;"},       // 1 Muharram 1445
      {2460145 + 28, ""},             // 29 Muharram, its last day here
      {2460145 + 29, "new moon,0;"},  // 1 Safar
  };
  for (const Case& c : cases) EXPECT_EQ(on(c.day), c.expected) << toUtf8(persianDateText(c.day));
  EXPECT_EQ(isPersonalHoliday(files.data(), jalaliToJd(1405, 7, 20)), 1);
  EXPECT_EQ(isPersonalHoliday(files.data(), jalaliToJd(1406, 7, 20)), 0);
  // Each knows how it repeats, and a spilled 31st keeps its own day.
  const DayPersonalOccasions end = personalOccasionsOn(files.data(), jalaliToJd(1405, 7, 30));
  ASSERT_EQ(end.count, 1);
  EXPECT_EQ(end.items[0].repeat, PersonalRepeat::Monthly);
  EXPECT_EQ(end.items[0].date.day, 31);
}

}  // namespace
