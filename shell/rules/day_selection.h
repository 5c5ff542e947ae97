// The day chosen on the page: which day the arrow keys move it to. The
// grid runs right to left in Jalali and Hijri Mode, left to right in Miladi
// Mode, so Left and Right follow the grid; Up and Down move a week.
#pragma once
#include <cstdint>

#include "calendar/calendar_date.h"

inline constexpr uint32_t KeyLeft = 0x25;   // VK_LEFT
inline constexpr uint32_t KeyUp = 0x26;     // VK_UP
inline constexpr uint32_t KeyRight = 0x27;  // VK_RIGHT
inline constexpr uint32_t KeyDown = 0x28;   // VK_DOWN

// The day the key moves the choice to; the same day for another key.
JulianDay movedSelection(JulianDay selected, CalendarMode mode, uint32_t key);
