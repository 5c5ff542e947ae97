// The checked replace on a real disk, through the platform's file steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/file_system.h"
#include "shell/rules/checked_replace.h"
#include "tests/support/child_process.h"

namespace {

class CheckedReplaceOnDisk : public ::testing::Test {
 protected:
  // Widens the path char by char, with no decoding, so the scratch path has to be ASCII for the
  // name to come out right.
  std::u16string at(const std::string& name) const {
    const std::string full = folder_.file(name);
    return std::u16string(full.begin(), full.end());
  }
  const ScratchFolder folder_{"replace"};
  PlatformFileSystem files_;
};

TEST_F(CheckedReplaceOnDisk, KeepsTheBackupAndLeavesNoTemporaryFile) {
  folder_.write("events.ini", "[a]\nx=1\n");
  const ReplaceOutcome outcome = replaceChecked(files_, at("events.ini"), [](std::string_view current) {
    Rewrite w;
    w.ok = true;
    w.utf8 = true;
    // The rewrite returns the whole new content, not just the added line, so the old text goes in
    // first.
    w.bytes = std::string(current) + "y=2\n";
    return w;
  });
  ASSERT_TRUE(outcome.saved) << std::string(outcome.message.begin(), outcome.message.end());
  EXPECT_EQ(folder_.read("events.ini"), "[a]\nx=1\ny=2\n");
  EXPECT_EQ(folder_.read("events.ini.bak"), "[a]\nx=1\n");
  // Comparing the full listing also catches a leftover such as events.ini.new.
  EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"events.ini", "events.ini.bak"}));
}

TEST_F(CheckedReplaceOnDisk, ANewFileIsMadeWithoutABackup) {
  const ReplaceOutcome outcome = replaceChecked(files_, at("events.ini"), [](std::string_view current) {
    Rewrite w;
    // No file was written first, so this succeeds only if a missing file reaches the rewrite as
    // empty text; otherwise the save is refused.
    w.ok = current.empty();
    w.bytes = "[a]\n";
    return w;
  });
  ASSERT_TRUE(outcome.saved);
  EXPECT_EQ(folder_.read("events.ini"), "[a]\n");
  EXPECT_EQ(folder_.entries(), std::vector<std::string>{"events.ini"});
}

}  // namespace
