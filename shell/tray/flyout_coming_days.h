// The coming days at the top of the window opened by the clock: a list of
// the next 30 days' occasions in a band above the menu's page, as the
// system's clock flyout shows its agenda beside its calendar. The window
// grows by the band while it is shown as a flyout and is its own size again
// otherwise; the page and its controls keep their places below the band.
// The list is a real list box: Tab reaches it, a screen reader reads its
// name and lines, the arrows move through it, it scrolls, and Enter or a
// double click shows the line's day on the page.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// Makes and fills the list and grows the window by its band (none when the
// screen leaves no room for a row); shown again, it is filled again.
void showFlyoutComingDays(WindowState& w);
// Removes the list; the window shrinks by the band when shrinkWindow (a
// caller that sizes the window anew passes false).
void hideFlyoutComingDays(WindowState& w, bool shrinkWindow);
// WM_SIZE: the list over the band at the top of the client area.
void placeFlyoutComingDays(const WindowState& w, int32_t clientWidth);
// A notification of the list (WM_COMMAND from it); false for any other.
bool onFlyoutComingDaysCommand(WindowState& w, WPARAM wParam, LPARAM lParam);
// Whether the keyboard focus is in the list (its Page keys are its own).
bool flyoutComingDaysHaveFocus(const WindowState& w);
