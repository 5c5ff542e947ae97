// The weekday names above the grid: pictures in Jalali and Miladi Mode,
// text in Hijri Mode.
#pragma once
#include "page/month_page.h"

// Drawn on s, the page's first surface; the panel ends at panelBottom
// (page_bands.h).
void drawWeekdayHeader(DrawingSurface& s, const PageContext& page, CalendarMode mode, int32_t panelBottom);
