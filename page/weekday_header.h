// The weekday names above the grid: pictures in Jalali and Miladi Mode,
// text in Hijri Mode.
#pragma once
#include "page/month_page.h"

void drawWeekdayHeader(const PageContext& page, CalendarMode mode);
