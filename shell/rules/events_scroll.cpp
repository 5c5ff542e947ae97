/*
 * Turns window sizes, scroll commands and wheel turns into the index of the first row shown. Steps
 * and wheel turns work out a wanted row and leave the limits to clampFirstRow, which gives 0 when
 * all rows fit.
 */
#include "shell/rules/events_scroll.h"

#include <algorithm>

namespace {
constexpr int32_t WheelNotch = 120;
}  // namespace

int32_t visibleEventRows(int32_t clientHeight, int32_t lineHeight) {
  if (lineHeight <= 0) return 1;
  // Row 0, the first line's place, stays empty.
  return std::max(1, clientHeight / lineHeight - 1);
}

int32_t clampFirstRow(int32_t wanted, int32_t rows, int32_t visibleRows) {
  return std::clamp(wanted, 0, std::max(0, rows - visibleRows));
}

int32_t steppedFirstRow(int32_t firstRow, ScrollStep step, int32_t rows, int32_t visibleRows) {
  const int32_t page = std::max(1, visibleRows - 1);  // a page keeps one row in sight
  int32_t wanted = firstRow;
  switch (step) {
    case ScrollStep::LineUp: wanted = firstRow - 1; break;
    case ScrollStep::LineDown: wanted = firstRow + 1; break;
    case ScrollStep::PageUp: wanted = firstRow - page; break;
    case ScrollStep::PageDown: wanted = firstRow + page; break;
    case ScrollStep::Top: wanted = 0; break;
    // Past the end on purpose: with 30 rows and 10 visible the clamp makes it 20.
    case ScrollStep::Bottom: wanted = rows; break;
  }
  return clampFirstRow(wanted, rows, visibleRows);
}

int32_t wheeledFirstRow(int32_t firstRow, int32_t delta, int32_t linesPerNotch, int32_t rows,
                        int32_t visibleRows) {
  const int32_t perNotch = linesPerNotch < 0 ? std::max(1, visibleRows - 1) : linesPerNotch;
  // A delta of -120 at 3 rows a notch moves 3 rows down; the division drops fractions of a row.
  const int64_t moved = -static_cast<int64_t>(delta) * perNotch / WheelNotch;
  // Limited while still 64 bits wide, so the narrowing below cannot overflow.
  const int64_t wanted = std::clamp<int64_t>(firstRow + moved, 0, rows);
  return clampFirstRow(static_cast<int32_t>(wanted), rows, visibleRows);
}
