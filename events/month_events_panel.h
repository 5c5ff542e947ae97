// The holiday list under the grid: up to seven holidays of the shown month.
#pragma once
#include <cstdint>

#include "page/month_page.h"

void drawMonthEventsPanel(const PageContext& page, CalendarMode mode, int32_t year,
                          int32_t month, int32_t day);
