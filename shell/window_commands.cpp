#include "shell/window_commands.h"

#include "shell/app_state.h"
#include "shell/tray_icon.h"

void showFromTray() { ShowWindow(app().window, SW_SHOWNORMAL); }

void exitProgram() {
  PostQuitMessage(0);
  removeTrayIcon();
}
