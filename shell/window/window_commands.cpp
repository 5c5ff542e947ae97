#include "shell/window/window_commands.h"

#include "shell/state/window_state.h"
#include "shell/tray/tray_icon.h"

void showFromTray(const WindowState& w) { ShowWindow(w.window, SW_SHOWNORMAL); }

void exitProgram(const WindowState& w) {
  PostQuitMessage(0);
  removeTrayIcon(w);
}
