// What the window keeps of Iran's official calendar
// (shell/official_calendar_state.h reads and uses it).
#pragma once
#include <cstdint>

#include "events/lookups/official_occasions.h"

struct OfficialState {
  OfficialCalendar calendar;
  bool checked = false;  // the file looked at since the last refresh
  bool present = false;
  uintmax_t size = 0;
  int64_t modified = 0;
  uint64_t loads = 0;  // counts the files read, so that arrangements follow them
  OfficialYear year;
  bool arranged = false;
  uint64_t arrangedLoads = 0;
  uint64_t arrangedRevision = 0;  // of the data files, for calendar.ini's months
  CategorySet shown = AllCategories;
};
