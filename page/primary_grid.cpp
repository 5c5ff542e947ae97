// The primary month as seven columns of day numbers; today's number boxed,
// Fridays and holidays red in Jalali Mode.
#include "page/primary_grid.h"

#include <memory>

#include "calendar/day_numbers.h"
#include "occasions/occasions.h"
#include "occasions/personal_occasions.h"
#include "page/digit_text.h"
#include "page/grid_placement.h"
#include "page/page_geometry.h"

namespace {

constexpr int32_t FridayColumn = 6;

struct GridDay {
  int32_t day;
  int32_t col;   // weekday, 0 = Saturday ... 6 = Friday
  int32_t left;  // the cell's left edge
  int32_t x;
  int32_t y;
  int32_t rowStep;
  bool today;
};

// A cell's top edge: today's box starts there.
int32_t cellTop(const GridDay& g) { return g.y - 11; }

void drawTodayBox(DrawingSurface& s, const PageLayout& l, const GridDay& g) {
  s.roundRect(g.left, g.y - 11, g.left + l.columnWidth, g.y + g.rowStep - 18, std::nullopt);
}

void drawJalaliDay(DrawingSurface& s, const PageLayout& l, const CalendarData& data, const PrimaryMonth& m,
                   const GridDay& g) {
  const NumberText text = renderNumber(g.day, Digits::Persian);
  s.setTransparentBackground();
  s.setTextColour(TextBlack);
  s.drawText(g.x, g.y, text.view());
  // Fridays are red without a holiday lookup.
  if (g.col == FridayColumn || isHoliday(data, m.year, m.month, g.day) == 1) {
    s.setTextColour(HolidayRed);
    s.drawText(g.x, g.y, text.view());
  }
  if (g.today) {
    s.drawText(g.x, g.y, text.view());
    drawTodayBox(s, l, g);
  }
}

// A 5 x 5 dot near the cell's top-left corner; drawn only on days with a
// personal occasion, so a page without them draws as it always has.
// Behind the number of the day the user chose, drawn only then, so a page
// without a choice draws as it always has.
void drawSelection(DrawingSurface& s, const PageLayout& l, const GridDay& g) {
  s.roundRect(g.left + 2, cellTop(g) + 2, g.left + l.columnWidth - 2, cellTop(g) + g.rowStep - 9,
              SelectedDayColour);
}

// A 5 x 5 dot near the cell's top-left corner; drawn only on days with a
// personal occasion, so a page without them draws as it always has.
void drawPersonalMark(DrawingSurface& s, const GridDay& g) {
  s.roundRect(g.left + 4, g.y - 8, g.left + 9, g.y - 3, PersonalMarkColour);
}

// Sets no colour: it relies on the fresh surface's black text and on the transparent background
// chosen before the walk.
void drawMiladiDay(DrawingSurface& s, const PageLayout& l, const GridDay& g) {
  s.drawText(g.x, g.y, renderNumber(g.day, Digits::Ascii).view());
  if (g.today) drawTodayBox(s, l, g);
}

void drawHijriDay(DrawingSurface& s, const PageLayout& l, const GridDay& g) {
  const NumberText text = renderNumber(g.day, Digits::Arabic);
  s.setTransparentBackground();
  s.setTextColour(TextBlack);
  s.drawText(g.x, g.y, text.view());
  if (g.today) {
    s.setTextColour(TextBlack);
    s.drawText(g.x, g.y, text.view());
    drawTodayBox(s, l, g);
  }
}

}  // namespace

void drawPrimaryGrid(const PageContext& page, CalendarMode mode, int32_t viewYear, int32_t viewMonth,
                     int32_t viewDay, int32_t rowStep) {
  const CalendarDate localToday = page.today;
  const PrimaryMonth shown = primaryMonth(page.data.hijri, mode, {viewYear, viewMonth, viewDay});
  const CalendarDate today =
      mode == ModeMiladi ? localToday : primaryDate(page.data.hijri, mode, gregorianToJd(localToday));
  const bool todaysMonth = today.year == shown.year && today.month == shown.month;

  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  DrawingSurface& s = *surface;
  s.selectFont(PageFont::DayNumberFont);
  s.setTransparentBackground();
  if (mode == ModeMiladi) s.selectFont(PageFont::MiladiFont);
  const PageLayout l = pageLayout(page.geometry);
  const bool withPersonal = personalOccasionsPossible(page.data);

  walkGrid(shown.dayZero, shown.length, [&](bool placed, int32_t day, int32_t col, int32_t row) {
    if (!placed) return;
    GridDay g{};
    g.day = day;
    g.col = col;
    g.left = l.gridMargin - 1 + gridPosition(mode, col) * l.columnWidth;
    g.x = g.left + 16;
    g.y = l.gridOrigin + 10 + (row - 1) * rowStep;
    g.rowStep = rowStep;
    g.today = todaysMonth && today.day == day;
    if (page.selectedDay != 0 && shown.dayZero + day == page.selectedDay) drawSelection(s, l, g);
    if (mode == ModeJalali) drawJalaliDay(s, l, page.data, shown, g);
    if (mode == ModeMiladi) drawMiladiDay(s, l, g);
    if (mode == ModeHijri) drawHijriDay(s, l, g);
    if (withPersonal && personalOccasionsOn(page.data, shown.dayZero + day).count > 0) {
      drawPersonalMark(s, g);
    }
  });
}

JulianDay dayAtPoint(const PageContext& page, CalendarMode mode, CalendarDate viewDate, int32_t x, int32_t y,
                     int32_t rowStep) {
  const PrimaryMonth shown = primaryMonth(page.data.hijri, mode, viewDate);
  const PageLayout l = pageLayout(page.geometry);
  JulianDay found = 0;
  walkGrid(shown.dayZero, shown.length, [&](bool placed, int32_t day, int32_t col, int32_t row) {
    if (!placed) return;
    const int32_t left = l.gridMargin - 1 + gridPosition(mode, col) * l.columnWidth;
    const int32_t top = l.gridOrigin - 1 + (row - 1) * rowStep;
    if (x >= left && x < left + l.columnWidth && y >= top && y < top + rowStep) found = shown.dayZero + day;
  });
  return found;
}
