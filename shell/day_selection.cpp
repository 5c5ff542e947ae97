/*
 * Keeps the day chosen on the page, w.selectedDay, where 0 means none. Clicks and keys both end in
 * choose, which also moves the view to the new day, and a click beside the days or Escape clears
 * the choice.
 */
#include "shell/day_selection.h"

#include <windowsx.h>

#include "calendar/day_numbers.h"
#include "page/page_scale.h"
#include "page/primary_grid.h"
#include "shell/calendar_data_owner.h"
#include "shell/personal_dialog.h"
#include "shell/view.h"
#include "shell/rules/day_selection.h"

namespace {
// Mouse positions come in window pixels but the page is laid out at 96 DPI, so at 144 DPI an x of
// 300 is looked up as 200.
JulianDay dayUnder(const WindowState& w, LPARAM mousePosition) {
  const PageContext page{w.geometry, nullptr, nullptr, &localToday, w.data.value()};
  return dayAtPoint(page, w.mode, w.viewDate, unscaleLength(GET_X_LPARAM(mousePosition), w.dpi),
                    unscaleLength(GET_Y_LPARAM(mousePosition), w.dpi));
}

void choose(WindowState& w, JulianDay day) {
  w.selectedDay = day;
  setView(w, jdToGregorian(day));  // keeps the choice: it is the view's day
}
}  // namespace

void chooseDayAt(WindowState& w, LPARAM mousePosition) {
  const JulianDay day = dayUnder(w, mousePosition);
  if (day == 0) {
    // With nothing chosen before, there is nothing to repaint.
    if (w.selectedDay == 0) return;
    w.selectedDay = 0;
    invalidatePage(w);
    return;
  }
  // The keys go to the window, not to the year edit, while a day is chosen.
  SetFocus(w.window);
  choose(w, day);
}

void openChosenDay(WindowState& w, LPARAM mousePosition) {
  chooseDayAt(w, mousePosition);
  if (w.selectedDay != 0) openPersonalDialog(w.window);
}

bool onChosenDayKey(WindowState& w, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.hwnd != w.window || w.selectedDay == 0) return false;
  const auto key = static_cast<uint32_t>(msg.wParam);
  if (key == VK_RETURN) {
    openPersonalDialog(w.window);
    return true;
  }
  if (key == VK_ESCAPE) {
    w.selectedDay = 0;
    invalidatePage(w);
    return true;
  }
  const JulianDay moved = movedSelection(w.selectedDay, w.mode, key);
  // The key moved nothing, so it is reported as unhandled and stays available to the caller.
  if (moved == w.selectedDay) return false;
  choose(w, moved);
  return true;
}
