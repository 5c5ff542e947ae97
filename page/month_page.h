// The month page: weekday header, primary grid and secondary calendars, all
// computed afresh from the shown date at every paint. The holiday list under
// the grid and the whole page in paint order are in events/.
#pragma once
#include <cstdint>
#include <string_view>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"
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
  const CalendarData& data;       // what the data files say
};

void drawWeekdayHeader(const PageContext& page, CalendarMode mode);
void drawPrimaryGrid(const PageContext& page, CalendarMode mode, int32_t viewYear,
                     int32_t viewMonth, int32_t viewDay);
enum class SecondaryRole { FirstSecondary, SecondSecondary };
void drawSecondaryCalendar(const PageContext& page, CalendarMode mode, SecondaryRole role,
                           int32_t viewYear, int32_t viewMonth, int32_t viewDay);
