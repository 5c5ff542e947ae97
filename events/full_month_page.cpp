#include "events/full_month_page.h"

#include "events/month_events_panel.h"
#include "page/grid_placement.h"
#include "page/page_bands.h"
#include "page/primary_grid.h"
#include "page/secondary_calendars.h"
#include "page/weekday_header.h"

// The holiday rows and the grid's texts are measured on the page's first
// surface, before anything is drawn, so that the panel and the grid can make
// room for the rows.
void drawMonthPage(const PageContext& page, CalendarMode mode, CalendarDate viewDate) {
  const auto [year, month, day] = viewDate;
  const PanelList holidays = collectMonthHolidays(page.data, mode, viewDate);
  PanelRows rows{};
  PageBands bands{};
  {
    const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
    rows = planMonthEventRows(*surface, page, mode, viewDate, holidays);
    const PrimaryMonth shown = primaryMonth(page.data.hijri, mode, viewDate);
    bands = planPageBands(page.geometry, measureGridTexts(*surface, mode),
                          lastGridRow(shown.dayZero, shown.length), rows.textTop);
    drawWeekdayHeader(*surface, page, mode, bands.panelBottom);
  }
  drawPrimaryGrid(page, mode, year, month, day, bands.rowStep);
  drawSecondaryCalendar(page, mode, SecondaryRole::FirstSecondary, year, month, day, bands.rowStep);
  drawSecondaryCalendar(page, mode, SecondaryRole::SecondSecondary, year, month, day, bands.rowStep);
  drawMonthEventsPanel(page, mode, viewDate, holidays, rows);
}
