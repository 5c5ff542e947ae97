// The main window: class "calendar", caption "Velmora".
#pragma once
#include <windows.h>

inline constexpr const wchar_t* MainWindowClass = L"calendar";
// wWinMain finds a running instance by this exact caption and the class, so the window's title
// must keep it.
inline constexpr const wchar_t* MainWindowCaption = L"Velmora";

ATOM registerMainWindowClass(HINSTANCE instance);
HWND createMainWindow(HINSTANCE instance);
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
