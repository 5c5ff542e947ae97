// "Contents", "Check for Updates" and "About" of the Help menu.
#pragma once
#include <windows.h>

void openHelpPage();
void openUpdatePage();
void showAboutBox();
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
