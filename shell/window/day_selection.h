// Choosing a day on the page: a click chooses the day under it, the arrow
// keys move the choice, Enter or a double click opens Personal Occasions on
// it, Escape lets it go. Any other move of the view lets it go too.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

void chooseDayAt(WindowState& w, LPARAM mousePosition);
void openChosenDay(WindowState& w, LPARAM mousePosition);
// Shows the occasions of the day under the mouse in a tooltip beside it,
// and hides it off the grid, on a day without any, or when the mouse leaves.
void showDayTipAt(WindowState& w, LPARAM mousePosition);
void hideDayTip(WindowState& w);
// True when the key was one of the choice's (the window has the focus and a day is chosen).
bool onChosenDayKey(WindowState& w, const MSG& msg);
