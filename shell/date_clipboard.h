// "Copy Today's Date" of the tray menu: today's date as Unicode text on the
// clipboard, in the form of the item chosen.
#pragma once
#include <windows.h>

#include "shell/window_state.h"

// True for the five commands of the sub-menu.
bool isCopyDateCommand(UINT command);
void copyTodaysDate(const WindowState& w, UINT command);
