// The platform's file steps on a real folder: what each step does and the
// fault it reports, which the stores and the checked replace act on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "files/file_system.h"
#include "tests/support/child_process.h"

namespace {
namespace fs = std::filesystem;

// These tests run the platform's file steps on a scratch folder and check the results against the
// disk. Files are set up and read back through the folder helper, not through the object under
// test, so a faulty step cannot hide its own error. Names pass through at(), which turns them into
// the UTF-16 paths the steps take.
class PlatformFiles : public ::testing::Test {
 protected:
  std::u16string at(const std::string& name) const { return u16(folder_.file(name)); }
  // Widens byte by byte, which is right only for ASCII, so the names and the scratch folder's path
  // must be ASCII.
  static std::u16string u16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  void put(const std::string& name, const std::string& bytes) const { folder_.write(name, bytes); }
  std::string bytesOf(const std::string& name) const { return folder_.read(name); }
  const ScratchFolder folder_{"files"};
  // Refers into folder_, so it must be declared after it.
  const fs::path& dir_ = folder_.path;
  PlatformFileSystem files_;
};

TEST_F(PlatformFiles, EachStepReportsTheFaultTheStoresActOn) {
  put("a", "first");
  put("b", "second");
  std::string ignored;
  struct Case {
    const char* step;
    FileStep got;
    FileFault expected;
  };
  // The steps run here, in row order, while the array is filled. Later rows need "a" and "b" still
  // in place and "c" still free, so each row has to be a refusal.
  const Case cases[] = {
      {"read a missing file", files_.read(at("none"), ignored), FileFault::Missing},
      {"append to a missing file", files_.append(at("none"), "x"), FileFault::Missing},
      {"link to a missing file", files_.link(at("none"), at("c")), FileFault::Missing},
      {"link onto a taken name", files_.link(at("a"), at("b")), FileFault::Exists},
      {"rename onto a taken name", files_.rename(at("a"), at("b"), false), FileFault::Exists},
      {"rename a missing file", files_.rename(at("none"), at("c"), true), FileFault::Missing},
      {"make a folder that is there", files_.makeFolder(dir_.u16string()), FileFault::Exists},
      {"read a folder", files_.read(dir_.u16string(), ignored), FileFault::Other},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got.fault, c.expected) << c.step;
    EXPECT_EQ(c.got.ok(), c.expected == FileFault::None) << c.step;
    if (!c.got.ok()) {
      EXPECT_FALSE(c.got.reason.empty()) << c.step;
    }
  }
  // No refused step changed a file.
  EXPECT_EQ(bytesOf("a"), "first");
  EXPECT_EQ(bytesOf("b"), "second");
  EXPECT_FALSE(fs::exists(dir_ / "c"));
}

TEST_F(PlatformFiles, WholeFileStepsDoWhatTheySay) {
  // The length is given because a plain literal would end at the zero byte: 3 + 1 + 3 = 7.
  ASSERT_TRUE(files_.create(at("f"), std::string("one\0two", 7)).ok());
  ASSERT_TRUE(files_.append(at("f"), "\nthree").ok());
  std::string bytes;
  ASSERT_TRUE(files_.read(at("f"), bytes).ok());
  EXPECT_EQ(bytes, std::string("one\0two\nthree", 13));

  ASSERT_TRUE(files_.link(at("f"), at("g")).ok());  // one file, two names
  ASSERT_TRUE(files_.append(at("g"), "!").ok());
  EXPECT_EQ(bytesOf("f"), bytesOf("g"));

  ASSERT_TRUE(files_.create(at("h"), "new").ok());
  // Replacing "f" takes over the name only; the old content lives on under "g", with 13 + 1 = 14
  // bytes.
  ASSERT_TRUE(files_.rename(at("h"), at("f"), true).ok());
  EXPECT_EQ(bytesOf("f"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "h"));
  ASSERT_TRUE(files_.rename(at("g"), at("k"), false).ok());
  EXPECT_FALSE(fs::exists(dir_ / "g"));
  EXPECT_EQ(bytesOf("k"), std::string("one\0two\nthree!", 14));

  files_.remove(at("k"));
  EXPECT_FALSE(fs::exists(dir_ / "k"));
  // A missing file has size -1, which sets it apart from an empty one.
  EXPECT_EQ(files_.stamp(at("k")).size, -1);
}

TEST_F(PlatformFiles, FoldersAreMadeMovedAndRemovedWhenEmpty) {
  ASSERT_TRUE(files_.makeFolder(at("new")).ok());
  put("new/file", "x");
  ASSERT_TRUE(files_.rename(at("new"), at("moved"), false).ok());
  EXPECT_EQ(bytesOf("moved/file"), "x");
  files_.removeFolder(at("moved"));  // not empty: stays
  EXPECT_TRUE(fs::exists(dir_ / "moved"));
  files_.remove(at("moved/file"));
  files_.removeFolder(at("moved"));
  EXPECT_FALSE(fs::exists(dir_ / "moved"));
}

TEST_F(PlatformFiles, AFileOverTheReadLimitIsRefusedWithTheLimitNamed) {
  constexpr int64_t Megabyte = 1 << 20;
  PlatformFileSystem small(Megabyte, u"an occasions file");
  put("large", std::string(Megabyte + 1, 'x'));
  // Exactly the limit is still accepted; one byte more is not.
  put("fits", std::string(Megabyte, 'x'));
  // Starts non-empty, so a read that appended to it would show as 4 extra bytes in the size check
  // below.
  std::string bytes = "kept";
  const FileStep refused = small.read(at("large"), bytes);
  EXPECT_EQ(refused.fault, FileFault::TooLarge);
  // Sizes are given in whole megabytes, so 1048577 bytes also reads as 1 MB.
  EXPECT_EQ(refused.reason, u"it has 1 MB, more than the 1 MB an occasions file may have");
  EXPECT_TRUE(small.read(at("fits"), bytes).ok());
  EXPECT_EQ(bytes.size(), static_cast<size_t>(Megabyte));
}

TEST_F(PlatformFiles, TheStampSeesEveryChangeAndTheReadOnlyMark) {
  put("s", "abc");
  const FileStamp first = files_.stamp(at("s"));
  EXPECT_EQ(first.size, 3);
  EXPECT_TRUE(first.regular);
  EXPECT_FALSE(first.readOnly);
  // Mode 0444 leaves no write bit for anyone.
  ASSERT_EQ(chmod((dir_ / "s").c_str(), 0444), 0);
  EXPECT_TRUE(files_.stamp(at("s")).readOnly);
  EXPECT_FALSE(files_.stamp(dir_.u16string()).regular);
}

}  // namespace
