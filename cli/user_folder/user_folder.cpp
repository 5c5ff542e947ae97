/*
 * Works out what a user's folder contributes to the calendar data, then builds that data.
 * readUserFolder comes first: it fills a UserFolderUse with the personal file, the installed data
 * folder that wins and the Hijri corrections, or stops early with problem set. loadUserFolderData
 * takes that same struct, reads the data from the chosen folder or the caller's reader, and writes
 * the measured corrections and any warning back into it.
 */
#include "cli/user_folder/user_folder.h"

#include <optional>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "files/file_system.h"
#include "occasions/calendar_data_loader.h"
#include "reader/profile_file.h"
#include "updates/installed_data.h"
#include "updates/trusted_keys.h"
#include "text/utf8.h"

namespace {

constexpr int64_t MaxSmallFileBytes = 1 << 20;

bool isRegular(const std::u16string& path) { return fileStamp(path).regular; }

std::optional<std::string> smallFile(const std::u16string& path) {
  return readDataFileBytes(path, MaxSmallFileBytes);
}

// The folder's package.ini when the folder holds all three files (folder ends in '/').
std::optional<InstalledDataInfo> wholeFolderInfo(const std::u16string& folder) {
  if (!isRegular(folder + u"calendar.ini") || !isRegular(folder + u"events.ini")) return std::nullopt;
  const auto text = smallFile(folder + std::u16string(PackageInfoFile));
  return text ? parsePackageInfo(*text) : std::nullopt;
}

}  // namespace

UserFolderUse readUserFolder(const std::string& dir) {
  UserFolderUse use;
  std::u16string folder = fromUtf8(dir);
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder.push_back(u'/');
  // For a folder given as "data" the path asked about is "data/."; an empty dir gets no dot and is
  // refused below.
  const FileStamp stamp = fileStamp(folder.empty() ? folder : folder + u".");
  if (dir.empty() || stamp.size < 0 || stamp.regular) {
    use.problem = "no user folder " + dir;
    return use;
  }
  if (isRegular(folder + u"events.ini")) use.personalFile = dir + "/events.ini";
  const std::u16string current = folder + std::u16string(InstalledDataFolder) + u"/";
  const std::u16string previous = folder + std::u16string(PreviousDataFolder) + u"/";
  const auto currentInfo = wholeFolderInfo(current);
  // The previous folder is looked at only when the current one is not whole, so at most one of the
  // two infos is set.
  const auto previousInfo = currentInfo ? std::nullopt : wholeFolderInfo(previous);
  const InstalledChoice choice = chooseInstalledFolder(currentInfo.has_value(), previousInfo.has_value());
  if (const auto text = smallFile(folder + std::u16string(DataChoiceFile)))
    use.choice = parseDataChoice(*text);
  if (choice != InstalledChoice::None && !use.choice.useShipped) {
    // The dereference relies on chooseInstalledFolder naming only a folder whose info is present.
    const InstalledDataInfo& info = choice == InstalledChoice::Current ? *currentInfo : *previousInfo;
    if (installedDataWins(info.version, shippedDataVersion())) {
      use.dataFolder = choice == InstalledChoice::Current ? current : previous;
      use.installedVersion = info.version;
      use.installedAt = packageDateSeconds(info.date);
    }
  }
  if (const auto text = smallFile(folder + u"hijri-months.ini")) {
    use.stored = parseHijriCorrections(*text);
    use.removals = parseHijriRemovals(*text);
  }
  return use;
}

CalendarData loadUserFolderData(UserFolderUse& use, DataFileReader& base,
                                const std::u16string& personalPath) {
  CalendarData data;
  if (use.dataFolder.empty()) {
    data = loadCorrectedCalendarData(base, use.stored);
  } else {
    // personalPath is handed over only here; the other branch uses base as it was given.
    ProfileFileReader installed(use.dataFolder, personalPath);
    data = loadCorrectedCalendarData(installed, use.stored);
  }
  use.corrections = data.hijriCorrections;
  // Corrections that do not fit are not fatal: the data is still returned, with the reason in the
  // warning.
  if (!use.corrections.ok) {
    use.warning =
        "the Hijri corrections of the user folder do not fit the calendar data and are "
        "not in force: " +
        toUtf8(use.corrections.problem);
  }
  return data;
}
