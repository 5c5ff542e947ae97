// The one way the shown date changes: setView clamps the date, shows it in
// the year edit and the mode's month list, names the page for screen
// readers (only when the name changes) and has the page painted again.
#pragma once
#include "calendar/calendar_date.h"
#include "shell/state/window_state.h"

void setView(WindowState& w, CalendarDate date);
// The mode's month list and, in Jalali Mode, the events button shown; the
// others hidden. Then the view again in the new mode.
void showMode(WindowState& w, CalendarMode mode);
