// The navigation inputs of the main window: mode commands, "Go To Today",
// the month lists, Enter in the year edit, the spin control and the two
// month buttons. Each ends in a repaint of the page.
#pragma once
#include <windows.h>

#include <string>

#include "calendar/calendar_date.h"
#include "calendar/numerals_and_names.h"

int32_t readTypedYear();
// The list's current text; the position of the shown month when it matches
// no name (as when the list has no selection).
int32_t listMonthIndex(CalendarMode mode);
std::u16string listText(HWND list);

void setMode(CalendarMode mode);
void goToToday();
// WM_COMMAND with notification code 1 (CBN_SELCHANGE); other codes do nothing.
LRESULT selectMonthFromList(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK yearEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT onSpinNotify(LPARAM lParam);
void nextMonth();
void previousMonth();
