#include "calendar/hijri_calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "reader/hijri_months_file.h"
#include "reader/parsed_data_files.h"
#include "reader/profile_file.h"
#include "tests/support/memory_data_files.h"

namespace {

// The two-year example file: 1428 of 355 days, 1429 of 354, default months.
constexpr std::string_view ExampleFile =
    "[value]\r\nminJulianday=2454121\r\nmaxJulianday=2454829\r\nminYear=1428\r\n"
    "maxYear=1429\r\nendHijri=2454829\r\n1428=1\r\n"
    "[1428]\r\n1=30\r\n2=29\r\n3=30\r\n4=29\r\n5=30\r\n6=29\r\n7=30\r\n8=29\r\n9=30\r\n"
    "10=29\r\n11=30\r\n12=30\r\n"
    "[1429]\r\n1=30\r\n2=29\r\n3=30\r\n4=29\r\n5=30\r\n6=29\r\n7=30\r\n8=29\r\n9=30\r\n"
    "10=29\r\n11=30\r\n12=29\r\n";

TEST(HijriCalendar, ArithmeticDaysWithoutAFile) {
  MemoryDataFiles files;
  EXPECT_EQ(hijriToJd(files.hijri(), 1, 1, 1), 1948440);
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 1, 1), 2454476);
  EXPECT_EQ(jdToGregorian(2454476), (CalendarDate{2008, 1, 10}));
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 3, 12), 2454546);
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 0, 1), hijriToJd(files.hijri(), 1428, 12, 1));
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 0, 1), 2454446);
  EXPECT_EQ(hijriToJd(files.hijri(), 1428, 13, 5), hijriToJd(files.hijri(), 1429, 1, 5));
  EXPECT_EQ(hijriToJd(files.hijri(), 1428, 13, 5), 2454480);
}

// Without calendar.ini the calendar is the arithmetic one (not year 6933).
TEST(HijriCalendar, NoFileMeansArithmeticCalendar) {
  MemoryDataFiles files;
  EXPECT_EQ(files.hijri().limits.minJulianday, 0);
  EXPECT_EQ(jdToHijri(files.hijri(), 2454546), (CalendarDate{1429, 3, 12}));
  EXPECT_EQ(jdToHijri(files.hijri(), 1948440), (CalendarDate{1, 1, 1}));
  EXPECT_EQ(clampYear(files.hijri().limits, 2008, ModeHijri), -4714);
  EXPECT_EQ(clampYear(files.hijri().limits, -5000, ModeHijri), -4713);
  files.lookups = 0;
  jdToHijri(files.hijri(), 2454546);
  EXPECT_EQ(files.lookups, 0);  // the value holds the tables: a conversion reads nothing
}

TEST(HijriCalendar, ExampleFile) {
  MemoryDataFiles files(ExampleFile);
  EXPECT_EQ(files.hijri().limits.minJulianday, 2454121);
  EXPECT_EQ(jdToHijri(files.hijri(), 2454121), (CalendarDate{1428, 1, 1}));
  EXPECT_EQ(jdToHijri(files.hijri(), 2454546), (CalendarDate{1429, 3, 12}));
  EXPECT_EQ(jdToHijri(files.hijri(), 2454476), (CalendarDate{1429, 1, 1}));
  // The last days of both years, where the file's count and the estimate differ.
  EXPECT_EQ(jdToHijri(files.hijri(), 2454475), (CalendarDate{1428, 12, 30}));
  EXPECT_EQ(jdToHijri(files.hijri(), 2454829), (CalendarDate{1429, 12, 29}));
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 3, 12), 2454546);
}

TEST(HijriCalendar, MonthTables) {
  MemoryDataFiles files;
  const HijriMonthTable leap = hijriMonthTable(files.hijri(), 1428);
  const HijriMonthTable common = hijriMonthTable(files.hijri(), 1429);
  EXPECT_EQ(leap[12], 30);
  EXPECT_EQ(common[12], 29);
  EXPECT_EQ(common[0], 0);
  EXPECT_EQ(leap[0], 0);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(common[k], k % 2 ? 30 : 29);
}

// A year outside the span the value reads ahead still follows its own
// section; a section name that is not the year's own decimal text is not it.
TEST(HijriCalendar, SectionsOutsideTheReadAheadSpanCount) {
  MemoryDataFiles files("[1700]\n1=29\n2=30\n[01800]\n1=29\n[-3]\n12=30\n");
  const HijriMonths& months = files.hijri();
  EXPECT_EQ(hijriMonthTable(months, 1700)[1], 29);
  EXPECT_EQ(hijriMonthTable(months, 1700)[2], 30);
  EXPECT_EQ(hijriToJd(months, 1700, 3, 1), hijriToJd(months, 1700, 1, 1) + 59);
  EXPECT_EQ(jdToHijri(months, hijriToJd(months, 1700, 1, 29) + 1), (CalendarDate{1700, 2, 1}));
  EXPECT_EQ(hijriMonthTable(months, 1800)[1], 30);
  EXPECT_EQ(hijriMonthTable(months, -3)[12], 30);
  EXPECT_EQ(hijriMonthTable(months, -4)[12], isArithmeticHijriLeap(-4) ? 30 : 29);
}

// The span read ahead reads only the years that have a section: every year
// of it has the table its section's keys give (with "0" of a common year),
// the arithmetic one where there is none, also beside a name that only
// looks like a year's.
TEST(HijriCalendar, EveryYearReadAheadHasTheTableItsKeysGive) {
  MemoryDataFiles files(
      "[1]\n1=29\n[0300]\n1=29\n[301]\n12=30\n0=1\n[1300]\n2=30\n7=29\n[1429]\n0=1\n"
      "[1600]\n12=31\n[1601]\n1=29\n");
  const HijriMonths& months = files.hijri();
  for (int32_t year = 1; year <= 1601; ++year) {
    const std::u16string section = itow(year);
    HijriMonthTable byKeys{};
    byKeys.slot[0] =
        isArithmeticHijriLeap(year) ? 0 : files.readInteger(DataFile::Calendar, section, u"0", 0);
    for (int32_t k = 1; k <= 12; ++k) {
      byKeys.slot[k] =
          files.readInteger(DataFile::Calendar, section, itow(k), arithmeticHijriMonthLength(year, k));
    }
    const HijriMonthTable read = hijriMonthTable(months, year);
    ASSERT_EQ(std::vector<int32_t>(std::begin(read.slot), std::end(read.slot)),
              std::vector<int32_t>(std::begin(byKeys.slot), std::end(byKeys.slot)))
        << year;
  }
  EXPECT_EQ(hijriMonthTable(months, 300)[1], 30);  // "0300" is no section of 300
  EXPECT_EQ(hijriMonthTable(months, 1300)[2], 30);
}

// Real Iranian years start off the arithmetic cycle; the day of a year then
// must be the same in both directions.
TEST(HijriCalendar, FileYearStartsAreUsedBothWays) {
  MemoryDataFiles files(
      "[value]\nminJulianday=2454121\nmaxJulianday=2460000\nminYear=1428\n"
      "1428=-1\n1429=1\n1430=1\n"
      "[1428]\n1=29\n2=30\n3=29\n4=30\n5=29\n6=29\n7=30\n8=29\n9=30\n10=29\n11=30\n12=29\n");
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 1, 1), 2454121 + 353);
  EXPECT_EQ(hijriToJd(files.hijri(), 1430, 1, 1), 2454121 + 353 + 355);
  EXPECT_EQ(hijriToJd(files.hijri(), 1431, 1, 1), 2454121 + 353 + 355 + 355);
  EXPECT_EQ(jdToHijri(files.hijri(), 2454121 + 353), (CalendarDate{1429, 1, 1}));
  EXPECT_EQ(jdToHijri(files.hijri(), 2454121 + 352), (CalendarDate{1428, 12, 29}));
  EXPECT_EQ(jdToHijri(files.hijri(), 2454121 + 29), (CalendarDate{1428, 2, 1}));
  for (JulianDay jd = 2454000; jd < 2462000; ++jd) {
    const CalendarDate h = jdToHijri(files.hijri(), jd);
    ASSERT_EQ(hijriToJd(files.hijri(), h.year, h.month, h.day), jd) << jd;
  }
}

// Whatever the file holds, every result is a date with a month of 1 to 12 and
// a day of at least 1, and no computation overflows.
TEST(HijriCalendar, HostileFilesGiveValidDates) {
  const std::string_view files[] = {
      "[value]\nminJulianday=2454121\nminYear=1428\nmaxJulianday=2460000\n"
      "[1430]\n1=0\n2=45\n3=0\n4=0\n5=0\n6=0\n7=0\n8=0\n9=0\n10=0\n11=0\n12=0\n",
      "[value]\nminJulianday=2454121\nminYear=1428\n[1429]\n1=-5\n12=2000000000\n",
      "[value]\nminJulianday=2147483647\nminYear=2147483647\nmaxJulianday=-5\n",
      "[value]\nminJulianday=1\nminYear=-2147483648\nmaxYear=2147483647\n",
      "[value]\nminJulianday=1948440\nminYear=1\nmaxJulianday=3043968\n",
  };
  for (std::string_view text : files) {
    MemoryDataFiles file(text);
    for (JulianDay jd = 121000; jd < 3100000; jd += 997) {
      const CalendarDate h = jdToHijri(file.hijri(), jd);
      ASSERT_GE(h.month, 1) << text << jd;
      ASSERT_LE(h.month, 12) << text << jd;
      ASSERT_GE(h.day, 1) << text << jd;
      hijriToJd(file.hijri(), h.year, h.month, h.day);
      hijriToJd(file.hijri(), h.year, 13, 31);
      hijriToJd(file.hijri(), h.year, 0, 0);
    }
    clampYear(file.hijri().limits, 2000, ModeHijri);
  }
}

TEST(HijriCalendar, ClampYear) {
  {
    MemoryDataFiles files(ExampleFile);
    struct Case {
      int32_t in, out;
      CalendarMode mode;
    };
    const Case cases[] = {{4000, 3621, ModeJalali}, {-5000, -4379, ModeJalali}, {2008, 2008, ModeMiladi},
                          {1990, 2007, ModeHijri},  {2007, 2007, ModeHijri},    {2008, 2007, ModeHijri},
                          {2020, 2007, ModeHijri}};
    for (const Case& c : cases) EXPECT_EQ(clampYear(files.hijri().limits, c.in, c.mode), c.out) << c.in;
  }
}

TEST(HijriCalendar, ArithmeticCycleAgreesWithItsTable) {
  MemoryDataFiles files;
  for (int32_t y = -100; y < 2000; ++y) {
    const int32_t length = hijriToJd(files.hijri(), y + 1, 1, 1) - hijriToJd(files.hijri(), y, 1, 1);
    ASSERT_EQ(length, isArithmeticHijriLeap(y) ? 355 : 354) << y;
  }
  for (JulianDay jd = 1900000; jd < 2700000; ++jd) {
    const CalendarDate h = jdToHijri(files.hijri(), jd);
    ASSERT_EQ(hijriToJd(files.hijri(), h.year, h.month, h.day), jd) << jd;
  }
}

// The arithmetic year starts and month lengths the calendar.ini generator
// shares, negative years included (the cycle runs on backwards).
TEST(HijriCalendar, ArithmeticYearStartAndMonthLengths) {
  EXPECT_EQ(arithmeticHijriYearStart(1), 1948440);
  EXPECT_EQ(arithmeticHijriYearStart(0), 1948086);
  EXPECT_EQ(arithmeticHijriYearStart(-1), 1948086 - 355);  // -1 is a leap year
  EXPECT_EQ(arithmeticHijriYearStart(-30), 1948086 - 10631);
  EXPECT_EQ(arithmeticHijriYearStart(-31), 1948086 - 10631 - 355);
  MemoryDataFiles files;
  for (int32_t y = -100; y < 2000; ++y) {
    int32_t months = 0;
    for (int32_t m = 1; m <= 12; ++m) months += arithmeticHijriMonthLength(y, m);
    ASSERT_EQ(arithmeticHijriYearStart(y + 1) - arithmeticHijriYearStart(y), months) << y;
    ASSERT_EQ(months, isArithmeticHijriLeap(y) ? 355 : 354) << y;
    ASSERT_EQ(arithmeticHijriYearStart(y), hijriToJd(files.hijri(), y, 1, 1)) << y;
  }
  EXPECT_EQ(arithmeticHijriMonthLength(1429, 1), 30);
  EXPECT_EQ(arithmeticHijriMonthLength(1429, 2), 29);
  EXPECT_EQ(arithmeticHijriMonthLength(1428, 12), 30);
  EXPECT_EQ(arithmeticHijriMonthLength(1429, 12), 29);
}

// The month tables are read once per version of the file: conversions read
// nothing, and the value built after an edit shows it.
TEST(HijriCalendar, TablesFollowTheFileVersion) {
  MemoryDataFiles files(ExampleFile);
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 3, 1), 2454535);
  files.lookups = 0;
  for (JulianDay jd = 2454121; jd <= 2454829; ++jd) jdToHijri(files.hijri(), jd);
  for (int32_t m = 1; m <= 12; ++m) hijriToJd(files.hijri(), 1428, m, 1);
  EXPECT_EQ(files.lookups, 0);

  constexpr std::string_view Safar = "[1429]\r\n1=30\r\n2=29";
  std::string edited(ExampleFile);
  edited.replace(edited.find(Safar), Safar.size(), "[1429]\r\n1=30\r\n2=30");
  files.setCalendar(edited);
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 3, 1), 2454536);
  EXPECT_EQ(jdToHijri(files.hijri(), 2454535), (CalendarDate{1429, 2, 30}));
}

// The range values come from the same version of the file as the month
// tables: an edit that moves the range shows in both at once.
TEST(HijriCalendar, AnEditedRangeShowsWithItsTables) {
  MemoryDataFiles files(ExampleFile);
  EXPECT_EQ(files.hijri().limits.maxJulianday, 2454829);
  std::string edited(ExampleFile);
  edited.replace(edited.find("maxJulianday=2454829"), 20, "maxJulianday=2454700");
  edited.replace(edited.find("[1429]\r\n1=30"), 13, "[1429]\r\n1=29");
  files.setCalendar(edited);
  EXPECT_EQ(files.hijri().limits.maxJulianday, 2454700);
  EXPECT_EQ(hijriToJd(files.hijri(), 1429, 2, 1), 2454476 + 29);
}

// A reader over calendar.ini alone that says when it was edited: the next
// build of the value follows the edit, as the program's owner rebuilds it.
class EditedCalendar final : public DataFileReader {
 public:
  explicit EditedCalendar(std::string_view calendar) { set(calendar); }
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    if (file != DataFile::Calendar) return fallback;
    return profileIntegerOf(calendar_.find(section, key), fallback);
  }
  std::u16string readString(DataFile, std::u16string_view, std::u16string_view) override { return {}; }
  std::vector<std::u16string> sectionNames(DataFile file) override {
    return file == DataFile::Calendar ? calendar_.sectionNames() : std::vector<std::u16string>{};
  }
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override {
    return file == DataFile::Calendar ? calendar_.keyNames(section) : std::vector<std::u16string>{};
  }
  void set(std::string_view calendar) { calendar_ = ProfileContent::parse(calendar); }

 private:
  ProfileContent calendar_;
};

TEST(HijriCalendar, TheNextBuildAfterAnEditFollowsIt) {
  EditedCalendar reader(ExampleFile);
  const HijriMonths before = loadHijriMonths(reader);
  EXPECT_EQ(hijriToJd(before, 1429, 3, 1), 2454535);
  constexpr std::string_view Safar = "[1429]\r\n1=30\r\n2=29";
  std::string edited(ExampleFile);
  edited.replace(edited.find(Safar), Safar.size(), "[1429]\r\n1=30\r\n2=30");
  reader.set(edited);
  const HijriMonths after = loadHijriMonths(reader);
  EXPECT_EQ(hijriToJd(after, 1429, 3, 1), 2454536);
  EXPECT_EQ(jdToHijri(after, 2454535), (CalendarDate{1429, 2, 30}));
  // The value built before is a value: the edit does not reach it.
  EXPECT_EQ(hijriToJd(before, 1429, 3, 1), 2454535);
}

}  // namespace

namespace {

// The year-by-year reading of a day that the month index stands for, from
// the value's own year starts and running sums: the file's years from
// minJulianday on, the arithmetic years before it (and without a file); in
// a year the first month whose running sum reaches the day, month 12 for a
// day past the sums.
CalendarDate dateByYears(const HijriMonths& f, JulianDay jd) {
  int64_t year = 0;
  int64_t yearStart = 0;
  if (f.usable && jd >= f.limits.minJulianday) {
    const int64_t offset = int64_t{jd} - f.limits.minJulianday;
    const auto after = std::upper_bound(f.start.begin(), f.start.end(), offset);
    year = f.limits.minYear + (after - f.start.begin()) - 1;
    yearStart = f.limits.minJulianday + *(after - 1);
    // Past the file's last year: years of 354 days.
    const int64_t yearsPast = offset >= f.start.back() ? (offset - f.start.back()) / 354 : 0;
    year += yearsPast;
    yearStart += yearsPast * 354;
  } else {
    year = (int64_t{jd} - 1948440) * 30 / 10631;
    while (arithmeticHijriYearStart(year) > jd) --year;
    while (arithmeticHijriYearStart(year + 1) <= jd) ++year;
    yearStart = arithmeticHijriYearStart(year);
  }
  const HijriMonthTable& sums = f.yearSums.at(static_cast<size_t>(year - f.firstYear));
  const int64_t dayOfYear = jd - yearStart + 1;
  int32_t month = 1;
  while (month < 12 && sums[month] < dayOfYear) ++month;
  return {static_cast<int32_t>(year), month, static_cast<int32_t>(dayOfYear - sums[month - 1])};
}

std::string shippedCalendarIni() {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/calendar/calendar.ini", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The month index answers as the year-by-year reading on every day it
// covers, for the shipped file, no file, and files whose month sections do
// not add up to their years, skip months, or start the file's years away
// from the arithmetic ones; the days just outside it convert as before.
TEST(HijriCalendar, TheMonthIndexAnswersAsTheYearsDo) {
  const std::string shipped = shippedCalendarIni();
  ASSERT_FALSE(shipped.empty());
  struct Case {
    const char* what;
    std::optional<std::string_view> file;
    bool monthsSpanBlocks;
  };
  const Case cases[] = {
      {"the shipped file", shipped, true},
      {"no file", std::nullopt, true},
      {"the example file", ExampleFile, true},
      {"sections short, long and with empty months",
       "[value]\nminJulianday=2454121\nminYear=1428\nmaxJulianday=2460000\n1430=-1\n"
       "[1429]\n12=20\n[1430]\n1=0\n2=45\n3=0\n[1431]\n11=60\n12=40\n[1432]\n12=0\n",
       true},
      {"the file's first year 20 days after its arithmetic start",
       "[value]\nminJulianday=2454141\nminYear=1428\nmaxJulianday=2460000\n", true},
      // The arithmetic year before ends in a month of 10 days.
      {"the file's first year 20 days before its arithmetic start",
       "[value]\nminJulianday=2454101\nminYear=1428\nmaxJulianday=2460000\n", false},
      {"a month shorter than a block",
       "[value]\nminJulianday=2454121\nminYear=1428\nmaxJulianday=2460000\n[1430]\n5=3\n6=55\n", false},
  };
  for (const Case& c : cases) {
    MemoryDataFiles files(c.file);
    const HijriMonths& months = files.hijri();
    ASSERT_LT(months.indexedFirst, months.indexedEnd) << c.what;
    EXPECT_EQ(months.blockDays > 0, c.monthsSpanBlocks) << c.what;
    for (JulianDay jd = months.indexedFirst; jd < months.indexedEnd; ++jd)
      ASSERT_EQ(jdToHijri(months, jd), dateByYears(months, jd)) << c.what << ", day " << jd;
    // Around both ends of the index: one date a day, in order.
    for (const JulianDay edge : {months.indexedFirst, months.indexedEnd}) {
      for (JulianDay jd = edge - 40; jd < edge + 40; ++jd) {
        const CalendarDate h = jdToHijri(months, jd);
        const CalendarDate next = jdToHijri(months, jd + 1);
        ASSERT_TRUE(next.day == h.day + 1 || next.day == 1) << c.what << ", day " << jd;
      }
    }
  }
}

// The value read with one pass a section is the value read one lookup a key
// (the tests' reader makes a lookup a key): year starts, every year's
// table and every day, for the shipped file and files that write their keys
// in other ways, repeat them or leave them empty.
TEST(HijriCalendar, ReadingASectionAtOnceGivesTheValueOfItsLookups) {
  const std::string shipped = shippedCalendarIni();
  ASSERT_FALSE(shipped.empty());
  const std::string_view files[] = {
      shipped,
      ExampleFile,
      "[value]\nminJulianday=2454121\nmaxJulianday=2460000\nminYear=1428\n1428=-1\n01429=1\n1429=\n"
      "1430=1\n1430=-1\n-0=1\n[1429]\n0=1\n01=29\n12=30\n12=29\n[1430]\n2=0x1e\n3=\"29\"\n11=-5\n"
      "[1431]\n0=1\n[VALUE]\n1431=1\n",
      "[value]\nminJulianday=100\nmaxJulianday=900000\nminYear=-2000\n-1999=1\n-1=-1\n0=1\n[-5]\n12=30\n",
  };
  for (const std::string_view text : files) {
    MemoryDataFiles byKeys(text);
    DataFileBytes bytes;
    bytes.of(DataFile::Calendar) = std::string(text);
    ParsedDataFiles parsed(bytes);
    const HijriMonths& expected = byKeys.hijri();
    const HijriMonths read = loadHijriMonths(parsed);
    ASSERT_EQ(read.start, expected.start) << text.substr(0, 60);
    ASSERT_EQ(read.firstYear, expected.firstYear);
    for (int32_t year = -2100; year <= 1700; ++year) {
      const HijriMonthTable a = hijriMonthTable(read, year), b = hijriMonthTable(expected, year);
      ASSERT_TRUE(std::equal(std::begin(a.slot), std::end(a.slot), std::begin(b.slot))) << year;
    }
    const JulianDay from = std::min(expected.indexedFirst, expected.limits.minJulianday) - 400;
    for (JulianDay jd = from; jd < expected.indexedEnd + 400; ++jd)
      ASSERT_EQ(jdToHijri(read, jd), jdToHijri(expected, jd)) << jd;
  }
}

// The month starts read ahead follow the years' tables: a month's first day
// is its length after the month before's, and without a file the first
// month starts the arithmetic year.
TEST(HijriCalendar, MonthStartsFollowTheTables) {
  const std::string shipped = shippedCalendarIni();
  ASSERT_FALSE(shipped.empty());
  for (const std::optional<std::string_view> file :
       {std::optional<std::string_view>(shipped), std::optional<std::string_view>(),
        std::optional<std::string_view>(ExampleFile)}) {
    MemoryDataFiles files(file);
    const HijriMonths& months = files.hijri();
    const int32_t end = months.firstYear + static_cast<int32_t>(months.yearTables.size());
    for (int32_t year = months.firstYear; year < end; ++year) {
      const HijriMonthTable table = hijriMonthTable(months, year);
      for (int32_t m = 1; m < 12; ++m)
        ASSERT_EQ(hijriToJd(months, year, m + 1, 1) - hijriToJd(months, year, m, 1), table[m])
            << year << "-" << m;
      if (!file) {
        ASSERT_EQ(hijriToJd(months, year, 1, 1), arithmeticHijriYearStart(year)) << year;
      }
    }
  }
}
