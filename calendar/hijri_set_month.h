// A Hijri month whose first day the user has set (hijri_corrections.h): its
// days are no longer predicted.
#pragma once
#include <cstdint>

#include "calendar/calendar_date.h"

// The days of a corrected month.
struct HijriSetMonth {
  int32_t year;
  int32_t month;
  JulianDay from;
  JulianDay to;
  int64_t setAt;
  JulianDay tableFirstDay;  // what the data files say, shown beside the user's day
};
