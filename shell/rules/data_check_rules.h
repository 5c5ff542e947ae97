// When the optional weekly look for new calendar data is due: it is off
// until the user turns it on, and then asks (never downloads on its own) at
// the first start of the program a week or more after the last time.
#pragma once
#include "calendar/calendar_date.h"

inline constexpr int32_t DataCheckIntervalDays = 7;

// lastAsked 0: never; a clock set back (today before lastAsked) asks again.
constexpr bool weeklyDataCheckDue(bool enabled, JulianDay lastAsked, JulianDay today) {
  if (!enabled) return false;
  return lastAsked == 0 || today < lastAsked || today - lastAsked >= DataCheckIntervalDays;
}
