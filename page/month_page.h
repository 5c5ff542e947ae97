// What the parts of the month page share: its size and the context every
// drawing routine gets. The parts (weekday_header.h, primary_grid.h,
// secondary_calendars.h) are computed afresh from the shown date at every
// paint; the holiday list under the grid and the whole page in paint order
// are in events/.
#pragma once
#include <cstdint>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"
#include "page/drawing_surface.h"

struct PageGeometry {
  int32_t pageWidth;   // W: client width less a border
  int32_t pageHeight;  // H: client height less a border and a small caption
};

// Everything a drawing routine needs besides mode and shown date.
struct PageContext {
  PageGeometry geometry;
  SurfaceProvider* surfaces;
  CalendarDate today;         // today's local date (Gregorian) as the paint began
  const CalendarData& data;   // what the data files say
  JulianDay selectedDay = 0;  // the day the user chose on the page; 0: none
};
