// The month page: weekday header, primary grid, secondary calendars and the
// holiday list, all computed afresh from the shown date at every paint.
#pragma once
#include <cstdint>
#include <string_view>

#include "calendar/calendar_date.h"
#include "page/drawing_surface.h"

struct PageGeometry {
  int32_t pageWidth;   // W: client width less a border
  int32_t pageHeight;  // H: client height less a border and a small caption
};

struct FontRequest {
  std::u16string_view face;
  int32_t height;
  int32_t width;
  int32_t weight;
  // Common to all eight: escapement 0, orientation 0, no italic, underline or
  // strike-out, ANSI_CHARSET, OUT_OUTLINE_PRECIS, CLIP_CHARACTER_PRECIS,
  // ANTIALIASED_QUALITY, FIXED_PITCH | FF_DECORATIVE.
};
const FontRequest& pageFontRequest(PageFont font);

// Everything a drawing routine needs besides mode and shown date.
struct PageContext {
  PageGeometry geometry;
  SurfaceProvider* surfaces;
  PageControls* controls;         // may be null
  CalendarDate (*localDate)();    // today's local date, read at each call
};

void drawWeekdayHeader(const PageContext& page, CalendarMode mode);
void drawPrimaryGrid(const PageContext& page, CalendarMode mode, int32_t viewYear,
                     int32_t viewMonth, int32_t viewDay);
enum class SecondaryRole { firstSecondary, secondSecondary };
void drawSecondaryCalendar(const PageContext& page, CalendarMode mode, SecondaryRole role,
                           int32_t viewYear, int32_t viewMonth, int32_t viewDay);
void drawMonthEventsPanel(const PageContext& page, CalendarMode mode, int32_t year,
                          int32_t month, int32_t day);
// The rows of the events dialog, drawn on the list view's surface.
void paintEventsDialog(DrawingSurface& surface, CalendarDate viewDate);
// The whole page in paint order after the link: header, grid, both
// secondary calendars, holiday list. In Hijri Mode the caller clamps the year first.
void drawMonthPage(const PageContext& page, CalendarMode mode, CalendarDate viewDate);
