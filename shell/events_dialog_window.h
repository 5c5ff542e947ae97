// The modeless events dialog: its list view is only a clipped area on which
// the rows of the shown Persian month are painted.
#pragma once
#include <windows.h>

#include "shell/window_state.h"

INT_PTR CALLBACK eventsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Creates one more dialog and remembers it as the most recent one.
void openEventsDialog(WindowState& w);
