/*
 * Builds the calendar value from a data folder, the stored Hijri corrections and one official
 * calendar file, and replaces it as a whole. refresh() compares file stamps and calls rebuild() on
 * a difference; rebuild() chooses the source, renews the reader when the folder differs, loads,
 * and swaps the shared pointer. Holders of an earlier pointer keep reading the old, unchanged
 * value.
 */
#include "shell/calendar_data_owner.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "occasions/calendar_data_loader.h"
#include "occasions/official_file.h"
#include "reader/hijri_months_file.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "shell/hijri_corrections_store.h"
#include "shell/personal_store.h"
#include "shell/platform_profile_reader.h"
#include "shell/wide_text.h"
#include "updates/installed_data.h"

namespace {

template <size_t N>
std::array<FileStamp, N> stampsOf(const std::array<std::u16string, N>& paths) {
  std::array<FileStamp, N> stamps{};
  for (size_t i = 0; i < paths.size(); ++i) {
    // An empty path keeps the default stamp, so a file whose place is unknown compares equal each
    // time and causes no rebuild.
    if (!paths[i].empty()) stamps[i] = fileStamp(paths[i]);
  }
  return stamps;
}

std::unique_ptr<DataFileReader> readerOf(const CalendarDataSource& source) {
  // An empty folder stands for the files beside the program.
  if (!source.folder.empty()) return std::make_unique<ProfileFileReader>(source.folder);
  std::unique_ptr<DataFileReader> reader = platformProfileReaderIfBuilt();
  if (!reader) reader = std::make_unique<ProfileFileReader>(programDirectory());
  return reader;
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

}  // namespace

CalendarDataOwner::CalendarDataOwner()
    : officialPath_(programDirectory() + std::u16string(OfficialFileName)) {}
CalendarDataOwner::~CalendarDataOwner() = default;

std::shared_ptr<const CalendarData> CalendarDataOwner::held() const {
  return data_ != nullptr ? data_ : unbuiltValue();
}

const CalendarData& CalendarDataOwner::value() const { return *held(); }

// Chooses the folder again (a new reader only when it changed) and builds the value.
void CalendarDataOwner::rebuild() {
  CalendarDataSource source = newestCalendarDataSource();
  const std::u16string official = officialFileOf(source, officialPath_);
  const auto userFiles = watchedUserFiles();
  std::copy(userFiles.begin(), userFiles.end(), watched_.begin());
  watched_.back() = official;
  // Stamped before the files are loaded: one written during the load then differs at the next
  // refresh() and is read again.
  stamps_ = stampsOf(watched_);
  // Compared before source_ is overwritten below. A new reader has no personal path yet, so it is
  // given one here.
  if (!reader_ || source.folder != source_.folder) {
    reader_ = readerOf(source);
    reader_->setPersonalPath(personalPath_);
  }
  source_ = std::move(source);
  CalendarData value = loadCorrectedCalendarData(*reader_, storedHijriCorrections());
  value.official = loadOfficialCalendar(official).value_or(OfficialCalendar{});
  data_ = std::make_shared<const CalendarData>(std::move(value));
}

bool CalendarDataOwner::refresh() {
  const bool filesChanged = reader_ != nullptr && reader_->refresh();
  if (!filesChanged && data_ != nullptr && stampsOf(watched_) == stamps_) {
    return false;
  }
  rebuild();
  return true;
}

void CalendarDataOwner::usePersonalFilePath(std::u16string path) {
  // Stored as well as passed on: before the first build there is no reader, and rebuild() hands
  // the path to the one it makes.
  personalPath_ = std::move(path);
  if (reader_) reader_->setPersonalPath(personalPath_);
  rebuild();
}

void CalendarDataOwner::usePersonalFile() {
  usePersonalFilePath(u16(personalFilePathOnDisk()));
}

CorrectedHijriTable CalendarDataOwner::measureHijriCorrections(
    std::span<const HijriMonthCorrection> corrections) {
  // A build also makes reader_, which the next line needs. The stored corrections are not passed
  // to that load, so new ones are measured against the files' own months.
  if (!data_) rebuild();
  const HijriMonths table = loadHijriMonths(*reader_);
  return applyHijriCorrections(corrections, [&table](int32_t year, int32_t month) {
    return hijriToJd(table, year, month, 1);
  });
}
