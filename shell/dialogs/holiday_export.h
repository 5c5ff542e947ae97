// "Export Holidays..." of the File menu: the official holidays of the shown
// Persian year, and the user's own occasions when the user says so (off by
// default), as an iCalendar file saved where the user chooses.
#pragma once
#include "shell/state/window_state.h"

void exportHolidays(const WindowState& w);
