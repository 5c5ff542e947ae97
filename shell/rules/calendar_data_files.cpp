/*
 * Builds one ordered list of paths with size limits, from which the paths, stamps and contents are
 * all taken. The folder functions work on path text and ask the file system only whether a folder
 * exists, which lets a missing folder be watched through an ancestor.
 */
#include "shell/rules/calendar_data_files.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "reader/data_file_reader.h"

namespace {

struct Watched {
  std::u16string path;
  int64_t limit;
};

// The order is a contract: readCalendarDataFiles picks its files by index 0 to 4, so a row moved
// here must be moved there too.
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
  // The size is checked again because the file can grow between the stamp and the read.
  if (!files.read(file.path, bytes).ok() || static_cast<int64_t>(bytes.size()) > file.limit) {
    return std::nullopt;
  }
  return bytes;
}

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// "/", "\\" or a drive's "C:\\".
bool isRoot(std::u16string_view path) {
  return (path.size() == 1 && isSeparator(path[0])) ||
         (path.size() == 3 && path[1] == u':' && isSeparator(path[2]));
}

bool isFolder(FileSystem& files, const std::u16string& path) {
  const FileStamp stamp = files.stamp(path);
  return stamp.size >= 0 && !stamp.regular;
}

}  // namespace

std::u16string parentFolder(std::u16string_view path) {
  // Roots leave before separators are stripped, which would turn "/" into nothing and "C:\" into
  // "C:".
  if (isRoot(path)) return std::u16string(path);
  while (!path.empty() && isSeparator(path.back())) path.remove_suffix(1);
  const size_t last = path.find_last_of(u"\\/");
  if (last == std::u16string_view::npos) return {};
  const std::u16string_view parent = path.substr(0, last + 1);
  // "C:\data\x.ini" gives "C:\data", but "C:\x.ini" gives "C:\" with its separator, since "C:"
  // alone means the current folder of that drive.
  return std::u16string(isRoot(parent) ? parent : parent.substr(0, last));
}

std::u16string nearestExistingFolder(FileSystem& files, std::u16string folder) {
  while (!folder.empty() && !isFolder(files, folder)) {
    std::u16string up = parentFolder(folder);
    // A root is its own parent, so without this test a missing drive would keep the loop running
    // for ever.
    if (up == folder) return {};
    folder = std::move(up);
  }
  return folder;
}

bool reportedByWatches(FileSystem& files, const std::u16string& path,
                       std::span<const std::u16string> watched) {
  if (path.empty()) return true;
  const std::u16string folder = nearestExistingFolder(files, parentFolder(path));
  // Folders are compared as plain text, so the watched ones must be spelled as parentFolder spells
  // them: the same case and separators, and no closing separator except on a root.
  return !folder.empty() && std::find(watched.begin(), watched.end(), folder) != watched.end();
}

std::array<std::u16string, CalendarDataFileCount> filesOf(const CalendarDataPaths& paths) {
  const auto watched = watchedOf(paths);
  std::array<std::u16string, CalendarDataFileCount> files;
  for (size_t i = 0; i < watched.size(); ++i) files[i] = watched[i].path;
  return files;
}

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
