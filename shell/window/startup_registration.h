// "Add to Startup" and "Remove From Startup": the value "Velmora" in the Run
// key of the user and of the machine, and the menu item that offers the other.
#pragma once
#include "shell/state/window_state.h"

// Whether the value exists in the Run key of the user or the machine.
bool startupValueExists();
void showStartupItem(const WindowState& w, bool registered, bool afterRemoval);
void addToStartup(const WindowState& w);
void removeFromStartup(const WindowState& w);
