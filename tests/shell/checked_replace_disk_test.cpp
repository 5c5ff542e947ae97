// The checked replace on a real disk, through the platform's file steps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_system.h"
#include "shell/rules/checked_replace.h"

namespace {
namespace fs = std::filesystem;

class CheckedReplaceOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmora-replace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::u16string at(const std::string& name) const {
    const std::string full = (dir_ / name).string();
    return std::u16string(full.begin(), full.end());
  }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string bytesOf(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
  PlatformFileSystem files_;
};

// The checked replace on a real disk: the hard link it keeps the replaced
// file under, the backup and no temporary file left.
TEST_F(CheckedReplaceOnDisk, KeepsTheBackupAndLeavesNoTemporaryFile) {
  put("events.ini", "[a]\nx=1\n");
  const ReplaceOutcome outcome = replaceChecked(files_, at("events.ini"), [](std::string_view current) {
    Rewrite w;
    w.ok = true;
    w.utf8 = true;
    w.bytes = std::string(current) + "y=2\n";
    return w;
  });
  ASSERT_TRUE(outcome.saved) << std::string(outcome.message.begin(), outcome.message.end());
  EXPECT_EQ(bytesOf("events.ini"), "[a]\nx=1\ny=2\n");
  EXPECT_EQ(bytesOf("events.ini.bak"), "[a]\nx=1\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"events.ini", "events.ini.bak"}));
}

TEST_F(CheckedReplaceOnDisk, ANewFileIsMadeWithoutABackup) {
  const ReplaceOutcome outcome = replaceChecked(files_, at("events.ini"), [](std::string_view current) {
    Rewrite w;
    w.ok = current.empty();
    w.bytes = "[a]\n";
    return w;
  });
  ASSERT_TRUE(outcome.saved);
  EXPECT_EQ(bytesOf("events.ini"), "[a]\n");
  EXPECT_FALSE(fs::exists(dir_ / "events.ini.bak"));
  EXPECT_FALSE(fs::exists(dir_ / "events.ini.new"));
}

}  // namespace
