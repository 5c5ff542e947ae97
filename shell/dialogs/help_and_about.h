// "Contents", "Check for Updates" and "About" of the Help menu.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// ShellExecuteW answers 32 or less when nothing could open the file or
// address; the user is told so instead of meeting silence.
void openWithShell(const WindowState& w, const wchar_t* target, int showCommand);
void openHelpPage(const WindowState& w);
void openUpdatePage(const WindowState& w);
void showAboutBox(const WindowState& w);
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
