// Choosing a day on the page: a click chooses the day under it, the arrow
// keys move the choice, Enter or a double click opens Personal Occasions on
// it, Escape lets it go. Any other move of the view lets it go too.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// From one week row of the shown page to the next, in 96-DPI units: where the
// page's plan puts the rows (closer in a month of six weeks or many holiday
// rows), measured with the window's fonts as the paint does.
int32_t shownRowStep(const WindowState& w);
void chooseDayAt(WindowState& w, LPARAM mousePosition);
void openChosenDay(WindowState& w, LPARAM mousePosition);
// Shows the occasions of the day under the mouse in a tooltip beside it,
// and hides it off the grid, on a day without any, or when the mouse leaves.
void showDayTipAt(WindowState& w, LPARAM mousePosition);
void hideDayTip(WindowState& w);
// True when the key was one of the choice's (the window has the focus and a day is chosen).
bool onChosenDayKey(WindowState& w, const MSG& msg);
