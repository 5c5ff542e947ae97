// The navigation inputs of the main window: mode commands, "Go To Today",
// the month lists, Enter in the year edit, the spin control and the two
// month buttons. Each ends in a repaint of the page.
#pragma once
#include <windows.h>

#include <string>

#include "calendar/calendar_date.h"
#include "calendar/numerals_and_names.h"
#include "shell/state/window_state.h"

int32_t readTypedYear(const WindowState& w);
// The list's current text; the position of the shown month when it matches
// no name (as when the list has no selection).
int32_t listMonthIndex(const WindowState& w, CalendarMode mode);
std::u16string listText(HWND list);

void setMode(WindowState& w, CalendarMode mode);
// The user's choice of a mode from the menu: shown, and the mode of the next start.
void chooseMode(WindowState& w, CalendarMode mode);
// The mode chosen last (HKCU\Software\Velmora, CalendarMode); Jalali Mode at first.
CalendarMode rememberedMode();
void goToToday(WindowState& w);
// WM_COMMAND with notification code 1 (CBN_SELCHANGE); other codes do nothing.
LRESULT selectMonthFromList(WindowState& w, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK yearEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT onSpinNotify(WindowState& w, LPARAM lParam);
void nextMonth(WindowState& w);
void previousMonth(WindowState& w);
// "Previous Year" and "Next Year" (Ctrl+Page Up, Ctrl+Page Down).
void stepYear(WindowState& w, int32_t step);
