/*
 * Derives the year text and month position from the same primaryMonth call that the grid uses,
 * with the digits chosen by mode.
 */
#include "page/shown_month.h"

#include "page/digit_text.h"
#include "page/grid_placement.h"

namespace {
Digits yearDigits(CalendarMode mode) {
  switch (mode) {
    case ModeJalali: return Digits::Persian;
    case ModeHijri: return Digits::Arabic;
    default: return Digits::Ascii;
  }
}
}  // namespace

ShownMonth shownMonth(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate) {
  const PrimaryMonth shown = primaryMonth(hijri, mode, viewDate);
  // Months count from 1 and list positions from 0, so month 12 becomes 11.
  return {std::u16string(renderNumber(shown.year, yearDigits(mode)).view()), shown.month - 1};
}
