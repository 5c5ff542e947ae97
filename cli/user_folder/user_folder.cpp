#include "cli/user_folder/user_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "calendar/corrected_calendar_reader.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/profile_file.h"
#include "updates/installed_data.h"
#include "updates/trusted_keys.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t MaxSmallFileBytes = 1 << 20;

fs::path pathOf(const std::string& utf8) {
  const std::u16string wide = fromUtf8(utf8);
  return fs::path(wide);
}

std::optional<std::string> smallFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > MaxSmallFileBytes || ec) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<InstalledDataInfo> wholeFolderInfo(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_regular_file(folder / "calendar.ini", ec) || !fs::is_regular_file(folder / "events.ini", ec)) {
    return std::nullopt;
  }
  const auto text = smallFile(folder / fs::path(std::u16string(PackageInfoFile)));
  return text ? parsePackageInfo(*text) : std::nullopt;
}

}  // namespace

UserFolderUse useUserFolder(const std::string& dir, DataFileReader* base) {
  UserFolderUse use;
  const fs::path folder = pathOf(dir);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    use.problem = "no user folder " + dir;
    return use;
  }
  if (fs::is_regular_file(folder / "events.ini", ec)) use.personalFile = dir + "/events.ini";
  const fs::path current = folder / fs::path(std::u16string(InstalledDataFolder));
  const fs::path previous = folder / fs::path(std::u16string(PreviousDataFolder));
  const auto currentInfo = wholeFolderInfo(current);
  const auto previousInfo = currentInfo ? std::nullopt : wholeFolderInfo(previous);
  const InstalledChoice choice = chooseInstalledFolder(currentInfo.has_value(), previousInfo.has_value());
  static std::unique_ptr<ProfileFileReader> installed;
  DataFileReader* beneath = base;
  if (choice != InstalledChoice::None) {
    const InstalledDataInfo& info = choice == InstalledChoice::Current ? *currentInfo : *previousInfo;
    if (installedDataWins(info.version, shippedDataVersion())) {
      std::u16string path = (choice == InstalledChoice::Current ? current : previous).u16string();
      path.push_back(u'/');
      installed = std::make_unique<ProfileFileReader>(path);
      beneath = installed.get();
      use.installedVersion = info.version;
      use.installedAt = packageDateSeconds(info.date);
    }
  }
  const auto text = smallFile(folder / "hijri-months.ini");
  use.corrections = putHijriCorrectionsInForce(beneath, text ? parseHijriCorrections(*text)
                                                              : std::vector<HijriMonthCorrection>{});
  if (!use.corrections.ok) {
    use.warning = "the Hijri corrections of the user folder do not fit the calendar data and are "
                  "not in force: " + toUtf8(use.corrections.problem);
  }
  return use;
}
