/*
 * Decides which folder the calendar data is read from and swaps in new data by renaming whole
 * folders. Nothing is cached: each question reads the small files in the user's folder again, so
 * an answer follows the disk at that moment. Choosing looks first at the user's stored choice,
 * then at the installed folder or its predecessor, and falls back to the shipped files. Installing
 * fills a separate incoming folder, moves the current one aside and renames the new one into its
 * place, so a reader never finds a half-written folder under the current name.
 */
#include "shell/stores/calendar_data_store.h"

#include <windows.h>

#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "calendar/day_numbers.h"
#include "files/file_system.h"
#include "shell/stores/hijri_corrections_store.h"
#include "shell/platform/wide_text.h"
#include "shell/stores/personal_store.h"
#include "updates/installed_data.h"
#include "updates/trusted_keys.h"

namespace {

// A package.ini is a few lines; a larger one is no package's.
constexpr int64_t MaxInfoBytes = 4095;

// Cuts the personal file's path at its last backslash, so the result has no separator at its end.
std::wstring userFolder() {
  const std::wstring personal = personalFilePathOnDisk();
  return personal.empty() ? std::wstring{} : personal.substr(0, personal.rfind(L'\\'));
}

// An unknown user folder stays empty here. Joining regardless would give a path such as \name, at
// the root of the current drive, so callers test the result for empty.
std::wstring folderPath(std::u16string_view name) {
  const std::wstring base = userFolder();
  return base.empty() ? base : base + L"\\" + wide(name);
}

// A negative size counts as no file, while an empty file (size 0) passes.
bool isFile(FileSystem& files, const std::wstring& path) {
  const FileStamp stamp = files.stamp(u16(path));
  return stamp.size >= 0 && stamp.regular;
}

// The folder's package.ini when the folder holds all three files.
std::optional<InstalledDataInfo> wholeFolderInfo(const std::wstring& folder) {
  PlatformFileSystem files(MaxInfoBytes);
  // These two are only looked for, not read. The official calendar is not asked for, since a
  // package may come without one.
  if (folder.empty() || !isFile(files, folder + L"\\calendar.ini") ||
      !isFile(files, folder + L"\\events.ini")) {
    return std::nullopt;
  }
  std::string text;
  if (!files.read(u16(folder + L"\\" + wide(PackageInfoFile)), text).ok()) return std::nullopt;
  return parsePackageInfo(text);
}

// Removes one of the program's data folders and the files it puts there.
void removeDataFolder(FileSystem& files, const std::wstring& folder) {
  // The results are ignored, as any of these files may be absent. They go before the folder
  // itself.
  for (const std::u16string_view name :
       {std::u16string_view(u"calendar.ini"), std::u16string_view(u"events.ini"), OfficialCalendarFile,
        PackageInfoFile}) {
    files.remove(u16(folder + L"\\" + wide(name)));
  }
  files.removeFolder(u16(folder));
}

std::u16string failure(std::u16string_view what, const FileStep& step) {
  return std::u16string(what) + u": " + step.reason + u". The data in use was not changed.";
}

}  // namespace

// The newest whole installed data that is newer than the shipped files.
std::optional<CalendarDataSource> installedCalendarDataSource() {
  CalendarDataSource source;
  const std::wstring current = folderPath(InstalledDataFolder);
  const std::wstring previous = folderPath(PreviousDataFolder);
  const auto currentInfo = wholeFolderInfo(current);
  // The previous folder is looked at only when the current one is not whole. A whole current
  // folder that loses to the shipped version is not passed over for the previous one: the shipped
  // files are used then.
  const auto previousInfo = currentInfo ? std::nullopt : wholeFolderInfo(previous);
  const InstalledChoice choice = chooseInstalledFolder(currentInfo.has_value(), previousInfo.has_value());
  if (choice == InstalledChoice::None) return std::nullopt;
  const InstalledDataInfo& info = choice == InstalledChoice::Current ? *currentInfo : *previousInfo;
  if (!installedDataWins(info.version, shippedDataVersion())) return std::nullopt;
  // The separator is added because callers append file names directly.
  source.folder = u16((choice == InstalledChoice::Current ? current : previous) + L"\\");
  source.version = info.version;
  source.installedAt = packageDateSeconds(info.date);
  return source;
}

CalendarDataSource newestCalendarDataSource() {
  CalendarDataSource shipped;
  shipped.version = shippedDataVersion();
  if (shippedCalendarDataChosen()) return shipped;
  return installedCalendarDataSource().value_or(shipped);
}

// data-choice.ini in the user's folder (updates/installed_data.h), so that
// the tools' --user-dir follow it too.
DataChoice storedDataChoice() {
  const std::wstring path = folderPath(DataChoiceFile);
  std::string bytes;
  PlatformFileSystem files(MaxInfoBytes);
  // An unknown folder, a missing file and a failed read all give the default choice.
  return !path.empty() && files.read(u16(path), bytes).ok() ? parseDataChoice(bytes) : DataChoice{};
}

bool shippedCalendarDataChosen() { return storedDataChoice().useShipped; }

std::u16string chooseShippedCalendarData(bool shipped) {
  // Choosing the same again writes nothing, so the stored time stays that of the last real change.
  if (shippedCalendarDataChosen() == shipped) return {};
  const std::wstring path = folderPath(DataChoiceFile);
  if (path.empty()) return u"The folder for your own files is unknown. Nothing was changed.";
  const DataChoice choice{shipped, static_cast<int64_t>(std::time(nullptr))};
  return writeFileSafely(path, dataChoiceText(choice), true);
}

int64_t calendarDataChoiceChangedAt() { return storedDataChoice().changedAt; }

std::u16string userDataFolder() { return u16(userFolder()); }

std::array<std::u16string, WatchedUserFileCount> watchedUserFiles() {
  const std::wstring current = folderPath(InstalledDataFolder);
  // Gives three empty paths, which the data's owner skips when it takes stamps.
  if (current.empty()) return {};
  return {hijriCorrectionsPath(), u16(current + L"\\" + wide(PackageInfoFile)),
          u16(folderPath(PreviousDataFolder) + L"\\" + wide(PackageInfoFile))};
}

std::u16string installCalendarData(const DataPackage& package) {
  const std::wstring base = userFolder();
  if (base.empty()) return u"The folder for your own files is unknown. The data in use was not changed.";
  PlatformFileSystem files;
  FileStep step = files.makeFolder(u16(base));
  // An existing user folder is fine here, unlike the incoming folder below, which must be new: an
  // official calendar left in it would pass for part of a package that has none.
  if (!step.ok() && step.fault != FileFault::Exists) {
    return failure(u"Cannot make the folder for your own files", step);
  }
  const std::wstring incoming = folderPath(IncomingDataFolder);
  const std::wstring current = folderPath(InstalledDataFolder);
  const std::wstring previous = folderPath(PreviousDataFolder);
  removeDataFolder(files, incoming);  // left by an installation cut short
  step = files.makeFolder(u16(incoming));
  if (!step.ok()) return failure(u"Cannot make the folder for the new data", step);
  const InstalledDataInfo info{package.version, package.date};
  std::vector<std::pair<std::u16string_view, std::string>> written = {{u"calendar.ini", package.calendarIni},
                                                                      {u"events.ini", package.eventsIni}};
  // Without this file the data's owner keeps to the shipped official calendar.
  if (!package.officialOccasions.empty())
    written.push_back({OfficialCalendarFile, package.officialOccasions});
  written.push_back({PackageInfoFile, packageInfoText(info)});
  for (const auto& [name, bytes] : written) {
    step = files.create(u16(incoming + L"\\" + wide(name)), bytes);
    if (!step.ok()) {
      removeDataFolder(files, incoming);
      return failure(u"Cannot write the new data", step);
    }
  }
  // The data's owner reads each file whole and keeps none open, so data\ can move.
  if (wholeFolderInfo(current)) {
    // Frees the name for the rename. This happens only when the current folder is whole; otherwise
    // the previous one may be the data in use and is left alone.
    removeDataFolder(files, previous);
    step = files.rename(u16(current), u16(previous), false);
    if (!step.ok()) {
      removeDataFolder(files, incoming);
      return failure(u"Cannot keep the previous data", step);
    }
  } else {
    removeDataFolder(files, current);  // a part left by hand: never the data in use
  }
  // Between the two renames no current folder exists, and a reader finds the previous one. If this
  // rename fails, the incoming folder stays until the next installation removes it.
  step = files.rename(u16(incoming), u16(current), false);
  // data.previous is whole and is used until the next installation.
  if (!step.ok()) return failure(u"Cannot put the new data in place", step);
  return {};
}
