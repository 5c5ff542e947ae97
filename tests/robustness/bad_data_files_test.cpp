// The data files as users may leave them: missing, empty, cut short, binary,
// huge, in a broken encoding, repetitive, or replaced between two paints. The
// page still draws, lookups fall back to their defaults, and the files are
// never written; the command-line tools name a file they cannot read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "reader/data_file_reader.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "occasions/calendar_data_loader.h"
#include "events/events_dialog.h"
#include "events/full_month_page.h"
#include "occasions/occasions.h"
#include "page/recording_surface.h"
#include "shell/rules/calendar_data_files.h"

namespace fs = std::filesystem;

namespace {

// The undamaged base for the bad variants. Its limits enclose day 2454546 (2008-03-20), the day
// the tests ask about, so a table that loads would cover that day.
const std::string GoodCalendar =
    "[value]\r\nminJulianday=2454121\r\nmaxJulianday=2454829\r\nminYear=1428\r\n"
    "maxYear=1429\r\nendHijri=2454829\r\n1428=1\r\n";
// The section is the Jalali month, the key the day, and the 1 after the comma marks a holiday:
// 1387/1/1 is one as long as this line is read.
const std::string GoodEvents = "[01]\r\n1=\xD9\x86\xD9\x88\xD8\xB1\xD9\x88\xD8\xB2,1\r\n";

// Appends whole units until at least the given size is reached, so the result can run over by less
// than one unit, which the reserve allows for. The unit must not be empty, or the loop never ends.
std::string repeated(const std::string& unit, size_t bytes) {
  std::string out;
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  return out;
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated. Each byte is the
// low eight bits of one draw, so NULs and line ends can occur too.
std::string garbage(size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(bytes, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

// One way to spoil a file: make gets the good text and returns the bytes to write, and name goes
// into the failure trace. Some makers ignore the good text.
struct BadFile {
  const char* name;
  std::function<std::string(const std::string& good)> make;
};

// The order matters: CommandLineTools picks the 10 MB entry by its index, 4. As an example of a
// cut, the 107-byte calendar keeps 107 / 2 + 3 = 56 bytes and so ends after the "min" of minYear.
const BadFile BadFiles[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"truncated mid-line", [](const std::string& g) { return g.substr(0, g.size() / 2 + 3); }},
    {"truncated mid-UTF-16 unit",
     [](const std::string& g) {
       // The little-endian byte order mark, so each unit below goes out low byte first.
       std::string out = "\xFF\xFE";
       for (char16_t c : fromUtf8(g)) {
         out.push_back(static_cast<char>(c & 0xFF));
         out.push_back(static_cast<char>(c >> 8));
       }
       // An odd count splits a unit: of a final 0D 00 0A 00 only the 0D stays, half a carriage
       // return.
       return out.substr(0, out.size() - 3);
     }},
    {"binary garbage", [](const std::string&) { return garbage(4096, 7); }},
    {"10 MB long", [](const std::string& g) { return g + repeated("[9999]\r\n1=30\r\nx=y\r\n", 10 << 20); }},
    {"one line of 1 MB",
     [](const std::string& g) { return g + "[01]\r\n2=" + std::string(1 << 20, 'x') + ",1\r\n"; }},
    {"invalid UTF-8",
     [](const std::string& g) { return g + "\xC3\x28\xE2\x82\r\n[02]\r\n1=\xF0\x28\x8C\xBC,1\r\n"; }},
    {"invalid UTF-16",
     [](const std::string&) { return std::string("\xFF\xFE\x00\xD8\x5B\x00\x00\xDC=\x00", 10); }},
    {"a section repeated 10,000 times",
     [](const std::string& g) {
       // The unit is 33 bytes, so reaching 340,000 takes 10,304 copies.
       return g + repeated("[value]\r\nminYear=7\r\n[01]\r\n1=x,1\r\n", 10000 * 34);
     }},
};

class BadDataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id too: the same tests of another build may run at once.
    dir_ = fs::temp_directory_path() /
           ("velmora-bad-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(getpid()));
    // Clears what an interrupted run with the same name and process id may have left;
    // MissingFilesGiveDefaults needs an empty folder.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const char* name, const std::string& bytes) {
    // Binary mode keeps the bytes exact. The temporary stream closes at the end of the statement,
    // so a reader made on the next line sees the whole file.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string read(const char* name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Joining an empty name makes the path end in a separator.
  std::u16string folder() const { return fromUtf8((dir_ / "").string()); }

  // Draws every mode's page and the events dialog for a few months.
  static void drawPages(const CalendarData& data) {
    PageRecorder recorder;
    const PageContext page{{393, 509}, &recorder, CalendarDate{2008, 3, 20}, data};
    for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
      for (CalendarDate view : {CalendarDate{2008, 3, 20}, CalendarDate{2026, 12, 22}}) {
        // Only the Hijri view is clamped, to the limits of whatever table was loaded; the other
        // modes take the years 2008 and 2026 as they are. The view is a copy, so the change does
        // not reach the next round.
        if (mode == ModeHijri) view.year = clampYear(data.hijri.limits, view.year, ModeHijri);
        drawMonthPage(page, mode, view);
        paintEventsDialog(*recorder.obtain(), data, view);
      }
    }
    EXPECT_FALSE(recorder.ops.empty());
  }
  fs::path dir_;
};

TEST_F(BadDataFiles, PagesDrawAndFilesStayUntouched) {
  for (const BadFile& bad : BadFiles) {
    // One file is bad at a time and the other good, so each kind of damage is tried on both.
    for (bool calendarIsBad : {true, false}) {
      SCOPED_TRACE(std::string(bad.name) + (calendarIsBad ? " calendar.ini" : " events.ini"));
      const std::string calendar = calendarIsBad ? bad.make(GoodCalendar) : GoodCalendar;
      const std::string events = calendarIsBad ? GoodEvents : bad.make(GoodEvents);
      write("calendar.ini", calendar);
      write("events.ini", events);
      ProfileFileReader reader(folder());
      drawPages(loadCalendarData(reader));
      // Compared after loading and drawing, so a write made by either shows up here.
      EXPECT_EQ(read("calendar.ini"), calendar);
      EXPECT_EQ(read("events.ini"), events);
    }
  }
}

TEST_F(BadDataFiles, MissingFilesGiveDefaults) {
  ProfileFileReader reader(folder());
  const CalendarData data = loadCalendarData(reader);
  // A lower limit of 0 is what stays when no table was loaded.
  EXPECT_EQ(data.hijri.limits.minJulianday, 0);
  EXPECT_EQ(isHoliday(data, 1387, 1, 1), 0);
  EXPECT_EQ(jdToHijri(data.hijri, 2454546), (CalendarDate{1429, 3, 12}));  // the arithmetic calendar
  drawPages(data);
  EXPECT_FALSE(fs::exists(dir_ / "calendar.ini"));
  EXPECT_FALSE(fs::exists(dir_ / "events.ini"));
}

TEST_F(BadDataFiles, GarbageFallsBackToDefaults) {
  write("calendar.ini", garbage(1 << 16, 11));
  write("events.ini", garbage(1 << 16, 12));
  ProfileFileReader reader(folder());
  const CalendarData data = loadCalendarData(reader);
  EXPECT_EQ(data.hijri.limits.minJulianday, 0);
  EXPECT_EQ(isHoliday(data, 1387, 1, 1), 0);
}

// As the program's data owner sees the folder: the stamps change with each
// replacement, and the value built from the bytes then read follows it.
TEST_F(BadDataFiles, FileReplacedBetweenTwoPaints) {
  write("calendar.ini", GoodCalendar);
  write("events.ini", GoodEvents);
  PlatformFileSystem files;
  const CalendarDataPaths paths{folder(), {}, {}, {}};
  // Stamps come before the bytes: a replacement falling between the two then differs from the kept
  // stamp and is read again, where the other order would miss it.
  const CalendarDataStamps before = stampsOf(files, paths);
  const CalendarData first = loadCalendarData(readCalendarDataFiles(files, paths));
  EXPECT_EQ(isHoliday(first, 1387, 1, 1), 1);
  drawPages(first);
  // Replaced by a new file here, but overwritten in place for the third value. The size changes
  // each time as well: 22, 333, then 29 bytes.
  fs::remove(dir_ / "events.ini");
  write("events.ini", garbage(333, 5));
  const CalendarDataStamps replaced = stampsOf(files, paths);
  ASSERT_NE(replaced, before);
  const CalendarData second = loadCalendarData(readCalendarDataFiles(files, paths));
  EXPECT_EQ(isHoliday(second, 1387, 1, 1), 0);
  drawPages(second);
  // The added line falls under the still open [01] section, so it marks 1387/1/2.
  write("events.ini", GoodEvents + "2=x,1\r\n");
  ASSERT_NE(stampsOf(files, paths), replaced);
  const CalendarData third = loadCalendarData(readCalendarDataFiles(files, paths));
  EXPECT_EQ(isHoliday(third, 1387, 1, 2), 1);
  drawPages(third);
  EXPECT_EQ(isHoliday(first, 1387, 1, 1), 1);  // a value built before is kept as it was
}

// The command-line tools draw with bad files and name a file that exists
// but cannot be read, with exit status 1.
TEST_F(BadDataFiles, CommandLineTools) {
  const std::string bin = VELMORA_BINARY_DIR;
  const std::string out = (dir_ / "out.txt").string();
  // Both output streams go to out.txt, which each run overwrites, so a message must be read before
  // the next run.
  auto run = [&](const std::string& args) {
    const int status = std::system((args + " > \"" + out + "\" 2>&1").c_str());
    return WEXITSTATUS(status);
  };
  write("calendar.ini", BadFiles[4].make(GoodCalendar));
  write("events.ini", garbage(5000, 3));
  const std::string dataDir = " --data-dir \"" + dir_.string() + "\"";
  // Damaged but readable files are no error: the tools fall back and exit with 0.
  EXPECT_EQ(run(bin + "/velmora-convert -g 2008-03-20" + dataDir), 0);
  EXPECT_EQ(
      run(bin + "/velmora-page --mode hijri --date 2008-03-20 --today 2008-03-20 --format ops" + dataDir), 0);
  fs::remove(dir_ / "calendar.ini");
  // A folder under the file's name exists but cannot be read as a file, even by root, whom
  // permission bits would not stop.
  fs::create_directory(dir_ / "calendar.ini");
  EXPECT_EQ(run(bin + "/velmora-convert -g 2008-03-20" + dataDir), 1);
  EXPECT_NE(read("out.txt").find("calendar.ini"), std::string::npos);
  EXPECT_NE(run(bin + "/velmora-page --mode jalali --date 2008-03-20 --format ops" + dataDir), 0);
  EXPECT_NE(read("out.txt").find("calendar.ini"), std::string::npos);
  fs::remove(dir_ / "calendar.ini");
  // The calendar is made good again, so that the next failure can only come from events.ini.
  write("calendar.ini", GoodCalendar);
  fs::remove(dir_ / "events.ini");
  fs::create_directory(dir_ / "events.ini");
  EXPECT_NE(run(bin + "/velmora-page --mode jalali --date 2008-03-20 --format ops" + dataDir), 0);
  EXPECT_NE(read("out.txt").find("events.ini"), std::string::npos);
}

}  // namespace
