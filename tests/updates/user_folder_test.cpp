#include "cli/user_folder/user_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "occasions/calendar_data_loader.h"
#include "reader/profile_file.h"
#include "updates/installed_data.h"
#include "updates/trusted_keys.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A user folder in a fresh temporary folder; the shipped table as the base.
class UserFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("velmora-user-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The value a tool builds with the user folder over the shipped files.
  CalendarData load(UserFolderUse& use) { return loadUserFolderData(use, shipped_, {}); }
  // An installed folder whose calendar.ini is the shipped one with one line changed.
  void install(const fs::path& folder, int64_t version, const std::string& from, const std::string& to,
               bool withInfo = true) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/calendar/calendar.ini", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find(from, text.find("[1447]"));
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), to);
    write(folder / "calendar.ini", text);
    write(folder / "events.ini", "[01]\r\n1=x,1\r\n");
    if (withInfo) write(folder / "package.ini", packageInfoText({version, "2027-04-01"}));
  }
  fs::path dir_;
  ProfileFileReader shipped_{fromUtf8(std::string(VELMORA_SOURCE_DIR) + "/calendar/")};
};

TEST_F(UserFolder, CorrectionsAreInForceOverTheBase) {
  const HijriMonths table = loadCalendarData(shipped_).hijri;
  const JulianDay hijjah = hijriToJd(table, 1447, 12, 1);
  const JulianDay muharram = hijriToJd(table, 1448, 1, 1);
  // Dhu al-Hijjah and Muharram a day later together keep every month 29 or 30.
  write(dir_ / "hijri-months.ini", "[months]\r\n1447-12=" + std::to_string(hijjah + 1) +
                                       ",1\r\n1448-1=" + std::to_string(muharram + 1) + ",1\r\n");
  write(dir_ / "events.ini", "[01]\r\n2=mine,0\r\n");
  UserFolderUse use = readUserFolder(dir_.string());
  EXPECT_TRUE(use.problem.empty());
  const CalendarData corrected = load(use);
  ASSERT_TRUE(use.corrections.ok) << use.warning;
  EXPECT_TRUE(use.warning.empty());
  EXPECT_EQ(hijriToJd(corrected.hijri, 1447, 12, 10), hijjah + 10);
  // Dhu al-Hijjah alone a day later cannot keep both lengths: said, left out.
  write(dir_ / "hijri-months.ini", "[months]\r\n1447-12=" + std::to_string(hijjah + 2) + ",1\r\n");
  UserFolderUse refused = readUserFolder(dir_.string());
  const CalendarData left = load(refused);
  EXPECT_FALSE(refused.corrections.ok);
  EXPECT_NE(refused.warning.find("not in force"), std::string::npos);
  EXPECT_EQ(hijriToJd(left.hijri, 1447, 12, 10), hijjah + 9);
  EXPECT_EQ(use.personalFile, dir_.string() + "/events.ini");
}

TEST_F(UserFolder, InstalledDataIsUsedOnlyWhenNewerAndWhole) {
  const int32_t shippedLength = hijriMonthTable(loadCalendarData(shipped_).hijri, 1447)[12];
  const std::string line = "12=" + std::to_string(shippedLength);
  const std::string other = "12=" + std::to_string(shippedLength == 29 ? 30 : 29);
  const struct {
    const char* what;
    int64_t version;
    bool current, withInfo, previous;
    bool used;
  } cases[] = {
      {"newer, whole", shippedDataVersion() + 1, true, true, false, true},
      {"as old as the shipped data", shippedDataVersion(), true, true, false, false},
      {"without package.ini", shippedDataVersion() + 1, true, false, false, false},
      {"cut short: only data.previous whole", shippedDataVersion() + 1, false, false, true, true},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir_ / "data");
    fs::remove_all(dir_ / "data.previous");
    if (c.current) install(dir_ / "data", c.version, line, other, c.withInfo);
    if (c.previous) install(dir_ / "data.previous", c.version, line, other);
    UserFolderUse use = readUserFolder(dir_.string());
    EXPECT_EQ(use.installedVersion != 0, c.used) << c.what;
    const CalendarData data = load(use);
    EXPECT_EQ(hijriMonthTable(data.hijri, 1447)[12], c.used ? 59 - shippedLength : shippedLength) << c.what;
  }
  EXPECT_FALSE(readUserFolder((dir_ / "nobody").string()).problem.empty());
  write(dir_ / "a-file", "x");
  EXPECT_FALSE(readUserFolder((dir_ / "a-file").string()).problem.empty());
}

// Help > Use the Shipped Calendar Data, as the program writes it in the
// user's folder: the tools then show the shipped data as the program does,
// and a file that says anything else changes nothing.
TEST_F(UserFolder, TheChoiceOfTheShippedDataIsFollowed) {
  const int32_t shippedLength = hijriMonthTable(loadCalendarData(shipped_).hijri, 1447)[12];
  const std::string line = "12=" + std::to_string(shippedLength);
  install(dir_ / "data", shippedDataVersion() + 1, line, "12=" + std::to_string(59 - shippedLength));
  const struct {
    const char* what;
    std::string file;
    bool installedUsed;
    int64_t changedAt;
  } cases[] = {
      {"no choice made", "", true, 0},
      {"the shipped data chosen", dataChoiceText({true, 1798200000}), false, 1798200000},
      {"back to the package", dataChoiceText({false, 1798300000}), true, 1798300000},
      {"a file of another form", "[choice]\r\nuseShipped=yes\r\n", true, 0},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "data-choice.ini");
    if (!c.file.empty()) write(dir_ / "data-choice.ini", c.file);
    UserFolderUse use = readUserFolder(dir_.string());
    EXPECT_EQ(!use.dataFolder.empty(), c.installedUsed) << c.what;
    EXPECT_EQ(use.choice.changedAt, c.changedAt) << c.what;
    const CalendarData data = load(use);
    EXPECT_EQ(hijriMonthTable(data.hijri, 1447)[12], c.installedUsed ? 59 - shippedLength : shippedLength)
        << c.what;
  }
  EXPECT_EQ(parseDataChoice(dataChoiceText({true, 5})), (DataChoice{true, 5}));
  for (const char* bad : {"", "[choice]\r\nuseShipped=1\r\n", "[choice]\r\nuseShipped=1\r\nchangedAt=-4\r\n",
                          "[choice]\r\nuseShipped=1\r\nchangedAt=4\r\nx"}) {
    EXPECT_EQ(parseDataChoice(bad), DataChoice{}) << bad;
  }
}

}  // namespace
