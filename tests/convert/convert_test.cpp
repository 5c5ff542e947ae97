#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "tests/support/memory_data_files.h"
#include "calendar/persian_calendar.h"
#include "cli/convert/date_lines.h"
#include "tests/support/child_process.h"
#include "text/utf8.h"

namespace {

// The batch takes a checked Gregorian or Persian date as its own conversion:
// every such date within the batch's year bounds converts back to itself.
TEST(ConvertBatch, CheckedGregorianAndPersianDatesAreTheirOwnConversions) {
  for (int32_t y = -4713; y <= 9999; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      for (int32_t d = 1; d <= gregorianMonthDays(y, m); ++d) {
        const JulianDay jd = gregorianToJd(y, m, d);
        if (jd >= 0) {
          ASSERT_EQ(jdToGregorian(jd), (CalendarDate{y, m, d}));
        }
      }
    }
  }
  for (int32_t y = JalaliExactFirstYear; y <= JalaliExactLastYear; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      for (int32_t d = 1; d <= jalaliMonthDays(y, m); ++d) {
        const JulianDay jd = jalaliToJd(y, m, d);
        if (jd >= 0) {
          ASSERT_EQ(jdToJalali(jd), (CalendarDate{y, m, d}));
        }
      }
    }
  }
}

// The output numbers are written two digits at a time: every length and
// sign, as std::to_string writes them.
TEST(ConvertBatch, OutputNumbersOfEveryLength) {
  const int32_t values[] = {0,         1,          9,      10,          42,
                            99,        100,        101,    999,         1000,
                            1387,      99999,      100000, 1234567,     99999999,
                            100000000, 2147483647, -1,     -9,          -10,
                            -99,       -100,       -4713,  -1000000000, -2147483647 - 1};
  for (const int32_t v : values) {
    const ThreeCalendarDay day{2454546, {v, 1, 10}, {99, v, 2}, {v, v, v}};
    const std::string n = std::to_string(v);
    EXPECT_EQ(batchOutputLine(day), n + " 1 10 99 " + n + " 2 " + n + " " + n + " " + n + " 3");
  }
}

TEST(ConvertBatch, Lines) {
  MemoryDataFiles files;
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"G 2008 3 20", "2008 3 20 1387 1 1 1429 3 12 3"},
      {"J 1387 1 1", "2008 3 20 1387 1 1 1429 3 12 3"},
      {"H 1429 3 12\r", "2008 3 20 1387 1 1 1429 3 12 3"},
      {"g 2000 1 1", "2000 1 1 1378 10 11 1420 9 24 5"},
      {"  G\t2008  1 31 ", "2008 1 31 1386 11 11 1429 1 22 3"},
      {"J 1387 12 30", "2009 3 20 1387 12 30 1430 3 23 4"},  // a leap year's Esfand
      {"G +2008 3 20", "2008 3 20 1387 1 1 1429 3 12 3"},
  };
  for (const Case& c : cases) {
    const BatchResult r = convertBatchLine(files.hijri(), c.in);
    ASSERT_TRUE(r.ok) << c.in << ": " << r.error;
    EXPECT_EQ(batchOutputLine(r.day), c.out) << c.in;
  }
}

TEST(ConvertBatch, MalformedLines) {
  MemoryDataFiles files;
  const char* bad[] = {"",
                       "X 2008 3 20",
                       "G 2008 3",
                       "G 2008 3 20 1",
                       "G 2008 x 20",
                       "G 2008 13 1",
                       "J 1387 14 1",
                       "H 1429 -1 1",
                       "G 99999 1 1",
                       "G 2008 3 -1",
                       "G -4713 1 1",
                       "G 2008 3 20x",
                       "G 2147483648 1 1",
                       "G2008 3 20"};
  for (const char* line : bad) {
    const BatchResult r = convertBatchLine(files.hijri(), line);
    EXPECT_FALSE(r.ok) << line;
    EXPECT_FALSE(r.error.empty()) << line;
  }
}

// Days that do not exist are refused, as by -g, -j and -q, never moved on
// into the next month.
TEST(ConvertBatch, ImpossibleDatesAreRefused) {
  MemoryDataFiles files;
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"G 2024 2 30", "that month has days 1 to 29"},     {"G 2008 1 32", "that month has days 1 to 31"},
      {"G 2008 1 0", "that month has days 1 to 31"},      {"J 1386 12 30", "that month has days 1 to 29"},
      {"J 1386 13 1", "month must be 1 to 12"},           {"H 1429 0 1", "month must be 1 to 12"},
      {"H 1429 1 31", "that month has days 1 to 30"},     {"J 3178 1 1", "year out of range (-61 to 3177)"},
      {"J -62 12 29", "year out of range (-61 to 3177)"}, {"J 9378 12 28", "year out of range (-61 to 3177)"},
  };
  for (const auto& c : cases) {
    const BatchResult r = convertBatchLine(files.hijri(), c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.error, c.reason) << c.line;
  }
}

// A Gregorian or Hijri date whose Persian date lies outside the exact years
// is refused as a Persian date there would be, on a batch line and by -g and
// -q alike; the days just inside are accepted.
TEST(ConvertBatch, DatesOutsideThePersianYearsAreRefused) {
  MemoryDataFiles files;
  const JulianDay first = jalaliToJd(JalaliExactFirstYear, 1, 1);
  const JulianDay last = jalaliToJd(JalaliExactLastYear, 12, jalaliMonthDays(JalaliExactLastYear, 12));
  const std::string reason = "its Persian date falls outside the years -61 to 3177";
  const auto line = [](char calendar, const CalendarDate& d) {
    return std::string(1, calendar) + " " + std::to_string(d.year) + " " + std::to_string(d.month) + " " +
           std::to_string(d.day);
  };
  const struct {
    JulianDay jd;
    bool accepted;
  } days[] = {{first, true}, {first - 1, false}, {last, true}, {last + 1, false}, {first - 100000, false}};
  for (const auto& day : days) {
    for (const auto& [calendar, date] :
         {std::pair{'G', jdToGregorian(day.jd)}, std::pair{'H', jdToHijri(files.hijri(), day.jd)}}) {
      const std::string text = line(calendar, date);
      const BatchResult r = convertBatchLine(files.hijri(), text);
      EXPECT_EQ(r.ok, day.accepted) << text;
      if (!day.accepted) {
        EXPECT_EQ(r.error, reason) << text;
      }
      JulianDay jd = 0;
      std::string why;
      const std::string option =
          std::to_string(date.year) + "-" + std::to_string(date.month) + "-" + std::to_string(date.day);
      EXPECT_EQ(parseCalendarDate(files.hijri(), option, calendar == 'G' ? 'g' : 'q', jd, why), day.accepted)
          << text;
      if (!day.accepted) {
        EXPECT_EQ(why, reason) << text;
      }
    }
  }
}

// A day outside the Hijri table is refused with the table's first and last
// days as ISO dates: the year as it is (no padding, a sign before zero), the
// month and day in two digits.
TEST(ConvertBatch, TheHijriTableMessageNamesItsDays) {
  const struct {
    CalendarDate first, last;
    const char* span;
  } tables[] = {
      {{622, 7, 19}, {2077, 11, 17}, "(622-07-19 to 2077-11-17)"},
      {{-5, 1, 2}, {12, 10, 31}, "(-5-01-02 to 12-10-31)"},
  };
  for (const auto& t : tables) {
    HijriMonths hijri;
    hijri.limits.minJulianday = gregorianToJd(t.first);
    hijri.limits.maxJulianday = gregorianToJd(t.last);
    EXPECT_EQ(hijriTableProblem(hijri, hijri.limits.maxJulianday), "");
    EXPECT_EQ(hijriTableProblem(hijri, hijri.limits.maxJulianday + 1),
              std::string("the day lies outside the Hijri table of calendar.ini ") + t.span +
                  ", where no tool gives a Hijri date");
  }
}

// The accepted Persian years are exactly those where every date converts to
// a day number and back unchanged.
TEST(ConvertDates, EveryAcceptedPersianDateConvertsBack) {
  MemoryDataFiles files;
  std::string reason;
  JulianDay jd = 0;
  for (int32_t y = JalaliExactFirstYear; y <= JalaliExactLastYear; ++y) {
    for (int32_t m = 1; m <= 12; ++m) {
      for (int32_t d = 1; d <= jalaliMonthDays(y, m); ++d) {
        const std::string text = std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
        ASSERT_TRUE(parseCalendarDate(files.hijri(), text, 'j', jd, reason)) << text << ": " << reason;
        const CalendarDate back = jdToJalali(jd);
        ASSERT_TRUE(back.year == y && back.month == m && back.day == d) << text;
      }
    }
  }
  for (const char* outside : {"-62-01-01", "3178-01-01", "9378-12-28"}) {
    EXPECT_FALSE(parseCalendarDate(files.hijri(), outside, 'j', jd, reason)) << outside;
    EXPECT_EQ(reason, "year out of range (-61 to 3177)");
  }
}

TEST(ConvertDates, ParseAndValidate) {
  MemoryDataFiles files;
  JulianDay jd = 0;
  std::string reason;
  EXPECT_TRUE(parseCalendarDate(files.hijri(), "2008-03-20", 'g', jd, reason));
  EXPECT_EQ(jd, 2454546);
  EXPECT_TRUE(parseCalendarDate(files.hijri(), "1387-01-01", 'j', jd, reason));
  EXPECT_EQ(jd, 2454546);
  EXPECT_TRUE(parseCalendarDate(files.hijri(), "1429-03-12", 'q', jd, reason));
  EXPECT_EQ(jd, 2454546);
  EXPECT_TRUE(parseCalendarDate(files.hijri(), "1387-12-30", 'j', jd, reason));  // a leap year's Esfand
  const struct {
    const char* text;
    char calendar;
  } invalid[] = {{"2008-02-30", 'g'}, {"2008-13-01", 'g'}, {"2008-3", 'g'},
                 {"2008/03/20", 'g'}, {"", 'g'},           {"2008-03-20-1", 'g'},
                 {"1386-12-30", 'j'}, {"1429-13-01", 'q'}, {"2008--3-20", 'g'}};
  for (const auto& c : invalid) {
    EXPECT_FALSE(parseCalendarDate(files.hijri(), c.text, c.calendar, jd, reason)) << c.text;
  }
}

TEST(ConvertDates, LinesLikeTheTrayTooltip) {
  MemoryDataFiles files;
  const std::u16string lines = threeCalendarLines(files.hijri(), threeCalendarDay(files.hijri(), 2454546));
  EXPECT_EQ(toUtf8(lines.substr(0, lines.find(u'\n'))), " پنجشنبه,1 فروردین ,1387");
  EXPECT_NE(lines.find(u"\nThursday,20 March,2008\n"), std::u16string::npos);
  // A Monday: the third line begins with the Arabic name's own blank.
  const std::u16string monday = threeCalendarLines(files.hijri(), threeCalendarDay(files.hijri(), 2454543));
  EXPECT_NE(monday.find(u"\n الاثنين,"), std::u16string::npos);
}

// The command line itself: exit statuses and messages.
ChildRun convert(std::vector<std::string> args, const ChildOptions& options = {}) {
  args.insert(args.begin(), programPath("velmora-convert"));
  return runChild(args, options);
}

TEST(ConvertCommand, StatusesAndMessages) {
  EXPECT_EQ(convert({"-g", "2008-02-30"}).status, 2);
  EXPECT_EQ(convert({"-g", "2008-02-30"}).err,
            "velmora-convert: invalid date '2008-02-30': that month has days 1 to 29\n");
  EXPECT_EQ(convert({"-j", "9378-12-28"}).err,
            "velmora-convert: invalid date '9378-12-28': year out of range (-61 to 3177)\n");
  EXPECT_EQ(convert({"--frobnicate"}).status, 2);
  EXPECT_EQ(convert({"--help"}).status, 0);
  EXPECT_EQ(convert({"--version"}).status, 0);
  EXPECT_EQ(convert({"--batch"}).status, 0);
  const ChildRun batch = convert({"--batch"}, withInput("G 1 2\nG 2024 2 30\nG 2024 2 29\n"));
  EXPECT_EQ(batch.status, 1);
  EXPECT_EQ(batch.out,
            "error: expected YEAR MONTH DAY as whole numbers\n"
            "error: that month has days 1 to 29\n"
            "2024 2 29 1402 12 10 1445 8 19 3\n");
}

// A folder named by --data-dir must exist and hold a readable calendar.ini.
TEST(ConvertCommand, DataFolderProblemsExitWithOne) {
  const ScratchFolder data("convert-data");
  std::filesystem::create_directory(data.path / "empty");
  std::filesystem::create_directories(data.path / "unreadable" / "calendar.ini");  // no file
  const std::string missing = data.file("no-such-folder");
  const struct {
    std::string dir;
    std::string message;
  } cases[] = {
      {missing, "data folder " + missing + " does not exist"},
      {data.file("empty"), "no calendar.ini in the data folder " + data.file("empty")},
      {data.file("unreadable"), "cannot read calendar.ini in " + data.file("unreadable")},
  };
  for (const auto& c : cases) {
    const ChildRun r = convert({"-g", "2008-03-20", "--data-dir", c.dir});
    EXPECT_EQ(r.status, 1) << c.dir;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "velmora-convert: " + c.message + "\n");
  }
}

// A byte-order mark (as older Notepad writes) before the first line is
// skipped; anywhere else it is text like any other.
TEST(ConvertCommand, BatchSkipsAByteOrderMarkBeforeTheFirstLine) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string day = "2024 2 29 1402 12 10 1445 8 19 3\n";
  const struct {
    std::string input;
    int status;
    std::string out;
  } cases[] = {
      {bom + "G 2024 2 29\n", 0, day},
      {bom + "G 2024 2 29\r\nG 2024 2 29\r\n", 0, day + day},
      {bom + "\n", 1, "error: empty line\n"},
      {"G 2024 2 29\n" + bom + "G 2024 2 29\n", 1, day + "error: calendar must be G, J or H\n"},
  };
  for (const auto& c : cases) {
    const ChildRun r = convert({"--batch"}, withInput(c.input));
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(r.out, c.out) << c.input;
  }
}

// No input can exhaust the memory: a line longer than the bound stops the
// run with a clear message after the lines before it, even an endless one
// under a memory limit; a line of exactly the bound is still read.
TEST(ConvertCommand, BatchLinesAreBounded) {
  const std::string day = "2024 2 29 1402 12 10 1445 8 19 3\n";
  const std::string bounded = "G 2024 2 29" + std::string(4096 - 11, ' ');
  const std::string stop = "velmora-convert: line 2 is longer than 4096 bytes; the run stops there\n";
  const struct {
    std::string input;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {"G 2024 2 29\n" + bounded + "\n", 0, day + day, ""},
      {"G 2024 2 29\n" + bounded + " \nG 2024 2 29\n", 1, day, stop},
      {"G 2024 2 29\n" + std::string(1 << 20, '7'), 1, day, stop},
  };
  for (const auto& c : cases) {
    const ChildRun r = convert({"--batch"}, withInput(c.input));
    EXPECT_EQ(r.status, c.status) << c.input.size();
    EXPECT_EQ(r.out, c.out) << c.input.size();
    EXPECT_EQ(r.err, c.err) << c.input.size();
  }
  ChildOptions endless;
  endless.stdinPath = "/dev/zero";
  endless.memoryLimit = long{256} << 20;
  const ChildRun r = convert({"--batch"}, endless);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "velmora-convert: line 1 is longer than 4096 bytes; the run stops there\n");
}

// An empty calendar.ini, or one without its table, is a data problem, as it
// is for every tool: the Hijri dates would silently be the arithmetic ones.
TEST(ConvertCommand, ACalendarIniWithoutItsTableIsRefused) {
  const ScratchFolder data("convert-no-table");
  for (const char* text : {"", "[01]\n1=x,1\n", "[value]\nminYear=1\n"}) {
    data.write("calendar.ini", text);
    const ChildRun r = convert({"-g", "2008-03-20", "--data-dir", data.path.string()});
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "velmora-convert: calendar.ini holds no Hijri month table (its section [value] needs "
              "minJulianday, maxJulianday and minYear) in " +
                  data.path.string() + "\n")
        << text;
  }
}

TEST(ConvertCommand, AFullStandardOutputFailsTheRun) {
  const std::string message = "velmora-convert: cannot write standard output: No space left on device\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-g", "2008-03-20"}, {"--help"}, {"--version"}}) {
    const ChildRun r = convert(args, stdoutTo("/dev/full"));
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, message) << args[0];
  }
  ChildOptions batch = stdoutTo("/dev/full");
  batch.input = "G 2008 3 20\n";
  const ChildRun r = convert({"--batch"}, batch);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, message);
}

}  // namespace
