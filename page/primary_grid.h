// The days of the shown month of mode's calendar under their weekdays:
// holidays red in Jalali Mode, today boxed, the user's own occasions marked.
#pragma once
#include <cstdint>

#include "page/month_page.h"

// rowStep: from one week row to the next (page_bands.h).
void drawPrimaryGrid(const PageContext& page, CalendarMode mode, int32_t viewYear, int32_t viewMonth,
                     int32_t viewDay, int32_t rowStep);
// The day of the shown month whose cell holds the point (in the page's
// 96-DPI units), 0 where no day is; rowStep as the page is drawn with.
JulianDay dayAtPoint(const PageContext& page, CalendarMode mode, CalendarDate viewDate, int32_t x, int32_t y,
                     int32_t rowStep);
