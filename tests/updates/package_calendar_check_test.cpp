#include "updates/package_calendar_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string& shipped() {
  static const std::string text = [] {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/calendar/calendar.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return text;
}

// The shipped table with "key=value" of one section replaced.
std::string withKey(std::string text, const std::string& section, const std::string& key,
                    const std::string& value) {
  const size_t at = text.find("[" + section + "]");
  const size_t line = text.find("\n" + key + "=", at);
  const size_t end = text.find_first_of("\r\n", line + 1);
  EXPECT_NE(at, std::string::npos);
  EXPECT_NE(line, std::string::npos);
  return text.replace(line + 1, end - line - 1, key + "=" + value);
}

// The first month of 1447 that starts a day later: the month before one
// day longer, the month itself one shorter (1447: month 2 is 30, month 1 29).
std::string movedMonth2Of1447() { return withKey(withKey(shipped(), "1447", "1", "30"), "1447", "2", "29"); }

TEST(PackageCalendar, ATableThatWouldPutHijriDatesWrongIsRefused) {
  const std::vector<HijriMonthRef> none;
  const std::vector<HijriMonthRef> listed = {{1447, 1}, {1447, 2}};
  const std::string limitsOnly =
      "[value]\r\nminJulianday=1948440\r\nmaxJulianday=2479990\r\nminYear=1\r\nmaxYear=1500\r\n";
  const struct {
    const char* what;
    std::string table;
    std::vector<HijriMonthRef> corrections;
    CalendarTableProblem problem;
    int32_t year, month, days;
  } cases[] = {
      {"the shipped table itself", shipped(), none, CalendarTableProblem::None, 0, 0, 0},
      {"only [value] and its limits", limitsOnly, none, CalendarTableProblem::DisagreesWithRecord, -1, -1,
       -1},
      {"no limits at all", "[1447]\r\n1=29\r\n", none, CalendarTableProblem::NoTable, 0, 0, 0},
      {"a month of 31 days", withKey(shipped(), "1447", "5", "31"), none, CalendarTableProblem::MonthLength,
       1447, 5, 31},
      {"a month of 28 days in a prediction", withKey(shipped(), "1460", "2", "28"), none,
       CalendarTableProblem::MonthLength, 1460, 2, 28},
      {"a year of 356 days", withKey(withKey(shipped(), "1460", "2", "30"), "1460", "5", "30"), none,
       CalendarTableProblem::YearLength, 1460, 0, 356},
      {"a month of the record moved, not listed", movedMonth2Of1447(), none,
       CalendarTableProblem::DisagreesWithRecord, 1447, 1, 30},
      {"the same move listed as the package's corrections", movedMonth2Of1447(), listed,
       CalendarTableProblem::None, 0, 0, 0},
      {"only one of the two months listed",
       movedMonth2Of1447(),
       {{1447, 1}},
       CalendarTableProblem::DisagreesWithRecord,
       1447,
       2,
       29},
      {"a predicted month moved (after the record)",
       withKey(withKey(shipped(), "1460", "2", "30"), "1460", "3", "29"), none, CalendarTableProblem::None, 0,
       0, 0},
      {"fewer years than the shipped table", withKey(shipped(), "value", "maxYear", "1499"), none,
       CalendarTableProblem::NarrowerRange, 0, 0, 0},
      {"fewer days than the shipped table", withKey(shipped(), "value", "maxJulianday", "2470000"), none,
       CalendarTableProblem::NarrowerRange, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const CalendarTableCheck got = checkPackageCalendar(c.table, shipped(), c.corrections);
    EXPECT_EQ(got.problem, c.problem) << c.what;
    if (c.year >= 0 && c.problem != CalendarTableProblem::None &&
        c.problem != CalendarTableProblem::NoTable && c.problem != CalendarTableProblem::NarrowerRange) {
      EXPECT_EQ(got.year, c.year) << c.what;
      EXPECT_EQ(got.month, c.month) << c.what;
      EXPECT_EQ(got.days, c.days) << c.what;
    }
    EXPECT_EQ(calendarTableProblemText(got).empty(), c.problem == CalendarTableProblem::None) << c.what;
  }
}

TEST(PackageCalendar, TheMessageNamesTheMonthAndWhatIsWrong) {
  const CalendarTableCheck c = checkPackageCalendar(withKey(shipped(), "1447", "5", "31"), shipped(), {});
  const std::u16string text = calendarTableProblemText(c);
  EXPECT_NE(text.find(u"month 5 of 1447"), std::u16string::npos);
  EXPECT_NE(text.find(u"31 days"), std::u16string::npos);
  EXPECT_NE(text.find(u"29 or 30"), std::u16string::npos);
}

}  // namespace
