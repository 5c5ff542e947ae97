// Where the panel behind the grid ends and how far apart the grid's rows
// stand. The seed's places are kept wherever the texts fit; a month of six
// weeks whose last row would reach the panel's edge has its rows drawn a
// little closer, and where the holiday rows under the grid need the room
// (seven of them, or larger fonts), the panel ends above them and the rows
// close up to stay inside it.
#pragma once
#include <cstdint>
#include <limits>

#include "calendar/calendar_date.h"
#include "page/drawing_surface.h"
#include "page/month_page.h"

struct PageBands {
  int32_t panelBottom;  // exclusive
  int32_t rowStep;      // from one week row to the next
};

// The heights of the texts of a grid cell: the primary day number and the
// secondary day numbers under it.
struct GridTextHeights {
  int32_t dayNumber;
  int32_t secondary;
};

// The last row of the grid that holds a day: 4 to 6 (rows start at 1).
int32_t lastGridRow(JulianDay dayZero, int32_t length);

// No holiday row under the grid.
inline constexpr int32_t NoListRows = std::numeric_limits<int32_t>::max();

// The bands of a page whose grid ends with row lastRow and whose first
// holiday row's letters begin at listTextTop (NoListRows for none).
PageBands planPageBands(PageGeometry g, GridTextHeights heights, int32_t lastRow, int32_t listTextTop);

// The heights of the grid's texts in mode, measured on s (which is left
// with the secondary font selected).
GridTextHeights measureGridTexts(DrawingSurface& s, CalendarMode mode);
