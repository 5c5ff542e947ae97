// Where the files of the data value are, their stamps and their bytes: what
// the data's owner looks at when a message may show data and a watched
// folder reported a change (the stamps) and reads only when a stamp has
// changed (the bytes), for the pure loadCalendarData; and which folders it
// watches.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "occasions/calendar_data_loader.h"

struct CalendarDataPaths {
  std::u16string folder;       // of calendar.ini and events.ini, ending in a separator
  std::u16string personal;     // empty: none
  std::u16string official;     // official-occasions.txt
  std::u16string corrections;  // empty: none
  bool operator==(const CalendarDataPaths&) const = default;
};

// calendar.ini, events.ini, the personal file, the official calendar and
// the corrections, in that order.
inline constexpr size_t CalendarDataFileCount = 5;
using CalendarDataStamps = std::array<FileStamp, CalendarDataFileCount>;

// No data file of ours comes near this; no set of corrections near that.
inline constexpr int64_t MaxCalendarDataFileBytes = int64_t{256} << 20;
inline constexpr int64_t MaxCorrectionsFileBytes = int64_t{1} << 20;

// The files' paths, in the order above (empty: none).
std::array<std::u16string, CalendarDataFileCount> filesOf(const CalendarDataPaths& paths);
// One stamp per file (an empty path: none, as for a missing file).
CalendarDataStamps stampsOf(FileSystem& files, const CalendarDataPaths& paths);
// Each file whole; nothing for one that is missing, no regular file, over
// its limit or failing to read.
CalendarDataFiles readCalendarDataFiles(FileSystem& files, const CalendarDataPaths& paths);

// The folder the file or folder at path is in (either separator); a root
// is its own, a bare name has none ("").
std::u16string parentFolder(std::u16string_view path);
// The folder itself where it exists, else its nearest existing ancestor:
// the folder to watch for a change in it, since a folder made on the way
// to it is reported there. Empty when none exists.
std::u16string nearestExistingFolder(FileSystem& files, std::u16string folder);
// Whether watches on these folders report a change of the file at path:
// its folder, or where it is missing the nearest existing one above it, is
// among them. A file of an empty path is none: nothing to report.
bool reportedByWatches(FileSystem& files, const std::u16string& path,
                       std::span<const std::u16string> watched);
