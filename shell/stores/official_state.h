// What the window keeps of Iran's official calendar
// (shell/official_calendar_state.h arranges and uses it): the calendar
// itself is part of the data value.
#pragma once
#include <memory>
#include <cstdint>

#include "occasions/calendar_data.h"
#include "occasions/official_occasions.h"

struct OfficialState {
  // The shown Persian year arranged from a data value's official calendar
  // and Hijri months, and that value, kept alive so that a value built later
  // is never taken for it.
  OfficialYear year;
  std::shared_ptr<const CalendarData> arrangedData;
  CategorySet shown = AllCategories;
};
