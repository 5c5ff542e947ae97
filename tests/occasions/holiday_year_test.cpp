// The holiday test arranged by year gives what the occasions of each day say.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

void expectYearAgrees(const CalendarData& data, int32_t year) {
  for (int32_t month = 1; month <= 12; ++month) {
    for (int32_t day = 1; day <= jalaliMonthDays(year, month); ++day) {
      ASSERT_EQ(isHoliday(data, year, month, day) == 1,
                holidayByItsOccasions(data, jalaliToJd(year, month, day)))
          << year << "/" << month << "/" << day;
    }
  }
}

void expectEveryDayAgrees(const CalendarData& data, int32_t fromYear, int32_t toYear) {
  for (int32_t year = fromYear; year <= toYear; ++year) expectYearAgrees(data, year);
}

// The holidays of a year, one a day.
std::vector<bool> holidaysOf(const CalendarData& data, int32_t year) {
  std::vector<bool> out;
  for (int32_t month = 1; month <= 12; ++month) {
    for (int32_t day = 1; day <= jalaliMonthDays(year, month); ++day) {
      out.push_back(isHoliday(data, year, month, day) == 1);
    }
  }
  return out;
}

// Those of the years, by year, asked in the years' order.
std::vector<std::vector<bool>> holidaysOf(const CalendarData& data, const std::vector<int32_t>& years) {
  std::vector<std::vector<bool>> out;
  for (const int32_t year : years) out.push_back(holidaysOf(data, year));
  return out;
}

TEST(HolidayYear, EveryDayOfTheShippedYearsAgreesWithItsOccasions) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  // Years of the arithmetic cycle, of the record and of the prediction.
  expectEveryDayAgrees(files.data(), 1200, 1210);
  expectEveryDayAgrees(files.data(), 1300, 1500);
}

// Each year is arranged when first asked for: asked in a scattered order,
// every day of every arranged year (and of the years beside them, which are
// tested day by day) is what its occasions say.
TEST(HolidayYear, EveryYearAskedInAnyOrderAgreesWithItsOccasions) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  constexpr int32_t Years = HolidayLastYear - HolidayFirstYear + 1;
  constexpr int32_t Step = 997;  // prime to the count, so every year comes once
  for (int32_t i = 0; i < Years; ++i) {
    expectYearAgrees(files.data(), HolidayFirstYear + (i * Step) % Years);
    if (HasFatalFailure()) return;
  }
  expectYearAgrees(files.data(), HolidayFirstYear - 1);
  expectYearAgrees(files.data(), HolidayLastYear + 1);
}

// The value is shared by the paint and other threads: threads asking for
// the same years at once, each in its own order, all get the answers of a
// value asked by one thread alone.
TEST(HolidayYear, ThreadsAskingAtOnceGetTheAnswersOfOne) {
  const std::string calendar = shippedFile("calendar/calendar.ini");
  const std::string events = shippedFile("occasions/events.ini");
  std::vector<int32_t> years;
  for (int32_t year = 1380; year <= 1430; ++year) years.push_back(year);
  MemoryDataFiles alone(calendar, events);
  const std::vector<std::vector<bool>> expected = holidaysOf(alone.data(), years);

  MemoryDataFiles shared(calendar, events);
  const CalendarData& data = shared.data();
  constexpr int Threads = 6;
  std::vector<std::vector<std::vector<bool>>> answers(Threads, expected);
  std::vector<std::thread> threads;
  for (int t = 0; t < Threads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread starts at another year, half of them going backwards.
      std::vector<size_t> order(years.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = (i + 7 * static_cast<size_t>(t)) % years.size();
      if (t % 2 == 1) std::reverse(order.begin(), order.end());
      for (const size_t i : order) answers[static_cast<size_t>(t)][i] = holidaysOf(data, years[i]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < Threads; ++t) EXPECT_EQ(answers[static_cast<size_t>(t)], expected) << t;
}

// A copy of a value answers as the value, whatever years either had
// arranged; a value built by hand arranges nothing and still answers.
TEST(HolidayYear, CopiesAndValuesBuiltByHandAnswerAlike) {
  MemoryDataFiles files(shippedFile("calendar/calendar.ini"), shippedFile("occasions/events.ini"));
  const std::vector<int32_t> years{1403, 1404, 1405};
  const std::vector<std::vector<bool>> expected = holidaysOf(files.data(), years);
  const CalendarData copy = files.data();  // copied with those years arranged
  EXPECT_TRUE(copy.holidays.arranges());
  EXPECT_EQ(holidaysOf(copy, years), expected);

  CalendarData byHand;
  byHand.hijri = files.data().hijri;
  byHand.occasions = files.data().occasions;
  EXPECT_FALSE(byHand.holidays.arranges());
  EXPECT_EQ(holidaysOf(byHand, years), expected);
  CalendarData assigned;
  assigned = byHand;
  EXPECT_FALSE(assigned.holidays.arranges());
  assigned.holidays = copy.holidays;
  EXPECT_TRUE(assigned.holidays.arranges());
  EXPECT_EQ(holidaysOf(assigned, years), expected);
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
      ASSERT_EQ(isHoliday(files.data(), p.year, p.month, p.day), 1)
          << p.year << "/" << p.month << "/" << p.day;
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
      {1404,
       "1/1 1/2 1/3 1/4 1/11 1/12 1/13 2/4 3/14 3/15 3/16 3/24 4/14 4/15 5/23 5/31 6/2 "
       "6/10 6/19 9/3 10/13 10/27 11/15 11/22 12/20 12/29"},
      {1405,
       "1/1 1/2 1/3 1/4 1/12 1/13 1/25 3/6 3/14 3/15 4/3 4/4 5/13 5/21 5/22 5/30 6/8 "
       "8/22 10/2 10/16 11/4 11/22 12/9 12/19 12/20 12/29"},
      {1406,
       "1/1 1/2 1/3 1/4 1/12 1/13 1/14 2/27 3/4 3/14 3/15 3/24 3/25 5/3 5/11 5/12 5/20 "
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
