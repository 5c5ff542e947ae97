// The data's owner's view of its files: the stamps it compares when a
// watched folder reported a change, the bytes it reads when one changed,
// from which the pure loader builds the value, and the folders it watches.
#include "shell/rules/calendar_data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "calendar/persian_calendar.h"
#include "occasions/occasions.h"
#include "occasions/personal_occasions.h"
#include "reader/profile_file.h"
#include "tests/support/child_process.h"

namespace {
namespace fs = std::filesystem;

const std::string Calendar =
    "[value]\nminJulianday=2454121\nmaxJulianday=2454829\nminYear=1428\nminMonth=1\n"
    "maxYear=1429\nmaxMonth=12\n[1428]\n1=30\n2=29\n3=30\n4=29\n5=30\n6=29\n7=30\n8=29\n9=30\n"
    "10=29\n11=30\n12=29\n[1429]\n1=30\n2=29\n3=30\n4=29\n5=30\n6=29\n7=30\n8=29\n9=30\n10=29\n"
    "11=30\n12=30\n";

class CalendarDataFilesTest : public ::testing::Test {
 protected:
  static std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  void write(const char* name, const std::string& bytes) const { folder_.write(name, bytes); }
  CalendarData load() { return loadCalendarData(readCalendarDataFiles(files_, paths_)); }
  const ScratchFolder folder_{"watch"};
  const fs::path& dir_ = folder_.path;
  const CalendarDataPaths paths_{u16(folder_.file("")), u16(folder_.file("mine.ini")),
                                 u16(folder_.file("official.txt")), u16(folder_.file("corrections.ini"))};
  PlatformFileSystem files_;
};

// Each file's edit, removal or appearance changes its stamp, so the owner
// reads the bytes again and the next value shows it.
TEST_F(CalendarDataFilesTest, AnEditOfAnyFileChangesTheStampsAndTheNextValue) {
  write("calendar.ini", Calendar);
  write("events.ini", "[01]\n1=first,1\n");
  const CalendarDataStamps first = stampsOf(files_, paths_);
  EXPECT_EQ(stampsOf(files_, paths_), first);  // nothing changed: the value is kept
  EXPECT_EQ(isHoliday(load(), 1387, 1, 1), 1);

  write("events.ini", "[01]\n1=first edited,0\n");
  const CalendarDataStamps edited = stampsOf(files_, paths_);
  EXPECT_NE(edited, first);
  EXPECT_EQ(isHoliday(load(), 1387, 1, 1), 0);

  write("mine.ini", "[01]\n2=mine,1\n");
  const CalendarDataStamps personal = stampsOf(files_, paths_);
  EXPECT_NE(personal, edited);
  EXPECT_EQ(isPersonalHoliday(load(), jalaliToJd(1387, 1, 2)), 1);

  fs::remove(dir_ / "mine.ini");
  EXPECT_NE(stampsOf(files_, paths_), personal);
  EXPECT_EQ(isPersonalHoliday(load(), jalaliToJd(1387, 1, 2)), 0);
}

// The bytes the owner reads build the value a reader over the same folder
// builds: the program and the tools draw the same page.
TEST_F(CalendarDataFilesTest, TheValueFromTheBytesIsTheToolsValue) {
  write("calendar.ini", Calendar);
  write("events.ini", "[01]\n1=new year,1\n[12]\n29=last,1\n[h09]\n1=fast,0\n");
  write("mine.ini", "[02]\n3=mine,1\n");
  const CalendarData fromBytes = load();
  ProfileFileReader reader(paths_.folder, paths_.personal);
  const CalendarData fromReader = loadCalendarData(reader);
  ASSERT_EQ(fromBytes.hijri.limits.minJulianday, fromReader.hijri.limits.minJulianday);
  ASSERT_EQ(fromBytes.hijri.limits.maxJulianday, fromReader.hijri.limits.maxJulianday);
  for (JulianDay jd = fromBytes.hijri.limits.minJulianday; jd <= fromBytes.hijri.limits.maxJulianday; ++jd) {
    const CalendarDate p = jdToJalali(jd);
    ASSERT_EQ(isHoliday(fromBytes, p.year, p.month, p.day), isHoliday(fromReader, p.year, p.month, p.day));
    ASSERT_EQ(isPersonalHoliday(fromBytes, jd), isPersonalHoliday(fromReader, jd));
    ASSERT_EQ(jdToHijri(fromBytes.hijri, jd), jdToHijri(fromReader.hijri, jd));
  }
}

// What is not a readable regular file within its limit is read as missing,
// and a FIFO is never opened (the read would wait for ever).
TEST_F(CalendarDataFilesTest, WhatIsNoReadableFileIsReadAsMissing) {
  write("calendar.ini", Calendar);
  fs::create_directory(dir_ / "events.ini");
  ASSERT_EQ(mkfifo((dir_ / "mine.ini").c_str(), 0600), 0);
  write("corrections.ini", std::string(static_cast<size_t>(MaxCorrectionsFileBytes) + 1, ' '));
  const CalendarDataFiles bytes = readCalendarDataFiles(files_, paths_);
  EXPECT_TRUE(bytes.data.of(DataFile::Calendar).has_value());
  EXPECT_FALSE(bytes.data.of(DataFile::Events).has_value());
  EXPECT_FALSE(bytes.data.of(DataFile::Personal).has_value());
  EXPECT_FALSE(bytes.official.has_value());
  EXPECT_FALSE(bytes.corrections.has_value());
  const CalendarDataPaths none{paths_.folder, {}, {}, {}};
  EXPECT_FALSE(readCalendarDataFiles(files_, none).data.of(DataFile::Personal).has_value());
}

// Either separator, a folder given with its separator, the roots of a
// drive and of POSIX, a relative path and a bare name.
TEST(ParentFolder, IsTheFolderAPathIsIn) {
  const struct {
    std::u16string_view path, parent;
  } cases[] = {
      {u"C:\\Velmora\\user\\events.ini", u"C:\\Velmora\\user"},
      {u"C:\\Program Files\\Velmora\\", u"C:\\Program Files"},
      {u"C:\\Velmora", u"C:\\"},
      {u"C:\\", u"C:\\"},
      {u"velmora/user/", u"velmora"},
      {u"/velmora", u"/"},
      {u"/", u"/"},
      {u"data/sub\\package.ini", u"data/sub"},
      {u"events.ini", u""},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parentFolder(c.path), c.parent) << std::string(c.path.begin(), c.path.end());
  }
}

// A missing folder is watched through its nearest existing ancestor, where
// a folder made on the way to it is reported; a file there is reported
// whether or not it exists, one in an unwatched folder is not.
TEST_F(CalendarDataFilesTest, AFileIsReportedWhereItsNearestExistingFolderIsWatched) {
  fs::create_directories(dir_ / "user" / "data");
  write("user/plain", "a file, not a folder");
  const std::u16string user = u16(folder_.file("user"));
  EXPECT_EQ(nearestExistingFolder(files_, user), user);
  EXPECT_EQ(nearestExistingFolder(files_, user + u"/new/data"), user);
  EXPECT_EQ(nearestExistingFolder(files_, u"no-such-folder/data"), u"");
  EXPECT_EQ(nearestExistingFolder(files_, u""), u"");

  const std::u16string watched[] = {user};
  const struct {
    const char* name;
    std::u16string path;
    bool reported;
  } cases[] = {
      {"in the watched folder", user + u"/events.ini", true},
      {"missing, in the watched folder", user + u"/hijri-months.ini", true},
      {"in a folder below it", user + u"/data/package.ini", false},
      {"in a missing folder below it", user + u"/data.previous/package.ini", true},
      {"two missing folders below it", user + u"/new/data/package.ini", true},
      {"below a file of the folder's name", user + u"/plain/package.ini", true},
      {"in another folder", u16(folder_.file("events.ini")), false},
      {"none", u"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(reportedByWatches(files_, c.path, watched), c.reported) << c.name;
}

}  // namespace
