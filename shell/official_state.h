// What the window keeps of Iran's official calendar
// (shell/official_calendar_state.h reads and uses it).
#pragma once
#include <memory>
#include <cstdint>

#include "occasions/calendar_data.h"
#include "occasions/official_occasions.h"

struct OfficialState {
  // The file as last read (null until the first look): a new value at each
  // read, so that an arrangement knows the calendar it was made from.
  std::shared_ptr<const OfficialCalendar> calendar;
  bool checked = false;  // the file looked at since the last refresh
  bool present = false;
  uintmax_t size = 0;
  int64_t modified = 0;
  OfficialYear year;
  // The values the year was arranged from (the official calendar and
  // calendar.ini's months), kept alive so that a value built later is never
  // taken for one of them.
  std::shared_ptr<const OfficialCalendar> arrangedCalendar;
  std::shared_ptr<const CalendarData> arrangedData;
  CategorySet shown = AllCategories;
};
