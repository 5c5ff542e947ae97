#include "shell/stores/calendar_data_owner.h"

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

// Chooses the folder again, reads every file the value is made of and builds it.
void CalendarDataOwner::rebuild() {
  userFiles_ = watchedUserFiles();
  userStamps_ = stampsOf(files_, userFiles_);
  source_ = newestCalendarDataSource();
  paths_ = {source_.folder.empty() ? programDirectory() : source_.folder, personalPath_,
            officialFileOf(source_, officialPath_), hijriCorrectionsPath()};
  stamps_ = stampsOf(files_, paths_);
  CalendarDataFiles bytes = readCalendarDataFiles(files_, paths_);
  platformReader_ = source_.folder.empty() ? platformProfileReaderIfBuilt(personalPath_) : nullptr;
  data_ = std::make_shared<const CalendarData>(build(bytes));
  // Only calendar.ini is read again, to measure corrections against: the
  // other files (a large events.ini above all) are not kept beside the value.
  calendarIni_ = std::move(bytes.data.of(DataFile::Calendar));
}

bool CalendarDataOwner::refresh() {
  if (data_ != nullptr && stampsOf(files_, paths_) == stamps_ &&
      stampsOf(files_, userFiles_) == userStamps_) {
    return false;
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
