#include "shell/calendar_data_owner.h"

#include <array>
#include <memory>
#include <utility>

#include "files/file_system.h"
#include "occasions/calendar_data_loader.h"
#include "reader/hijri_months_file.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "shell/calendar_data_store.h"
#include "shell/hijri_corrections_store.h"
#include "shell/personal_store.h"
#include "shell/platform_profile_reader.h"

namespace {

// The user's files besides the data files' own that decide the value.
using UserStamps = std::array<FileStamp, WatchedUserFileCount>;
using UserPaths = std::array<std::u16string, WatchedUserFileCount>;

struct Owner {
  std::unique_ptr<DataFileReader> reader;  // of the data folder in use
  CalendarDataSource source;
  std::u16string personalPath;
  UserPaths watched;  // looked up again at each rebuild, not at each message
  UserStamps stamps{};
  std::shared_ptr<const CalendarData> data;
};

bool sameStamps(const UserStamps& a, const UserStamps& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size != b[i].size || a[i].modified != b[i].modified || a[i].regular != b[i].regular) {
      return false;
    }
  }
  return true;
}

UserStamps userStamps(const UserPaths& paths) {
  UserStamps stamps{};
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!paths[i].empty()) stamps[i] = fileStamp(paths[i]);
  }
  return stamps;
}

std::unique_ptr<DataFileReader> readerOf(const CalendarDataSource& source) {
  if (!source.folder.empty()) return std::make_unique<ProfileFileReader>(source.folder);
  std::unique_ptr<DataFileReader> reader = platformProfileReaderIfBuilt();
  if (!reader) reader = std::make_unique<ProfileFileReader>(programDirectory());
  return reader;
}

// Chooses the folder again (a new reader only when it changed) and builds the value.
void rebuild(Owner& o) {
  o.watched = watchedUserFiles();
  o.stamps = userStamps(o.watched);
  CalendarDataSource source = newestCalendarDataSource();
  if (!o.reader || source.folder != o.source.folder) {
    o.reader = readerOf(source);
    o.reader->setPersonalPath(o.personalPath);
  }
  o.source = std::move(source);
  o.data = std::make_shared<const CalendarData>(
      loadCorrectedCalendarData(*o.reader, storedHijriCorrections()));
}

Owner& owner() {
  static Owner o;
  return o;
}

}  // namespace

std::shared_ptr<const CalendarData> heldCalendarData() {
  Owner& o = owner();
  if (!o.data) rebuild(o);
  return o.data;
}

const CalendarData& calendarData() { return *heldCalendarData(); }

void refreshCalendarData() {
  Owner& o = owner();
  const bool filesChanged = o.reader != nullptr && o.reader->refresh();
  if (filesChanged || !o.data || !sameStamps(userStamps(o.watched), o.stamps)) rebuild(o);
}

void rebuildCalendarData() { rebuild(owner()); }

void usePersonalFilePath(std::u16string path) {
  Owner& o = owner();
  o.personalPath = std::move(path);
  if (o.reader) o.reader->setPersonalPath(o.personalPath);
  rebuild(o);
}

void usePersonalFile() {
  const std::wstring path = personalFilePathOnDisk();
  usePersonalFilePath(std::u16string(reinterpret_cast<const char16_t*>(path.data()), path.size()));
}

CorrectedHijriTable measureHijriCorrections(std::span<const HijriMonthCorrection> corrections) {
  Owner& o = owner();
  if (!o.data) rebuild(o);
  const HijriMonths table = loadHijriMonths(*o.reader);
  return applyHijriCorrections(corrections, [&table](int32_t year, int32_t month) {
    return hijriToJd(table, year, month, 1);
  });
}

int64_t calendarDataVersionInUse() {
  heldCalendarData();
  return owner().source.version;
}

int64_t calendarDataInstalledAt() {
  heldCalendarData();
  return owner().source.installedAt;
}
