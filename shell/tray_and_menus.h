// The tray callback, the timer, the menu commands other than navigation,
// the startup registration, the help, update and About commands, the link
// under the page and the button tooltips.
#pragma once
#include <windows.h>

inline constexpr UINT TrayCallbackMessage = WM_USER + 1;

void onTrayCallback(LPARAM mouseMessage);
void showFromTray();
void exitProgram();
void onTimer();
void resetToToday();

// Whether the value "Velmora" exists in the Run key of the user or the machine.
bool startupValueExists();
void showStartupItem(bool registered, bool afterRemoval);
void addToStartup();
void removeFromStartup();

void openHelpPage();
void openUpdatePage();
void showAboutBox();
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

void onMouseMove(LPARAM lParam);
void onLeftButtonDown(LPARAM lParam);
