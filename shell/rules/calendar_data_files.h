// Where the files of the data value are, their stamps and their bytes: what
// the data's owner looks at once per message that may show data (the
// stamps) and reads only when a stamp has changed (the bytes), for the pure
// loadCalendarData.
#pragma once
#include <array>
#include <cstdint>
#include <string>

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

// One stamp per file (an empty path: none, as for a missing file).
CalendarDataStamps stampsOf(FileSystem& files, const CalendarDataPaths& paths);
// Each file whole; nothing for one that is missing, no regular file, over
// its limit or failing to read.
CalendarDataFiles readCalendarDataFiles(FileSystem& files, const CalendarDataPaths& paths);
