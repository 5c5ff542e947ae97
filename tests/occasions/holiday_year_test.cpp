// The holiday test arranged by year gives what the occasions of each day say.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "occasions/holiday_years.h"
#include "occasions/occasions.h"
#include "tests/support/memory_data_files.h"

namespace {

std::string shippedFile(const std::string& relative) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The holiday of a day from its two occasions, as the events dialog reads them.
bool holidayByItsOccasions(const CalendarData& data, JulianDay jd) {
  const CalendarDate p = jdToJalali(jd);
  const CalendarDate h = jdToHijri(data.hijri, jd);
  return occasionFlag(persianOccasion(data, p.month, p.day)) == 1 ||
         occasionFlag(hijriOccasion(data, h.year, h.month, h.day)) == 1;
}

void expectEveryDayAgrees(const CalendarData& data, int32_t fromYear, int32_t toYear) {
  for (int32_t year = fromYear; year <= toYear; ++year) {
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day = 1; day <= jalaliMonthDays(year, month); ++day) {
        ASSERT_EQ(isHoliday(data, year, month, day) == 1,
                  holidayByItsOccasions(data, jalaliToJd(year, month, day)))
            << year << "/" << month << "/" << day;
      }
    }
  }
}

TEST(HolidayYear, EveryDayOfTheShippedYearsAgreesWithItsOccasions) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  // Years of the arithmetic cycle, of the record and of the prediction.
  expectEveryDayAgrees(files.data(), 1200, 1210);
  expectEveryDayAgrees(files.data(), 1300, 1500);
}

TEST(HolidayYear, FollowsEditsOfEitherFile) {
  const std::string calendar = shippedFile("calendar/calendar.ini");
  MemoryDataFiles files(calendar, "[05]\n9=a holiday,1\n[21]\n10=ashura,1\n");
  EXPECT_EQ(isHoliday(files.data(), 1405, 5, 9), 1);
  EXPECT_EQ(isHoliday(files.data(), 1405, 5, 10), 0);
  expectEveryDayAgrees(files.data(), 1404, 1406);
  files.setEvents("[05]\n10=moved,1\n[21]\n10=ashura,1\n");
  EXPECT_EQ(isHoliday(files.data(), 1405, 5, 9), 0);
  EXPECT_EQ(isHoliday(files.data(), 1405, 5, 10), 1);
  expectEveryDayAgrees(files.data(), 1404, 1406);
  // Without calendar.ini the lunar days follow the arithmetic cycle.
  files.setCalendar(std::nullopt);
  expectEveryDayAgrees(files.data(), 1404, 1406);
  // Days the year does not have are no holidays.
  EXPECT_EQ(isHoliday(files.data(), 1404, 12, 30), 0);
  EXPECT_EQ(isHoliday(files.data(), 1405, 7, 31), 0);
  EXPECT_EQ(isHoliday(files.data(), 1405, 13, 1), 0);
}

// 30 Esfand of a common year is no day: never a holiday, whatever events.ini
// files on it, in the arranged years and past them.
TEST(HolidayYear, ADayTheYearDoesNotHaveIsNoHoliday) {
  MemoryDataFiles files(std::nullopt, "[012]\n30=thirty,1\n");
  int32_t leapYears = 0;
  for (int32_t year = 1300; year <= HolidayLastYear + 200; ++year) {
    const bool leap = jalaliMonthDays(year, 12) == 30;
    leapYears += leap ? 1 : 0;
    ASSERT_EQ(isHoliday(files.data(), year, 12, 30), leap ? 1 : 0) << year;
  }
  EXPECT_GT(leapYears, 100);
}

// The holidays law: 29 Esfand to 4 Farvardin, so 30 Esfand too in a year of
// 366 days (1403: 20 March 2025; 1408: 20 March 2030).
TEST(HolidayYear, NowruzHolidaysRunFromTheTwentyNinthOfEsfandToTheFourthOfFarvardin) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  int32_t leapYears = 0;
  for (int32_t year = 1300; year <= 1500; ++year) {
    const JulianDay from = jalaliToJd(year, 12, 29);
    const JulianDay to = jalaliToJd(year + 1, 1, 4);
    for (JulianDay jd = from; jd <= to; ++jd) {
      const CalendarDate p = jdToJalali(jd);
      ASSERT_EQ(isHoliday(files.data(), p.year, p.month, p.day), 1) << p.year << "/" << p.month << "/" << p.day;
    }
    if (to - from == 5) ++leapYears;
  }
  EXPECT_GT(leapYears, 40);
  EXPECT_EQ(isHoliday(files.data(), 1403, 12, 30), 1);
  EXPECT_EQ(isHoliday(files.data(), 1408, 12, 30), 1);
}

// The red days of 1404 to 1406 with the shipped files, as they have been:
// Nowruz, the Persian-dated holidays and the lunar ones by calendar.ini.
TEST(HolidayYear, TheHolidaysOf1404To1406StayAsTheyAre) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  const struct {
    int32_t year;
    const char* days;
  } cases[] = {
      {1404, "1/1 1/2 1/3 1/4 1/11 1/12 1/13 2/4 3/14 3/15 3/16 3/24 4/14 4/15 5/23 5/31 6/2 "
             "6/10 6/19 9/3 10/13 10/27 11/15 11/22 12/20 12/29"},
      {1405, "1/1 1/2 1/3 1/4 1/12 1/13 1/25 3/6 3/14 3/15 4/3 4/4 5/13 5/21 5/22 5/30 6/8 "
             "8/22 10/2 10/16 11/4 11/22 12/9 12/19 12/20 12/29"},
      {1406, "1/1 1/2 1/3 1/4 1/12 1/13 1/14 2/27 3/4 3/14 3/15 3/24 3/25 5/3 5/11 5/12 5/20 "
             "5/29 8/12 9/21 10/5 10/23 11/22 11/28 12/8 12/9 12/29"},
  };
  for (const auto& c : cases) {
    std::string days;
    for (int32_t month = 1; month <= 12; ++month) {
      for (int32_t day = 1; day <= jalaliMonthDays(c.year, month); ++day) {
        if (isHoliday(files.data(), c.year, month, day) != 1) continue;
        if (!days.empty()) days += " ";
        days += std::to_string(month) + "/" + std::to_string(day);
      }
    }
    EXPECT_EQ(days, c.days) << c.year;
  }
}

}  // namespace
