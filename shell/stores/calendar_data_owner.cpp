#include "shell/stores/calendar_data_owner.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "occasions/calendar_data_loader.h"
#include "occasions/official_occasions.h"
#include "reader/hijri_months_file.h"
#include "reader/parsed_data_files.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "shell/stores/hijri_corrections_store.h"
#include "shell/stores/personal_store.h"
#include "shell/stores/platform_profile_reader.h"
#include "shell/platform/wide_text.h"
#include "updates/installed_data.h"

namespace {

template <size_t N>
std::array<FileStamp, N> stampsOf(FileSystem& files, const std::array<std::u16string, N>& paths) {
  std::array<FileStamp, N> stamps{};
  for (size_t i = 0; i < paths.size(); ++i) {
    if (!paths[i].empty()) stamps[i] = files.stamp(paths[i]);
  }
  return stamps;
}

// What value() shows before the first build.
const std::shared_ptr<const CalendarData>& unbuiltValue() {
  static const std::shared_ptr<const CalendarData> none = std::make_shared<const CalendarData>();
  return none;
}

// A package that brought an official calendar replaces the shipped one with it.
std::u16string officialFileOf(const CalendarDataSource& source, const std::u16string& shipped) {
  if (source.folder.empty()) return shipped;
  std::u16string installed = source.folder + std::u16string(OfficialCalendarFile);
  return dataFileFacts(installed).present ? installed : shipped;
}

// However quiet the watches, every stamp is compared this often: a share may
// take a watch and never report a change.
constexpr uint32_t FullCheckMilliseconds = 2000;

}  // namespace

CalendarDataOwner::CalendarDataOwner()
    : officialPath_(programDirectory() + std::u16string(OfficialFileName)) {}
CalendarDataOwner::~CalendarDataOwner() = default;

std::shared_ptr<const CalendarData> CalendarDataOwner::held() const {
  return data_ != nullptr ? data_ : unbuiltValue();
}

const CalendarData& CalendarDataOwner::value() const { return *held(); }

CalendarData CalendarDataOwner::build(const CalendarDataFiles& bytes) const {
  if (!platformReader_) return loadCalendarData(bytes);
  CalendarData value = loadCorrectedCalendarData(
      *platformReader_,
      bytes.corrections ? parseHijriCorrections(*bytes.corrections) : std::vector<HijriMonthCorrection>{});
  if (bytes.official) value.official = readOfficialCalendar(*bytes.official);
  return value;
}

// The folders whose reports stand in for the stamps: the program's own (the
// shipped files), the user's folder and that of a personal file elsewhere,
// each through its nearest existing ancestor while it is missing. The
// installed data's folders are never held open, since an installation
// renames and removes them: their files are looked at instead.
std::vector<std::u16string> CalendarDataOwner::foldersToWatch() {
  std::vector<std::u16string> folders;
  for (const std::u16string& wanted :
       {parentFolder(officialPath_), userDataFolder(), parentFolder(personalPath_)}) {
    std::u16string folder = nearestExistingFolder(files_, wanted);
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  }
  return folders;
}

// Watched anew before any stamp is read, so that a change from then on is
// reported and one before it is in the stamps; a watch of the same folders
// made moments ago that has reported nothing is kept. Watches are made anew
// at least every few seconds: a folder renamed while watched (into the
// recycle bin) takes its watch along.
void CalendarDataOwner::watchFolders() {
  std::vector<std::u16string> folders = foldersToWatch();
  const bool recent = GetTickCount() - lastFullCheck_ < FullCheckMilliseconds;
  if (recent && !watchedFolders_.empty() && folders == watchedFolders_ && !watch_.changed()) return;
  watchedFolders_ = std::move(folders);
  // Where a folder cannot be watched, no report is trusted: every file is looked at.
  if (!watch_.watch(watchedFolders_)) watchedFolders_.clear();
  lastFullCheck_ = GetTickCount();
}

void CalendarDataOwner::findUnreportedFiles() {
  const auto dataFiles = filesOf(paths_);
  for (size_t i = 0; i < dataFiles.size(); ++i) {
    unreported_[i] = !reportedByWatches(files_, dataFiles[i], watchedFolders_);
  }
  for (size_t i = 0; i < userFiles_.size(); ++i) {
    unreportedUser_[i] = !reportedByWatches(files_, userFiles_[i], watchedFolders_);
  }
}

bool CalendarDataOwner::unreportedFilesUnchanged() {
  const auto dataFiles = filesOf(paths_);
  for (size_t i = 0; i < dataFiles.size(); ++i) {
    if (unreported_[i] && files_.stamp(dataFiles[i]) != stamps_[i]) return false;
  }
  for (size_t i = 0; i < userFiles_.size(); ++i) {
    if (unreportedUser_[i] && files_.stamp(userFiles_[i]) != userStamps_[i]) return false;
  }
  return true;
}

// Chooses the folder again, reads every file the value is made of and builds it.
void CalendarDataOwner::rebuild() {
  userFiles_ = watchedUserFiles();
  watchFolders();
  userStamps_ = stampsOf(files_, userFiles_);
  source_ = newestCalendarDataSource();
  paths_ = {source_.folder.empty() ? programDirectory() : source_.folder, personalPath_,
            officialFileOf(source_, officialPath_), hijriCorrectionsPath()};
  findUnreportedFiles();
  stamps_ = stampsOf(files_, paths_);
  CalendarDataFiles bytes = readCalendarDataFiles(files_, paths_);
  platformReader_ = source_.folder.empty() ? platformProfileReaderIfBuilt(personalPath_) : nullptr;
  data_ = std::make_shared<const CalendarData>(build(bytes));
  // Only calendar.ini is read again, to measure corrections against: the
  // other files (a large events.ini above all) are not kept beside the value.
  calendarIni_ = std::move(bytes.data.of(DataFile::Calendar));
}

bool CalendarDataOwner::refresh() {
  if (data_ != nullptr) {
    const bool reported = watch_.changed() || GetTickCount() - lastFullCheck_ >= FullCheckMilliseconds;
    if (!reported && unreportedFilesUnchanged()) return false;
    if (reported) {
      watchFolders();
      findUnreportedFiles();
    }
    if (stampsOf(files_, paths_) == stamps_ && stampsOf(files_, userFiles_) == userStamps_) return false;
  }
  rebuild();
  return true;
}

void CalendarDataOwner::usePersonalFilePath(std::u16string path) {
  personalPath_ = std::move(path);
  rebuild();
}

void CalendarDataOwner::usePersonalFile() { usePersonalFilePath(u16(personalFilePathOnDisk())); }

CorrectedHijriTable CalendarDataOwner::measureHijriCorrections(
    std::span<const HijriMonthCorrection> corrections) {
  if (!data_) rebuild();
  DataFileBytes calendarOnly;
  calendarOnly.of(DataFile::Calendar) = calendarIni_;
  ParsedDataFiles parsed(calendarOnly);
  const HijriMonths table = platformReader_ ? loadHijriMonths(*platformReader_) : loadHijriMonths(parsed);
  return applyHijriCorrections(
      corrections, [&table](int32_t year, int32_t month) { return hijriToJd(table, year, month, 1); });
}
