#include "page/page_bands.h"

#include <algorithm>

#include "page/grid_placement.h"
#include "page/page_geometry.h"

namespace {
// Room kept between the lowest text of the grid and the panel's edge, and
// between the panel's edge and the letters of the first holiday row (the
// seed's page keeps 2).
constexpr int32_t PanelInnerRoom = 2;
constexpr int32_t ListRoom = 2;
// The primary number of row r stands at gridOrigin + RowTextOffset + (r - 1) * step.
constexpr int32_t RowTextOffset = 10;
// The today box runs from 11 above a number to 18 above the next row's.
constexpr int32_t TodayBoxShortfall = 18;
// Secondary numbers stand this far below the primary ones, less their shift.
constexpr int32_t SecondaryDrop = 15;
}  // namespace

int32_t lastGridRow(JulianDay dayZero, int32_t length) {
  int32_t last = 1;
  walkGrid(dayZero, length, [&](bool placed, int32_t, int32_t, int32_t row) {
    if (placed) last = std::max(last, row);
  });
  return last;
}

PageBands planPageBands(PageGeometry g, GridTextHeights heights, int32_t lastRow, int32_t listTextTop) {
  const PageLayout l = pageLayout(g);
  const int32_t seedBottom = panelRect(g).bottom;
  PageBands bands{seedBottom, l.rowHeight};
  if (listTextTop != NoListRows && listTextTop < seedBottom + ListRoom) {
    bands.panelBottom = listTextTop - ListRoom;
  }
  if (lastRow <= 1) return bands;
  // The lowest text of a row below the row's primary number: the number
  // itself, the secondary numbers, or the today box (which grows with the step).
  const int32_t firstNumber = l.gridOrigin + RowTextOffset;
  const int32_t secondaryBottom = g.pageHeight / 16 - SecondaryDrop + heights.secondary;
  const int32_t textBottom = std::max(heights.dayNumber, secondaryBottom);
  const int32_t limit = bands.panelBottom - PanelInnerRoom - firstNumber;
  const auto fits = [&](int32_t step) {
    return (lastRow - 1) * step + std::max(textBottom, step - TodayBoxShortfall) <= limit;
  };
  while (bands.rowStep > textBottom && !fits(bands.rowStep)) --bands.rowStep;
  return bands;
}

GridTextHeights measureGridTexts(DrawingSurface& s, CalendarMode mode) {
  GridTextHeights h{};
  s.selectFont(mode == ModeMiladi ? PageFont::MiladiFont : PageFont::DayNumberFont);
  h.dayNumber = s.textMetrics().height;
  s.selectFont(PageFont::SecondaryFont);
  h.secondary = s.textMetrics().height;
  return h;
}
