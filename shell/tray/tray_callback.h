// The mouse messages of the tray icon, which come back to the main window as
// TrayCallbackMessage.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

inline constexpr UINT TrayCallbackMessage = WM_USER + 1;  // 1025

// A click hides the window, a double click shows it, the right button opens
// the tray menu, a click on the reminder balloon opens the window on its day.
void onTrayCallback(WindowState& w, LPARAM mouseMessage);
