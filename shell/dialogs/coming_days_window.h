// File > "Coming Days" (Ctrl+D): the occasions of the next 30 days in a
// list of its own window, one line each; the keyboard moves through it, a
// screen reader reads its lines, Enter or a double click shows the line's
// day on the page, Escape closes it.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// Opens the window, or fills the open one again and brings it forward.
void openComingDays(WindowState& w);
