#include "shell/rules/calendar_data_files.h"

#include <optional>

#include "reader/data_file_reader.h"

namespace {

struct Watched {
  std::u16string path;
  int64_t limit;
};

std::array<Watched, CalendarDataFileCount> watchedOf(const CalendarDataPaths& paths) {
  return {{{paths.folder + std::u16string(dataFileName(DataFile::Calendar)), MaxCalendarDataFileBytes},
           {paths.folder + std::u16string(dataFileName(DataFile::Events)), MaxCalendarDataFileBytes},
           {paths.personal, MaxCalendarDataFileBytes},
           {paths.official, MaxCalendarDataFileBytes},
           {paths.corrections, MaxCorrectionsFileBytes}}};
}

// A FIFO or a folder under a data file's name is never opened: reading it
// could wait for ever.
std::optional<std::string> readWhole(FileSystem& files, const Watched& file) {
  if (file.path.empty()) return std::nullopt;
  const FileStamp stamp = files.stamp(file.path);
  if (stamp.size < 0 || !stamp.regular || stamp.size > file.limit) return std::nullopt;
  std::string bytes;
  if (!files.read(file.path, bytes).ok() || static_cast<int64_t>(bytes.size()) > file.limit) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

CalendarDataStamps stampsOf(FileSystem& files, const CalendarDataPaths& paths) {
  CalendarDataStamps stamps{};
  const auto watched = watchedOf(paths);
  for (size_t i = 0; i < watched.size(); ++i) {
    if (!watched[i].path.empty()) stamps[i] = files.stamp(watched[i].path);
  }
  return stamps;
}

CalendarDataFiles readCalendarDataFiles(FileSystem& files, const CalendarDataPaths& paths) {
  const auto watched = watchedOf(paths);
  CalendarDataFiles bytes;
  bytes.data.of(DataFile::Calendar) = readWhole(files, watched[0]);
  bytes.data.of(DataFile::Events) = readWhole(files, watched[1]);
  bytes.data.of(DataFile::Personal) = readWhole(files, watched[2]);
  bytes.official = readWhole(files, watched[3]);
  bytes.corrections = readWhole(files, watched[4]);
  return bytes;
}
