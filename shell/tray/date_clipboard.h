// "Copy Today's Date" of the tray menu: today's date as Unicode text on the
// clipboard, in the form of the item chosen.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// True for the five commands of the sub-menu.
bool isCopyDateCommand(UINT command);
// Each item shows today's date in its form (the resource's texts show examples).
void showTodaysDateInCopyItems(const WindowState& w);
void copyTodaysDate(const WindowState& w, UINT command);
