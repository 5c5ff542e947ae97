// "Open By The Clock" (Option menu, off until turned on): a click on the
// tray icon opens the window beside the notification area, at whichever
// edge the taskbar is, and the window hides again when the program loses
// the focus, like the system's own calendar flyout. The setting is the
// value OpenByTheClock under HKCU\Software\Velmora.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// The stored setting.
bool opensByTheClock();
// Checks or unchecks the menu item by the stored setting.
void showOpenByTheClockSetting(const WindowState& w);
// The menu command.
void toggleOpenByTheClock(const WindowState& w);
// A single click on the tray icon with the setting on: opens the flyout, or
// hides it when it is shown; false with the setting off (the click then
// does what it always did).
bool clickOpensFlyout(WindowState& w);
// WM_ACTIVATEAPP: the program lost the focus; a flyout hides.
void onApplicationActivation(WindowState& w, bool active);
// The window shown another way (its tray menu, a double click) is no flyout:
// the coming days at its top go and it is its own size again.
void endFlyout(WindowState& w);
// After the window was sized anew to its own size (another resolution,
// another screen; sizedAnew) or its texts changed language: a flyout gets
// its coming days again, filled for now, and stands by the clock again.
void refitFlyout(WindowState& w, bool sizedAnew);
