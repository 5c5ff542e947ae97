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
// The window shown another way (its tray menu, a double click) is no flyout.
void endFlyout(WindowState& w);
