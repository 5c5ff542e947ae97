// The whole month page: the page's own parts, then the holiday list over them.
#pragma once
#include "calendar/calendar_date.h"
#include "events/month_events_panel.h"
#include "page/month_page.h"
#include "page/page_bands.h"

// In paint order after the link: header, grid, both secondary calendars,
// holiday list. In Hijri Mode the caller clamps the year first.
void drawMonthPage(const PageContext& page, CalendarMode mode, CalendarDate viewDate);

// Where the page's parts go, planned on its first surface before anything
// is drawn, so that the panel and the grid can make room for the holiday rows.
struct MonthPagePlan {
  PanelList holidays;
  PanelRows rows;
  PageBands bands;
};
// The same in two parts, the weekday header (which plans the rest) and what
// is under it, for the page tool, which lists the controls' state between them.
MonthPagePlan drawMonthPageHeader(const PageContext& page, CalendarMode mode, CalendarDate viewDate);
// The bands the page is drawn with, planned on a surface of page.surfaces
// without drawing: where the week rows stand, for a point on the page.
PageBands plannedMonthPageBands(const PageContext& page, CalendarMode mode, CalendarDate viewDate);
void drawMonthPageUnderHeader(const PageContext& page, CalendarMode mode, CalendarDate viewDate,
                              const MonthPagePlan& plan);
