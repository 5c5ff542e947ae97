// "Contents", "Check for Updates" and "About" of the Help menu.
#pragma once
#include <windows.h>

// ShellExecuteW answers 32 or less when nothing could open the file or
// address; the user is told so instead of meeting silence.
void openWithShell(const wchar_t* target, int showCommand);
void openHelpPage();
void openUpdatePage();
void showAboutBox();
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
