// WM_PAINT of the main window: the link and the month page, drawn from the
// window's object, which the paint only reads.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

LRESULT paintMainWindow(const WindowState& w);
