// When the day changes: the wait from a local time to just after the next
// local midnight, and what a wake-up shows.
#pragma once
#include <cstdint>

#include "calendar/calendar_date.h"

// A little after midnight, so that the clock already reads the new day.
inline constexpr int32_t MidnightMarginMs = 2000;
inline constexpr int32_t MillisecondsPerMinute = 60 * 1000;
inline constexpr int32_t MillisecondsPerDay = 24 * 60 * MillisecondsPerMinute;

// offsetChangeMinutes is the local time's offset from UTC at the next
// midnight less the offset now: +60 on a day of 23 hours (clocks forward),
// -60 on one of 25. The wait is never shorter than the margin, so a timer
// that comes early is armed again for the rest instead of firing at once.
constexpr int32_t millisecondsToMidnight(int32_t hour, int32_t minute, int32_t second, int32_t millisecond,
                                         int32_t offsetChangeMinutes = 0) {
  const int32_t sinceMidnight = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  const int32_t wait =
      MillisecondsPerDay - sinceMidnight + MidnightMarginMs - offsetChangeMinutes * MillisecondsPerMinute;
  return wait > MidnightMarginMs ? wait : MidnightMarginMs;
}

// The date a resume, an unlock or the midnight timer shows: today when the
// day changed since the last look at the clock, else the month the user
// was looking at.
constexpr CalendarDate viewAfterWake(CalendarDate view, CalendarDate dayBefore, CalendarDate today) {
  return today == dayBefore ? view : today;
}
