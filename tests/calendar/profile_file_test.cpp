/*
 * Tests the reading of ini files from raw bytes up to typed values. ProfileContent::parse decodes
 * and splits the text and find looks up a key in a section; parseProfileInteger and
 * cutProfileValue then shape single values. ProfileFileReader joins these over a real folder,
 * where a test writes files, reads through the reader, and calls refresh() after changing a file
 * so that the change is seen.
 */
#include "calendar/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/numerals_and_names.h"

namespace {

// Turns an absent key into a visible marker, so that it can be told from a key whose value is
// empty.
std::u16string value(const ProfileContent& c, std::u16string_view s, std::u16string_view k) {
  const auto v = c.find(s, k);
  return v ? std::u16string(*v) : u"<missing>";
}

TEST(ProfileFile, LineSemantics) {
  const ProfileContent c = ProfileContent::parse(
      "; comment line\r\n"
      "orphan=before any section\r\n"
      "  [ Value ]  \r\n"
      "  Key One  =  spaced value  \r\n"
      "quoted=\"in quotes\"\r\n"
      "single='in single quotes'\r\n"
      "mixed=\"not closed'\r\n"
      "no equals sign here\r\n"
      "empty=\r\n"
      "eq=a=b\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "[value]\r\n"
      "late=from a repeated section\r\n"
      "[other]\n"
      "k=unix line end\n");
  // Section and key match without regard to case, and spaces around the section name, the key and
  // the value are dropped, while the space inside "Key One" counts.
  EXPECT_EQ(value(c, u"VALUE", u"key one"), u"spaced value");
  EXPECT_EQ(value(c, u"value", u"quoted"), u"in quotes");
  EXPECT_EQ(value(c, u"value", u"single"), u"in single quotes");
  // Quotes come off only as a matching pair; here the ends differ, so both stay.
  EXPECT_EQ(value(c, u"value", u"mixed"), u"\"not closed'");
  EXPECT_EQ(value(c, u"value", u"empty"), u"");
  // The line is split at its first equals sign, and the rest belongs to the value.
  EXPECT_EQ(value(c, u"value", u"eq"), u"a=b");
  // Of keys that differ only in case the first one wins.
  EXPECT_EQ(value(c, u"value", u"dup"), u"first");
  // Only the first section of a name is searched; a later one with the same name is not merged
  // into it.
  EXPECT_EQ(value(c, u"value", u"late"), u"<missing>");
  EXPECT_EQ(value(c, u"value", u"orphan"), u"<missing>");
  EXPECT_EQ(value(c, u"value", u"no equals sign here"), u"<missing>");
  EXPECT_EQ(value(c, u"other", u"k"), u"unix line end");
  EXPECT_EQ(value(c, u"missing", u"k"), u"<missing>");
}

TEST(ProfileFile, Encodings) {
  const std::u16string expected = u"نوروز";
  const std::string utf8 = "[01]\r\n1=\xD9\x86\xD9\x88\xD8\xB1\xD9\x88\xD8\xB2\r\n";
  std::string le = "\xFF\xFE";
  std::string be = "\xFE\xFF";
  // Writes each UTF-16 unit low byte first for FF FE and high byte first for FE FF, so all inputs
  // carry the same text.
  for (char16_t ch : fromUtf8(utf8)) {
    le.push_back(static_cast<char>(ch & 0xFF));
    le.push_back(static_cast<char>(ch >> 8));
    be.push_back(static_cast<char>(ch >> 8));
    be.push_back(static_cast<char>(ch & 0xFF));
  }
  // Windows-1256: noon E4, waw E6, reh D1, zain D2.
  const std::string cp1256 = "[01]\r\n1=\xE4\xE6\xD1\xE6\xD2\r\n";
  // Neither the first nor the last input has a byte order mark. The last is not valid UTF-8, since
  // E4 must be followed by continuation bytes and E6 is none, and so it has to be read as
  // Windows-1256.
  const std::string inputs[] = {utf8, "\xEF\xBB\xBF" + utf8, le, be, cp1256};
  for (const std::string& bytes : inputs) {
    EXPECT_EQ(value(ProfileContent::parse(bytes), u"01", u"1"), expected);
  }
  // Half a UTF-16 unit at the end is dropped, the rest still reads.
  EXPECT_EQ(value(ProfileContent::parse(le + "\x41"), u"01", u"1"), expected);
}

TEST(ProfileFile, Integers) {
  struct Case {
    std::u16string_view text;
    int32_t value;
  };
  // Leading spaces and one sign are accepted, then ASCII digits up to the first other character,
  // so "12abc" gives 12 and "- 5" gives 0. Values out of range stop at the int32_t limits instead
  // of wrapping, and Persian digits do not count as digits.
  const Case cases[] = {{u"42", 42},         {u"  -7", -7},     {u"+3", 3},
                        {u"12abc", 12},      {u"abc", 0},       {u"", 0},
                        {u"- 5", 0},         {u"99999999999", INT32_MAX},
                        {u"-99999999999", INT32_MIN}, {u"۱۲", 0}};
  for (const Case& c : cases) EXPECT_EQ(parseProfileInteger(c.text), c.value) << toUtf8(c.text);
}

TEST(ProfileFile, StringValuesAreCutTo79Units) {
  const std::u16string longValue(100, u'x');
  EXPECT_EQ(cutProfileValue(longValue).size(), 79u);
  EXPECT_EQ(cutProfileValue(u"short"), u"short");
}

// Gives each test a folder of its own under the system's temporary directory, named after the test
// and removed afterwards.
class ProfileFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left files here, which would break the tests that
    // expect none.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const char* name, const std::string& text) {
    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the text is on disk before a reader looks for it.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Joining with an empty name leaves a separator at the end of the path.
  std::u16string folder() const { return fromUtf8((dir_ / "").string()); }
  std::filesystem::path dir_;
};

TEST_F(ProfileFileReaderTest, MissingFileGivesDefaults) {
  ProfileFileReader reader(folder());
  EXPECT_EQ(reader.readInteger(DataFile::Calendar, u"value", u"minYear", -3), -3);
  EXPECT_EQ(reader.readString(DataFile::Events, u"01", u"1"), u"");
  // A file that does not exist counts as empty, not as unreadable.
  EXPECT_FALSE(reader.unreadable(DataFile::Calendar));
}

TEST_F(ProfileFileReaderTest, AnEditShowsAfterRefresh) {
  write("events.ini", "[01]\n1=first,1\n");
  ProfileFileReader reader(folder());
  // Taken before the edit, to show below that the generation changes with the content.
  const uint64_t before = reader.generation(DataFile::Events);
  EXPECT_EQ(reader.readString(DataFile::Events, u"01", u"1"), u"first,1");
  write("events.ini", "[01]\n1=second edit,0\n");
  reader.refresh();
  EXPECT_EQ(reader.readString(DataFile::Events, u"01", u"1"), u"second edit,0");
  EXPECT_NE(reader.generation(DataFile::Events), before);
  // Removing the file is a change too: after refresh() the old value must be gone and the default
  // return.
  std::filesystem::remove(dir_ / "events.ini");
  reader.refresh();
  EXPECT_EQ(reader.readString(DataFile::Events, u"01", u"1"), u"");
}

TEST_F(ProfileFileReaderTest, AFolderInPlaceOfTheFileIsUnreadable) {
  // The path exists but cannot be read as a file, which sets it apart from a missing one; reads
  // still fall back to the caller's default.
  std::filesystem::create_directory(dir_ / "calendar.ini");
  ProfileFileReader reader(folder());
  EXPECT_TRUE(reader.unreadable(DataFile::Calendar));
  EXPECT_EQ(reader.readInteger(DataFile::Calendar, u"value", u"minYear", 5), 5);
}

}  // namespace
