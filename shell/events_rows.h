// The events dialog's rows in the window's object: the month's rows, the
// lines in sight, the rows scrolled above the first line and the month they
// are of. They are computed where they change (the dialog's creation and
// size, the shown month, the data, the official calendar, the shown
// categories, the resolution, a scroll), so the dialog's paint only reads.
#pragma once
#include <windows.h>

#include <cstdint>

#include "shell/window_state.h"

// At the creation of w.eventsDialog, once its scroll bar is made: the rows
// and the scroll bar for the shown month from its top.
void startEventRows(WindowState& w);
// After a message that may have changed what the rows depend on: computed
// again for a dialog in sight; the scroll bar and the rows are drawn again
// when they changed.
void followEventRows(WindowState& w);
// Scrolls the rows of dialog to firstRow, kept within the month's rows.
void scrollEventRows(WindowState& w, HWND dialog, int32_t firstRow);
