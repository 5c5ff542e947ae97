#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/numerals_and_names.h"
#include "tests/support/memory_data_files.h"
#include "cli/convert/date_lines.h"

namespace {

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
      {"  G\t2008  1 32 ", "2008 2 1 1386 11 12 1429 1 23 4"},  // counts on into February
      {"J 1386 13 1", "2008 3 21 1387 1 2 1429 3 13 4"},       // month 13 of a common year
      {"H 1429 0 1", "2007 12 11 1386 9 20 1428 12 1 1"},       // month 0: Dhu al-Hijjah before
      {"G +2008 3 20", "2008 3 20 1387 1 1 1429 3 12 3"},
  };
  for (const Case& c : cases) {
    const BatchResult r = convertBatchLine(c.in);
    ASSERT_TRUE(r.ok) << c.in << ": " << r.error;
    EXPECT_EQ(batchOutputLine(r.day), c.out) << c.in;
  }
}

TEST(ConvertBatch, MalformedLines) {
  MemoryDataFiles files;
  const char* bad[] = {"",           "X 2008 3 20", "G 2008 3",     "G 2008 3 20 1",
                       "G 2008 x 20", "G 2008 13 1", "J 1387 14 1", "H 1429 -1 1",
                       "G 99999 1 1", "G 2008 3 -1", "G -4713 1 1", "G 2008 3 20x",
                       "G 2147483648 1 1", "G2008 3 20"};
  for (const char* line : bad) {
    const BatchResult r = convertBatchLine(line);
    EXPECT_FALSE(r.ok) << line;
    EXPECT_FALSE(r.error.empty()) << line;
  }
}

TEST(ConvertDates, ParseAndValidate) {
  MemoryDataFiles files;
  JulianDay jd = 0;
  std::string reason;
  EXPECT_TRUE(parseCalendarDate("2008-03-20", 'g', jd, reason));
  EXPECT_EQ(jd, 2454546);
  EXPECT_TRUE(parseCalendarDate("1387-01-01", 'j', jd, reason));
  EXPECT_EQ(jd, 2454546);
  EXPECT_TRUE(parseCalendarDate("1429-03-12", 'q', jd, reason));
  EXPECT_EQ(jd, 2454546);
  EXPECT_TRUE(parseCalendarDate("1387-12-30", 'j', jd, reason));  // a leap year's Esfand
  const struct {
    const char* text;
    char calendar;
  } invalid[] = {{"2008-02-30", 'g'}, {"2008-13-01", 'g'}, {"2008-3", 'g'},
                 {"2008/03/20", 'g'}, {"", 'g'},          {"2008-03-20-1", 'g'},
                 {"1386-12-30", 'j'}, {"1429-13-01", 'q'}, {"2008--3-20", 'g'}};
  for (const auto& c : invalid) {
    EXPECT_FALSE(parseCalendarDate(c.text, c.calendar, jd, reason)) << c.text;
  }
}

TEST(ConvertDates, LinesLikeTheTrayTooltip) {
  MemoryDataFiles files;
  const std::u16string lines = threeCalendarLines(threeCalendarDay(2454546));
  EXPECT_EQ(toUtf8(lines.substr(0, lines.find(u'\n'))), " پنجشنبه,1 فروردین ,1387");
  EXPECT_NE(lines.find(u"\nThursday,20 March,2008\n"), std::u16string::npos);
  // A Monday: the third line begins with the Arabic name's own blank.
  const std::u16string monday = threeCalendarLines(threeCalendarDay(2454543));
  EXPECT_NE(monday.find(u"\n الاثنين,"), std::u16string::npos);
}

// The command line itself: exit statuses and messages.
class ConvertCommand : public ::testing::Test {
 protected:
  static int run(const std::string& args, std::string* out = nullptr) {
    const std::string outFile = (std::filesystem::temp_directory_path() / "velmora-convert-out").string();
    const std::string command = std::string("\"") + VELMORA_BINARY_DIR "/velmora-convert\" " +
                                args + " > \"" + outFile + "\" 2>&1";
    const int status = std::system(command.c_str());
    if (out) {
      std::ifstream in(outFile);
      out->assign(std::istreambuf_iterator<char>(in), {});
    }
    return WEXITSTATUS(status);
  }
};

TEST_F(ConvertCommand, StatusesAndMessages) {
  std::string out;
  EXPECT_EQ(run("-g 2008-03-20 --data-dir /nonexistent-velmora-dir", &out), 0);
  EXPECT_NE(out.find("Thursday,20 March,2008"), std::string::npos);
  EXPECT_EQ(run("-g 2008-02-30", &out), 1);
  EXPECT_NE(out.find("invalid date"), std::string::npos);
  EXPECT_EQ(run("--frobnicate", &out), 1);
  EXPECT_EQ(run("--help", &out), 0);
  EXPECT_EQ(run("--version", &out), 0);
  EXPECT_EQ(run("--batch < /dev/null", &out), 0);
  const auto input = std::filesystem::temp_directory_path() / "velmora-convert-in";
  std::ofstream(input) << "G 1 2\n";
  EXPECT_EQ(run("--batch < " + input.string(), &out), 1);
  EXPECT_EQ(out, "error: expected YEAR MONTH DAY as whole numbers\n");

  const auto dir = std::filesystem::temp_directory_path() / "velmora-convert-unreadable";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "calendar.ini");  // exists, but is no file
  EXPECT_EQ(run("-g 2008-03-20 --data-dir " + dir.string(), &out), 2);
  EXPECT_NE(out.find("cannot read calendar.ini"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
