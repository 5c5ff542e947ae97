// The main window: class "calendar", caption "Velmora".
#pragma once
#include <windows.h>

inline constexpr const wchar_t* MainWindowClass = L"calendar";
inline constexpr const wchar_t* MainWindowCaption = L"Velmora";

ATOM registerMainWindowClass(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance);
// A key of the page (Page Up / Page Down, with Ctrl for years, Alt+Home,
// F1, Ctrl+E) runs its command; false when msg is no such key.
bool runKeyCommand(HWND mainWindow, const MSG& msg);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
