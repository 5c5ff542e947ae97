// The list of the coming days, as File > "Coming Days" and the top of the
// window opened by the clock show it: a list box of the next 30 days'
// occasions, one line each with its day as the line's item data.
#pragma once
#include <windows.h>

#include <cstdint>

#include "shell/state/window_state.h"

// The list's font for dpi; the caller deletes it.
HFONT createComingDaysFont(int32_t dpi);
// The list, a child of parent, in the reading order of the texts' language.
HWND createComingDaysList(HWND parent, int id, HFONT font, HINSTANCE instance);
// Its lines for today, or the one line saying nothing comes; the first is chosen.
void fillComingDaysList(HWND list, WindowState& w);
// The page shows the day of the chosen line (a line of nothing has day 0).
void showComingDayOf(HWND list, WindowState& w);
