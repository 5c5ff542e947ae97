// The About box's calendar icon at the box's resolution.
#pragma once
#include <windows.h>

// Puts the largest carried picture (32, 48 or 64 pixels) not above the
// icon size of the dialog's DPI into its icon control, so it is never
// stretched; at 96 DPI the control keeps what it loaded.
void showAboutIconAtDpi(HWND dialog);
