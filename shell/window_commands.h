// The window commands of the menus: "Open" of the tray menu, "Exit" of both.
#pragma once

void showFromTray();
void exitProgram();
