// When the day changes: the wait from a local time to just after the next
// local midnight.
#pragma once
#include <cstdint>

// A little after midnight, so that the clock already reads the new day.
inline constexpr int32_t MidnightMarginMs = 2000;

constexpr int32_t millisecondsToMidnight(int32_t hour, int32_t minute, int32_t second,
                                         int32_t millisecond) {
  const int32_t sinceMidnight = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  return 24 * 60 * 60 * 1000 - sinceMidnight + MidnightMarginMs;
}
