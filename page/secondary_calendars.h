// The days of the two other calendars in the cells of the shown month, each
// with its month names and years above the grid.
#pragma once
#include <cstdint>

#include "page/month_page.h"

enum class SecondaryRole { FirstSecondary, SecondSecondary };
void drawSecondaryCalendar(const PageContext& page, CalendarMode mode, SecondaryRole role, int32_t viewYear,
                           int32_t viewMonth, int32_t viewDay, int32_t rowStep);
