// "Add to Startup" and "Remove From Startup": the value "Velmora" in the Run
// key of the user and of the machine, and the menu item that offers the other.
#pragma once

// Whether the value exists in the Run key of the user or the machine.
bool startupValueExists();
void showStartupItem(bool registered, bool afterRemoval);
void addToStartup();
void removeFromStartup();
