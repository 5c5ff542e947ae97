#include "events/full_month_page.h"

#include "events/month_events_panel.h"
#include "page/primary_grid.h"
#include "page/secondary_calendars.h"
#include "page/weekday_header.h"

void drawMonthPage(const PageContext& page, CalendarMode mode, CalendarDate viewDate) {
  drawMonthPageHeader(page, mode);
  drawMonthPageUnderHeader(page, mode, viewDate);
}

void drawMonthPageHeader(const PageContext& page, CalendarMode mode) { drawWeekdayHeader(page, mode); }

void drawMonthPageUnderHeader(const PageContext& page, CalendarMode mode, CalendarDate viewDate) {
  const auto [year, month, day] = viewDate;
  drawPrimaryGrid(page, mode, year, month, day);
  drawSecondaryCalendar(page, mode, SecondaryRole::FirstSecondary, year, month, day);
  drawSecondaryCalendar(page, mode, SecondaryRole::SecondSecondary, year, month, day);
  drawMonthEventsPanel(page, mode, year, month, day);
}
