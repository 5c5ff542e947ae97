/*
 * Plans a month page, then paints it in two steps. The plan comes first because the holiday rows
 * and the bands decide where the weekday header ends and how far apart the week rows stand. The
 * header step returns that plan and the step under it takes it without planning again, so both
 * must get the same page, mode and date.
 */
#include "events/full_month_page.h"

#include "page/grid_placement.h"
#include "page/primary_grid.h"
#include "page/secondary_calendars.h"
#include "page/weekday_header.h"

void drawMonthPage(const PageContext& page, CalendarMode mode, CalendarDate viewDate) {
  const MonthPagePlan plan = drawMonthPageHeader(page, mode, viewDate);
  drawMonthPageUnderHeader(page, mode, viewDate, plan);
}

// The holiday rows and the grid's texts are measured on the page's first
// surface, before anything is drawn.
namespace {
MonthPagePlan planOn(DrawingSurface& surface, const PageContext& page, CalendarMode mode,
                     CalendarDate viewDate) {
  MonthPagePlan plan{collectMonthHolidays(page.data, mode, viewDate), {}, {}};
  // Each part feeds the next: the rows come from the holidays, and the bands need the top of the
  // rows' text.
  plan.rows = planMonthEventRows(surface, page, mode, viewDate, plan.holidays);
  const PrimaryMonth shown = primaryMonth(page.data.hijri, mode, viewDate);
  plan.bands = planPageBands(page.geometry, measureGridTexts(surface, mode),
                             lastGridRow(shown.dayZero, shown.length), plan.rows.textTop);
  return plan;
}
}  // namespace

MonthPagePlan drawMonthPageHeader(const PageContext& page, CalendarMode mode, CalendarDate viewDate) {
  // Planning and the weekday header share this one surface.
  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  MonthPagePlan plan = planOn(*surface, page, mode, viewDate);
  drawWeekdayHeader(*surface, page, mode, plan.bands.panelBottom);
  return plan;
}

PageBands plannedMonthPageBands(const PageContext& page, CalendarMode mode, CalendarDate viewDate) {
  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  return planOn(*surface, page, mode, viewDate).bands;
}

void drawMonthPageUnderHeader(const PageContext& page, CalendarMode mode, CalendarDate viewDate,
                              const MonthPagePlan& plan) {
  const auto [year, month, day] = viewDate;
  // The grid and both secondary calendars get the same row step, so their week rows keep one
  // spacing.
  const int32_t step = plan.bands.rowStep;
  drawPrimaryGrid(page, mode, year, month, day, step);
  drawSecondaryCalendar(page, mode, SecondaryRole::FirstSecondary, year, month, day, step);
  drawSecondaryCalendar(page, mode, SecondaryRole::SecondSecondary, year, month, day, step);
  drawMonthEventsPanel(page, mode, viewDate, plan.holidays, plan.rows);
}
