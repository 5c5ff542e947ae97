/*
 * Decides which folder of calendar data is in use and installs new packages in the user's folder.
 * A choice for the shipped data comes first; otherwise an installed folder is used if it is whole
 * and newer than the shipped files. installCalendarData writes a package to the incoming folder,
 * moves a whole current folder to the previous one and then the incoming one into its place, so
 * that the replaced set stays as a fallback. Installing returns an empty text on success, else a
 * message for the user.
 */
#include "shell/calendar_data_store.h"

#include <windows.h>

#include <ctime>
#include <optional>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "shell/hijri_corrections_store.h"
#include "shell/wide_text.h"
#include "shell/personal_store.h"
#include "updates/installed_data.h"
#include "updates/trusted_keys.h"

namespace {

constexpr DWORD MaxInfoBytes = 4096;


std::wstring userFolder() {
  // Cuts the personal file's path at its last backslash, which is left off too. An unknown path
  // gives an empty text, which folderPath passes on; callers test for it, since adding a name
  // would give a path at the drive's root.
  const std::wstring personal = personalFilePathOnDisk();
  return personal.empty() ? std::wstring{} : personal.substr(0, personal.rfind(L'\\'));
}

std::wstring folderPath(std::u16string_view name) {
  const std::wstring base = userFolder();
  return base.empty() ? base : base + L"\\" + wide(name);
}

bool readSmallFile(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[MaxInfoBytes];
  DWORD read = 0;
  // A full buffer may mean that more follows, so it counts as failure: 4095 bytes are accepted,
  // 4096 are not. Cut text is thus never parsed.
  const bool ok = ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read < sizeof buffer;
  CloseHandle(file);
  if (ok) bytes.assign(buffer, read);
  return ok;
}

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder's package.ini when the folder holds all three files.
std::optional<InstalledDataInfo> wholeFolderInfo(const std::wstring& folder) {
  if (folder.empty() || !isFile(folder + L"\\calendar.ini") || !isFile(folder + L"\\events.ini")) {
    return std::nullopt;
  }
  std::string text;
  if (!readSmallFile(folder + L"\\" + wide(PackageInfoFile), text)) return std::nullopt;
  return parsePackageInfo(text);
}


// The bytes are flushed before the file counts as written, since its folder is moved into use soon
// after. On failure a partial file may remain; the caller removes the folder.
bool writeNewFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size() && FlushFileBuffers(file);
  CloseHandle(file);
  return ok;
}

// Removes one of the program's data folders and the files it puts there.
void removeDataFolder(const std::wstring& folder) {
  for (const std::u16string_view name : {std::u16string_view(u"calendar.ini"),
                                         std::u16string_view(u"events.ini"), OfficialCalendarFile,
                                         PackageInfoFile}) {
    DeleteFileW((folder + L"\\" + wide(name)).c_str());
  }
  // Fails when the folder holds other files, which therefore stay, and the folder with them.
  RemoveDirectoryW(folder.c_str());
}

std::u16string failure(std::u16string_view what) {
  // Reads the thread's last error, so callers build this text before any cleanup call that could
  // replace it.
  return std::u16string(what) + u" (Windows error " + itow(static_cast<int32_t>(GetLastError())) +
         u"). The data in use was not changed.";
}

}  // namespace

// The newest whole installed data that is newer than the shipped files.
std::optional<CalendarDataSource> installedCalendarDataSource() {
  CalendarDataSource source;
  const std::wstring current = folderPath(InstalledDataFolder);
  const std::wstring previous = folderPath(PreviousDataFolder);
  const auto currentInfo = wholeFolderInfo(current);
  // The previous folder is looked at only when the current one is not whole, so at most one of the
  // two infos is set.
  const auto previousInfo = currentInfo ? std::nullopt : wholeFolderInfo(previous);
  const InstalledChoice choice = chooseInstalledFolder(currentInfo.has_value(), previousInfo.has_value());
  if (choice == InstalledChoice::None) return std::nullopt;
  const InstalledDataInfo& info = choice == InstalledChoice::Current ? *currentInfo : *previousInfo;
  // Installed data that is no newer gives way, for example after a program update that brought
  // newer files.
  if (!installedDataWins(info.version, shippedDataVersion())) return std::nullopt;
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
  // A missing, unreadable or too large file counts as the default choice.
  return !path.empty() && readSmallFile(path, bytes) ? parseDataChoice(bytes) : DataChoice{};
}

bool shippedCalendarDataChosen() { return storedDataChoice().useShipped; }

std::u16string chooseShippedCalendarData(bool shipped) {
  // An unchanged choice writes nothing, so changedAt keeps the time of the last real change.
  if (shippedCalendarDataChosen() == shipped) return {};
  const std::wstring path = folderPath(DataChoiceFile);
  if (path.empty()) return u"The folder for your own files is unknown. Nothing was changed.";
  const DataChoice choice{shipped, static_cast<int64_t>(std::time(nullptr))};
  return writeFileSafely(path, dataChoiceText(choice), true);
}

int64_t calendarDataChoiceChangedAt() { return storedDataChoice().changedAt; }

std::array<std::u16string, WatchedUserFileCount> watchedUserFiles() {
  const std::wstring current = folderPath(InstalledDataFolder);
  if (current.empty()) return {};
  // Both package files are listed, as either folder may be the one in use. The choice file is not,
  // so a changed choice needs the owner's rebuild() to take effect at once.
  return {hijriCorrectionsPath(), u16(current + L"\\" + wide(PackageInfoFile)),
          u16(folderPath(PreviousDataFolder) + L"\\" + wide(PackageInfoFile))};
}

std::u16string installCalendarData(const DataPackage& package) {
  const std::wstring base = userFolder();
  if (base.empty()) return u"The folder for your own files is unknown. The data in use was not changed.";
  if (!CreateDirectoryW(base.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return failure(u"Cannot make the folder for your own files");
  }
  const std::wstring incoming = folderPath(IncomingDataFolder);
  const std::wstring current = folderPath(InstalledDataFolder);
  const std::wstring previous = folderPath(PreviousDataFolder);
  removeDataFolder(incoming);  // left by an installation cut short
  if (!CreateDirectoryW(incoming.c_str(), nullptr)) return failure(u"Cannot make the folder for the new data");
  const InstalledDataInfo info{package.version, package.date};
  // package.ini goes last: without it wholeFolderInfo does not accept the folder. An empty
  // official calendar writes no file, and the shipped one then stays in use.
  if (!writeNewFile(incoming + L"\\calendar.ini", package.calendarIni) ||
      !writeNewFile(incoming + L"\\events.ini", package.eventsIni) ||
      (!package.officialOccasions.empty() &&
       !writeNewFile(incoming + L"\\" + wide(OfficialCalendarFile), package.officialOccasions)) ||
      !writeNewFile(incoming + L"\\" + wide(PackageInfoFile), packageInfoText(info))) {
    const std::u16string message = failure(u"Cannot write the new data");
    removeDataFolder(incoming);
    return message;
  }
  // The data reader reads each file whole and keeps none open, so data\ can move.
  if (wholeFolderInfo(current)) {
    // A folder cannot be moved onto an existing one, so the older set goes first. If the move
    // fails, the current folder is still in place.
    removeDataFolder(previous);
    if (!MoveFileExW(current.c_str(), previous.c_str(), MOVEFILE_WRITE_THROUGH)) {
      const std::u16string message = failure(u"Cannot keep the previous data");
      removeDataFolder(incoming);
      return message;
    }
  } else {
    removeDataFolder(current);  // a part left by hand: never the data in use
  }
  // After a whole current folder was moved away, a program ended before this move finds that set
  // in the previous folder at its next start.
  if (!MoveFileExW(incoming.c_str(), current.c_str(), MOVEFILE_WRITE_THROUGH)) {
    // data.previous is whole and is used until the next installation.
    return failure(u"Cannot put the new data in place");
  }
  return {};
}
