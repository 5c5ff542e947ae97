// The window commands of the menus: "Open" of the tray menu, "Exit" of both.
#pragma once
#include "shell/state/window_state.h"

void showFromTray(const WindowState& w);
void exitProgram(const WindowState& w);
