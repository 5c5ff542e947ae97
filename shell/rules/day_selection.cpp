/*
 * Moves the selection by plain arithmetic on the Julian day number, so month and year ends need no
 * special case.
 */
#include "shell/rules/day_selection.h"

JulianDay movedSelection(JulianDay selected, CalendarMode mode, uint32_t key) {
  constexpr JulianDay Week = 7;
  const JulianDay rightward = mode == ModeMiladi ? 1 : -1;
  switch (key) {
    case KeyLeft: return selected - rightward;
    case KeyRight: return selected + rightward;
    case KeyUp: return selected - Week;
    case KeyDown: return selected + Week;
    default: return selected;
  }
}
