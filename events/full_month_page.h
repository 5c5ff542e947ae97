// The whole month page: the page's own parts, then the holiday list over them.
#pragma once
#include "calendar/calendar_date.h"
#include "page/month_page.h"

// In paint order after the link: header, grid, both secondary calendars,
// holiday list. In Hijri Mode the caller clamps the year first.
void drawMonthPage(const PageContext& page, CalendarMode mode, CalendarDate viewDate);
// The same in two parts, the weekday header and what is under it, for the
// page tool, which lists the controls' state between them.
void drawMonthPageHeader(const PageContext& page, CalendarMode mode);
void drawMonthPageUnderHeader(const PageContext& page, CalendarMode mode, CalendarDate viewDate);
