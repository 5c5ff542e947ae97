#include "reader/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "reader/corrected_calendar_reader.h"
#include "reader/parsed_data_files.h"
#include "reader/text_decoding.h"
#include "text/utf8.h"

namespace {

bool equalFolded(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldNameCase(a[i]) != foldNameCase(b[i])) return false;
  return true;
}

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
  EXPECT_EQ(value(c, u"VALUE", u"key one"), u"spaced value");
  EXPECT_EQ(value(c, u"value", u"quoted"), u"in quotes");
  EXPECT_EQ(value(c, u"value", u"single"), u"in single quotes");
  EXPECT_EQ(value(c, u"value", u"mixed"), u"\"not closed'");
  EXPECT_EQ(value(c, u"value", u"empty"), u"");
  EXPECT_EQ(value(c, u"value", u"eq"), u"a=b");
  EXPECT_EQ(value(c, u"value", u"dup"), u"first");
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
  for (char16_t ch : fromUtf8(utf8)) {
    le.push_back(static_cast<char>(ch & 0xFF));
    le.push_back(static_cast<char>(ch >> 8));
    be.push_back(static_cast<char>(ch >> 8));
    be.push_back(static_cast<char>(ch & 0xFF));
  }
  // Windows-1256: noon E4, waw E6, reh D1, zain D2.
  const std::string cp1256 = "[01]\r\n1=\xE4\xE6\xD1\xE6\xD2\r\n";
  const std::string inputs[] = {utf8, "\xEF\xBB\xBF" + utf8, le, be, cp1256};
  for (const std::string& bytes : inputs) {
    EXPECT_EQ(value(ProfileContent::parse(bytes), u"01", u"1"), expected);
  }
  // With a byte-order mark one bad byte is one U+FFFD and the rest is UTF-8;
  // without one the same bytes are not UTF-8 and read as Windows-1256.
  const std::string bad = "[01]\r\n1=\xD9\x86\xFF,1\r\n";
  EXPECT_EQ(value(ProfileContent::parse("\xEF\xBB\xBF" + bad), u"01", u"1"), u"\u0646\uFFFD,1");
  EXPECT_EQ(value(ProfileContent::parse(bad), u"01", u"1"), u"\u0638\u2020\u06D2,1");
  // One U+FFFD for each maximal ill-formed part: a cut sequence is one.
  EXPECT_EQ(value(ProfileContent::parse("\xEF\xBB\xBF[a]\n1=a\xE2\x82"
                                        "b\n"),
                  u"a", u"1"),
            u"a\uFFFDb");
  // Half a UTF-16 unit at the end is dropped, the rest still reads.
  EXPECT_EQ(value(ProfileContent::parse(le + "\x41"), u"01", u"1"), expected);
  // Without its mark UTF-16 is known by its NULs, in either byte order.
  EXPECT_EQ(value(ProfileContent::parse(le.substr(2)), u"01", u"1"), expected);
  EXPECT_EQ(value(ProfileContent::parse(be.substr(2)), u"01", u"1"), expected);
  EXPECT_EQ(decodeProfileText(le.substr(2)), fromUtf8(utf8));
}

TEST(ProfileFile, AFewNulsDoNotMakeAnEightBitFileUtf16) {
  using namespace std::string_literals;
  // NULs at even places only, in a file that is no UTF-16 in either order.
  const std::string file = "[value]\nab\0c=5\nv=1\0002\n[03\0004]\n1=z\n"s;
  EXPECT_FALSE(utf16FormOf(file).utf16);
  EXPECT_FALSE(utf16FormOf("[01]\r\n1=\xE4\xE6\xD1\xE6\xD2\r\n").utf16);
  EXPECT_FALSE(utf16FormOf("").utf16);
  EXPECT_EQ(value(ProfileContent::parse(file), u"value", u"ab"), u"5");
}

// Large files: a section of thousands of keys, names and values longer than
// the reader's storage blocks, and a repeated section of many lines, each in
// UTF-8, UTF-16 LE and UTF-16 BE.
TEST(ProfileFile, LargeSectionsLongLinesAndRepeats) {
  std::string file = "[Big]\r\n";
  for (int i = 0; i < 3000; ++i) {
    file.append("k").append(std::to_string(i)).append(" = v").append(std::to_string(i)).append("\r\n");
  }
  file += "K5=later\r\n";
  const std::string longValue(70000, 'x');
  const std::string longKey(200, 'Y');
  file.append("long=\"").append(longValue).append("\"\r\n").append(longKey).append("=y\r\n");
  file += "[BIG]\r\n";
  for (int i = 0; i < 5000; ++i) file.append("k1=").append(100, 'r').append("\r\n");
  file += "[small]\r\na=1\r\nA=2\r\n[Big]\nk2=again\n[after]\nb=\xD9\x86\r\n";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t ch : fromUtf8(file)) {
    le.push_back(static_cast<char>(ch & 0xFF));
    le.push_back(static_cast<char>(ch >> 8));
    be.push_back(static_cast<char>(ch >> 8));
    be.push_back(static_cast<char>(ch & 0xFF));
  }
  for (const std::string& bytes : {file, le, be}) {
    const ProfileContent c = ProfileContent::parse(bytes);
    for (int i = 0; i < 3000; i += 7) {
      const std::u16string number = fromUtf8(std::to_string(i));
      EXPECT_EQ(value(c, u"big", std::u16string(u"K").append(number)), std::u16string(u"v").append(number));
    }
    EXPECT_EQ(value(c, u"BIG", u"k2999"), u"v2999");
    EXPECT_EQ(value(c, u"big", u"k5"), u"v5");
    EXPECT_EQ(value(c, u"big", u"k1"), u"v1");
    EXPECT_EQ(value(c, u"big", u"k2"), u"v2");
    EXPECT_EQ(value(c, u"big", u"k3000"), u"<missing>");
    EXPECT_EQ(value(c, u"big", u"long"), fromUtf8(longValue));
    EXPECT_EQ(value(c, u"big", fromUtf8(std::string(200, 'y'))), u"y");
    EXPECT_EQ(value(c, u"small", u"a"), u"1");
    EXPECT_EQ(value(c, u"small", u"k1"), u"<missing>");
    EXPECT_EQ(value(c, u"after", u"b"), u"\u0646");
    EXPECT_EQ(value(c, u"after", u"k2"), u"<missing>");
  }
}

TEST(ProfileFile, Integers) {
  struct Case {
    std::u16string_view text;
    int32_t value;
  };
  const Case cases[] = {{u"42", 42},
                        {u"  -7", -7},
                        {u"+3", 3},
                        {u"12abc", 12},
                        {u"abc", 0},
                        {u"- 5", 0},
                        {u"۱۲", 0},
                        // Bases by prefix, lowercase only, as the platform reads them.
                        {u"0x1E", 30},
                        {u"0xfF", 255},
                        {u"-0x10", -16},
                        {u"0X1E", 0},
                        {u"0b11110", 30},
                        {u"0B1", 0},
                        {u"0o36", 30},
                        {u"0x", 0},
                        {u"030", 30},
                        // Any unit up to the space before the number is skipped.
                        {u"\x01"
                         u"30",
                         30},
                        // Only the first 29 units count.
                        {u"0000000000000000000000000000"
                         u"30",
                         3},
                        // Saturation where the platform wraps.
                        {u"99999999999", INT32_MAX},
                        {u"-99999999999", INT32_MIN},
                        {u"2147483648", INT32_MAX},
                        {u"0xFFFFFFFF", INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(parseProfileInteger(c.text), c.value) << toUtf8(c.text);
}

// A key whose value is empty reads as the caller's default, as a missing key
// does: "9=" under [1446] must not make Ramadan a month of 0 days.
TEST(ProfileFile, EmptyValueGivesTheDefault) {
  const ProfileContent c = ProfileContent::parse("[1446]\n9=\n10=  \n11=\"\"\n12=0\n");
  EXPECT_EQ(profileIntegerOf(c.find(u"1446", u"9"), 30), 30);
  EXPECT_EQ(profileIntegerOf(c.find(u"1446", u"10"), 29), 29);
  EXPECT_EQ(profileIntegerOf(c.find(u"1446", u"11"), 29), 29);
  EXPECT_EQ(profileIntegerOf(c.find(u"1446", u"12"), 29), 0);
  EXPECT_EQ(profileIntegerOf(c.find(u"1446", u"8"), 30), 30);
}

TEST(ProfileFile, LineEndsAtCrLfOrCrlf) {
  const char* files[] = {"[v]\r1=a\r2=b\r", "[v]\n1=a\n2=b\n", "[v]\r\n1=a\r\n2=b", "[v]\n\r1=a\r2=b\n"};
  for (const char* file : files) {
    const ProfileContent c = ProfileContent::parse(file);
    EXPECT_EQ(value(c, u"v", u"1"), u"a") << file;
    EXPECT_EQ(value(c, u"v", u"2"), u"b") << file;
  }
}

TEST(ProfileFile, SectionNameRunsToTheLastBracket) {
  const ProfileContent c = ProfileContent::parse("[0]1]\n1=x\n[ a]b]c ]\n1=y\n[02\n2=z\n");
  EXPECT_EQ(value(c, u"0]1", u"1"), u"x");
  EXPECT_EQ(value(c, u"0", u"1"), u"<missing>");
  EXPECT_EQ(value(c, u"a]b]c", u"1"), u"y");
  // "[02" without ']' starts no section: its keys stay in the one before.
  EXPECT_EQ(value(c, u"a]b]c", u"2"), u"z");
  EXPECT_EQ(value(c, u"02", u"2"), u"<missing>");
}

// A line without '=' carries no value: it neither hides a later key of the
// same name (as it does on the platform) nor counts as a key itself.
TEST(ProfileFile, LineWithoutEqualsIsIgnored) {
  const ProfileContent c = ProfileContent::parse("[value]\nminYear\nminYear=1300\nmaxYear\n");
  EXPECT_EQ(value(c, u"value", u"minYear"), u"1300");
  EXPECT_EQ(value(c, u"value", u"maxYear"), u"<missing>");
}

TEST(ProfileFile, NulEndsNamesAndValuesAndCtrlZIsBlank) {
  using namespace std::string_literals;
  const ProfileContent c =
      ProfileContent::parse("[value]\nab\0c=5\nv=1\0002\n\x1aw\x1a=\x1a\"7\"\x1a\n[03\0004]\n1=z\n"s);
  EXPECT_EQ(value(c, u"value", u"ab"), u"5");
  EXPECT_EQ(value(c, u"value", u"v"), u"1");
  EXPECT_EQ(value(c, u"value", u"w"), u"7");
  EXPECT_EQ(value(c, u"03", u"1"), u"z");
}

TEST(ProfileFile, QuotedValueOf79UnitsKeepsItsLastUnit) {
  const std::string text(77, 'x');
  const ProfileContent c = ProfileContent::parse("[01]\n1=\"" + text + ",1\"\n");
  EXPECT_EQ(profileStringOf(c.find(u"01", u"1")), fromUtf8(text + ",1"));
}

TEST(ProfileFile, StringValuesAreCutTo79Units) {
  const std::u16string longValue(100, u'x');
  EXPECT_EQ(cutProfileValue(longValue).size(), 79u);
  EXPECT_EQ(cutProfileValue(u"short"), u"short");
}

// Every section, its records in file order and what a lookup of each key
// finds: all a caller can ask of a parse.
std::u16string everything(const ProfileContent& c) {
  std::u16string out;
  for (const std::u16string& section : c.sectionNames()) {
    out.append(u"[").append(section).append(u"]\n");
    c.forEachRecord(section, [&](std::u16string_view key, std::u16string_view v) {
      out.append(key).append(u"=").append(v).append(u" -> ").append(value(c, section, key)).append(u"\n");
    });
  }
  return out;
}

std::string utf16Le(std::string_view utf8, bool mark) {
  std::string le = mark ? "\xFF\xFE" : "";
  for (char16_t ch : fromUtf8(utf8)) {
    le.push_back(static_cast<char>(ch & 0xFF));
    le.push_back(static_cast<char>(ch >> 8));
  }
  return le;
}

// A file fed in pieces of any size parses as its whole bytes do; a file
// whose form needs the whole bytes (UTF-16, not UTF-8 without a mark) says so.
TEST(ProfileFile, APieceAtATimeParsesAsTheWholeBytes) {
  using namespace std::string_literals;
  std::string large = "[Big]\r\n";
  for (int i = 0; i < 400; ++i)
    large.append("k").append(std::to_string(i)).append("=\xD9\x86 ").append(std::to_string(i)).append("\r\n");
  large.append("[big]\nk1=hidden\n[after]\nk1=").append(300, 'x').append("\n");
  const std::string lines =
      "; note\n[01]\r\n1=\xD9\x86\xD9\x88\r\nk=v\n"
      "[02]\n1 = \"quoted\" \n1=second\n";
  // A NUL past the first bytes ends a key as in a whole parse.
  large.append("[nul]\nk\0x=v\0w\n"s);
  const std::string marked = "\xEF\xBB\xBF"s.append(lines);
  struct Case {
    const char* name;
    std::string bytes;
    bool inPieces;
  };
  const Case cases[] = {
      {"UTF-8 with its mark", marked, true},
      {"UTF-8 without a mark", lines, true},
      {"a large file", large, true},
      {"a bad byte after the mark", "\xEF\xBB\xBF[01]\n1=\xD9\x86\xFF,1\n", true},
      {"no line end at the end", "[a]\nb=1", true},
      {"empty", "", true},
      {"half a mark", "\xEF\xBB", false},
      {"Windows-1256", "[01]\r\n1=\xE4\xE6\xD1\xE6\xD2\r\n", false},
      {"Windows-1256 after a page of UTF-8", std::string(large).append("[z]\n1=\xE4\xE6\n"), false},
      {"UTF-16 with its mark", utf16Le(lines, true), false},
      {"UTF-16 without a mark", utf16Le(lines, false), false},
      {"a NUL near the start after a UTF-8 mark", "\xEF\xBB\xBF[a]\nb\0=1\n"s, false},
  };
  for (const Case& c : cases) {
    const std::u16string whole = everything(ProfileContent::parse(c.bytes));
    for (const size_t pieceBytes : {size_t{1}, size_t{3}, size_t{255}, size_t{256}, size_t{4096}}) {
      ProfilePieces pieces;
      bool taken = true;
      for (size_t at = 0; at < c.bytes.size() && taken; at += pieceBytes)
        taken = pieces.add(std::string_view(c.bytes).substr(at, pieceBytes));
      const std::optional<ProfileContent> parsed = pieces.finish();
      ASSERT_EQ(parsed.has_value(), c.inPieces) << c.name << ", pieces of " << pieceBytes;
      if (parsed) {
        EXPECT_EQ(everything(*parsed), whole) << c.name << ", pieces of " << pieceBytes;
      }
    }
  }
}

// A section given up is missing; every other section answers as before,
// also those that shared a storage block with it.
TEST(ProfileFile, AForgottenSectionIsMissingAndTheOthersAnswerAsBefore) {
  std::string file = "[a]\n1=one\n[Big]\n";
  for (int i = 0; i < 600; ++i)
    file.append(std::to_string(i)).append("=").append(30, 'v').append(std::to_string(i)).append("\n");
  file += "[b]\n1=two\n[tabled]\n";
  for (int i = 0; i < 40; ++i)
    file.append(std::to_string(i)).append("=t").append(std::to_string(i)).append("\n");
  file += "[c]\n1=three\n";
  const std::vector<std::vector<std::u16string>> orders = {
      {u"BIG"}, {u"a", u"tabled"}, {u"b", u"big", u"c", u"a", u"tabled"}, {u"none"}, {u"big", u"big"}};
  const ProfileContent kept = ProfileContent::parse(file);
  for (const std::vector<std::u16string>& order : orders) {
    ProfileContent c = ProfileContent::parse(file);
    for (const std::u16string& section : order) c.forgetSection(section);
    std::vector<std::u16string> left;
    for (const std::u16string& section : kept.sectionNames()) {
      bool forgotten = false;
      for (const std::u16string& gone : order) forgotten |= equalFolded(gone, section);
      if (forgotten) {
        EXPECT_EQ(c.find(section, u"1"), std::nullopt) << toUtf8(section);
        EXPECT_TRUE(c.keyNames(section).empty()) << toUtf8(section);
        continue;
      }
      left.push_back(section);
      EXPECT_EQ(c.keyNames(section), kept.keyNames(section)) << toUtf8(section);
      for (const std::u16string& key : kept.keyNames(section))
        EXPECT_EQ(value(c, section, key), value(kept, section, key)) << toUtf8(section) << " " << toUtf8(key);
    }
    EXPECT_EQ(c.sectionNames(), left);
  }
}

// Read once, a reader gives up each occasion section its loader is done
// with; read again (the default), it keeps them all.
TEST(ProfileFile, AReaderReadOnceGivesUpTheSectionsItsCallerIsDoneWith) {
  DataFileBytes bytes;
  bytes.of(DataFile::Events) = "[01]\n1=one,1\n[02]\n2=two,0\n";
  for (const SectionReads reads : {SectionReads::Again, SectionReads::Once}) {
    ParsedDataFiles parsed(bytes, reads);
    parsed.doneWithSection(DataFile::Events, u"01");
    const bool kept = reads == SectionReads::Again;
    EXPECT_EQ(parsed.readString(DataFile::Events, u"01", u"1"), kept ? u"one,1" : u"");
    EXPECT_EQ(parsed.readString(DataFile::Events, u"02", u"2"), u"two,0");
    EXPECT_EQ(parsed.sectionNames(DataFile::Events).size(), kept ? 2u : 1u);
  }
}

class ProfileFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("velmora-reader-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void write(const char* name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::u16string folder() const { return fromUtf8((dir_ / "").string()); }
  std::filesystem::path dir_;
};

TEST_F(ProfileFileReaderTest, MissingFileGivesDefaults) {
  ProfileFileReader reader(folder());
  EXPECT_EQ(reader.readInteger(DataFile::Calendar, u"value", u"minYear", -3), -3);
  EXPECT_EQ(reader.readString(DataFile::Events, u"01", u"1"), u"");
  EXPECT_FALSE(reader.unreadable(DataFile::Calendar));
}

// The reader's own integer lookup, not only the helper: an empty value (bare,
// blanks only, or empty quotes) gives the caller's default, "0" gives 0.
TEST_F(ProfileFileReaderTest, AnEmptyIntegerValueGivesTheDefault) {
  write("calendar.ini", "[1446]\n9=\n10=  \n11=\"\"\n12=0\n");
  ProfileFileReader reader(folder());
  struct Case {
    std::u16string_view key;
    int32_t fallback;
    int32_t value;
  };
  const Case cases[] = {{u"9", 30, 30}, {u"10", 29, 29}, {u"11", 29, 29}, {u"12", 29, 0}, {u"8", 30, 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(reader.readInteger(DataFile::Calendar, u"1446", c.key, c.fallback), c.value) << toUtf8(c.key);
  }
}

// The files are read whole when the reader is made: what it answers is the
// files as they were then, whatever happens to them later, and a reader
// made after an edit or a removal sees it.
TEST_F(ProfileFileReaderTest, AReaderAnswersTheFilesAsTheyWereWhenItWasMade) {
  write("events.ini", "[01]\n1=first,1\n");
  ProfileFileReader first(folder());
  write("events.ini", "[01]\n1=second edit,0\n");
  EXPECT_EQ(first.readString(DataFile::Events, u"01", u"1"), u"first,1");
  ProfileFileReader second(folder());
  EXPECT_EQ(second.readString(DataFile::Events, u"01", u"1"), u"second edit,0");
  std::filesystem::remove(dir_ / "events.ini");
  EXPECT_EQ(second.readString(DataFile::Events, u"01", u"1"), u"second edit,0");
  ProfileFileReader third(folder());
  EXPECT_EQ(third.readString(DataFile::Events, u"01", u"1"), u"");
  EXPECT_TRUE(third.sectionNames(DataFile::Events).empty());
}

// The reader over bytes answers as the reader over the files that hold them.
TEST_F(ProfileFileReaderTest, TheBytesParsedAnswerAsTheFiles) {
  const std::string calendar = "[value]\nminYear=1300\n[1446]\n9=30\n";
  const std::string events = "\xEF\xBB\xBF[01]\n1=first,1\n5=\"quoted\"\n";
  write("calendar.ini", calendar);
  write("events.ini", events);
  ProfileFileReader files(folder());
  DataFileBytes bytes;
  bytes.of(DataFile::Calendar) = calendar;
  bytes.of(DataFile::Events) = events;
  ParsedDataFiles parsed(bytes);
  for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    EXPECT_EQ(parsed.sectionNames(file), files.sectionNames(file));
    for (const std::u16string& section : files.sectionNames(file)) {
      EXPECT_EQ(parsed.keyNames(file, section), files.keyNames(file, section));
      for (const std::u16string& key : files.keyNames(file, section)) {
        EXPECT_EQ(parsed.readString(file, section, key), files.readString(file, section, key));
        EXPECT_EQ(parsed.readInteger(file, section, key, -7), files.readInteger(file, section, key, -7));
      }
    }
  }
  EXPECT_EQ(parsed.readInteger(DataFile::Calendar, u"value", u"minYear", 0), 1300);
  EXPECT_EQ(parsed.readString(DataFile::Events, u"01", u"5"), u"quoted");
}

TEST_F(ProfileFileReaderTest, AFolderInPlaceOfTheFileIsUnreadable) {
  std::filesystem::create_directory(dir_ / "calendar.ini");
  ProfileFileReader reader(folder());
  EXPECT_TRUE(reader.unreadable(DataFile::Calendar));
  EXPECT_EQ(reader.readInteger(DataFile::Calendar, u"value", u"minYear", 5), 5);
}

}  // namespace

namespace {

// What readInteger gives for each numbered key, one lookup a key.
std::vector<int32_t> integersByKeys(DataFileReader& reader, DataFile file, std::u16string_view section,
                                    int32_t first, std::vector<int32_t> fallbacks) {
  for (size_t i = 0; i < fallbacks.size(); ++i)
    fallbacks[i] = reader.readInteger(file, section, itow(first + static_cast<int32_t>(i)), fallbacks[i]);
  return fallbacks;
}

// Numbered keys written every other way, repeated, empty, quoted, beyond
// the integers, in a section named twice and in another case.
constexpr std::string_view NumberedKeys =
    "[value]\nminYear=1\n1=1\n01=-1\n-0=5\n0=\n2=1\n2=-1\n3=  0x1f\n-2=7\n+4=9\n5=abc\n6=\"\"\n"
    "7=2147483648\n99999999999=3\n-2147483648=4\n2147483647=6\n"
    "[1446]\n9=30\n12=29\n9=31\n[VALUE]\n1=-1\n8=1\n";

}  // namespace

// A section's numbered keys read in one pass give what a lookup of each
// gives, through the reader over the bytes and the corrections over it.
TEST(ProfileFile, NumberedIntegersAnswerAsTheirLookups) {
  DataFileBytes bytes;
  bytes.of(DataFile::Calendar) = std::string(NumberedKeys);
  ParsedDataFiles parsed(bytes);
  CorrectedHijriTable table;
  table.months = {{1446, 9, 29}, {1446, 10, 30}, {1447, 1, 30}};
  table.years = {{1446, 355}, {3, 353}};
  CorrectedCalendarReader corrected(parsed, table);
  struct Span {
    DataFile file;
    std::u16string_view section;
    int32_t first;
    size_t count;
  };
  const Span spans[] = {
      {DataFile::Calendar, u"value", -3, 12},
      {DataFile::Calendar, u"VALUE", 0, 1},
      {DataFile::Calendar, u"value", 1440, 10},
      {DataFile::Calendar, u"value", INT32_MIN, 3},
      {DataFile::Calendar, u"value", INT32_MAX - 2, 3},
      {DataFile::Calendar, u"1446", 0, 13},
      {DataFile::Calendar, u"1447", 0, 13},
      {DataFile::Calendar, u"1446", 10, 0},
      {DataFile::Calendar, u"none", 0, 4},
      {DataFile::Personal, u"value", 0, 4},
  };
  for (DataFileReader* reader : std::initializer_list<DataFileReader*>{&parsed, &corrected}) {
    for (const Span& s : spans) {
      std::vector<int32_t> fallbacks(s.count);
      for (size_t i = 0; i < s.count; ++i) fallbacks[i] = 100 + static_cast<int32_t>(i);
      std::vector<int32_t> read = fallbacks;
      reader->readNumberedIntegers(s.file, s.section, s.first, read);
      EXPECT_EQ(read, integersByKeys(*reader, s.file, s.section, s.first, fallbacks))
          << (reader == &parsed ? "bytes " : "corrected ") << std::string(s.section.begin(), s.section.end())
          << " from " << s.first;
    }
  }
  std::vector<int32_t> flags(4, 0);
  parsed.readNumberedIntegers(DataFile::Calendar, u"value", 0, flags);
  EXPECT_EQ(flags, (std::vector<int32_t>{0, 1, 1, 31}));  // "0=" keeps the fallback; the first "2" wins
}
