// The modeless events dialog: its list view is only a clipped area on which
// the rows of the shown Persian month are painted.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

INT_PTR CALLBACK eventsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Creates the dialog, or brings the open one to the front.
void openEventsDialog(WindowState& w);
// Destroys the open dialog, if any; closing it destroys it as well, so no
// window stays behind for each time it was opened.
void closeEventsDialog(WindowState& w);
