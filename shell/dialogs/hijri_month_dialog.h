// Option → "Hijri Month Start...": the user sets the first day of a Hijri
// month of the table a day earlier or later, or to a given day, when the
// authority announces it; the corrections are listed as set by the user and
// can be removed. Every change is shown at once everywhere.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

void openHijriMonthDialog(const WindowState& w);
