// The events dialog's rows in the window's object: the month's rows, the
// lines in sight, the rows scrolled above the first line and the month they
// are of. They are computed where they change (the dialog's creation and
// size, the shown month, the data, the official calendar, the shown
// categories, the resolution, a scroll), so the dialog's paint only reads.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "shell/state/window_state.h"

// The height of one line of the rows in 96-DPI units, as the paint steps
// them (the font its paint starts with).
int32_t eventRowLineHeight(const WindowState& w, HWND list);
// At the creation of w.eventsDialog, once its scroll bar is made: the rows
// and the scroll bar for the shown month from its top.
void startEventRows(WindowState& w);
// After a message that may have changed what the rows depend on: computed
// again for a dialog in sight; the scroll bar and the rows are drawn again
// when they changed.
void followEventRows(WindowState& w);
// Scrolls the rows of dialog to firstRow, kept within the month's rows.
void scrollEventRows(WindowState& w, HWND dialog, int32_t firstRow);
// The row drawn at the point of dialog's list (client coordinates), from 1
// for the month's first, and its place in the list; row 0 where none is.
struct EventRowAt {
  int32_t row = 0;
  RECT place{};
};
EventRowAt eventRowAt(const WindowState& w, HWND list, POINT at);
// The whole text of a row, cut short on the list or not: for its tip.
std::u16string eventRowText(const WindowState& w, int32_t row);
// The rows in sight, one a line, each after its day: for screen readers.
std::u16string eventRowsInSight(const WindowState& w);
