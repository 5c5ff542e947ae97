/*
 * Shows the main window, or posts the quit request and removes the tray icon.
 */
#include "shell/window_commands.h"

#include "shell/window_state.h"
#include "shell/tray_icon.h"

void showFromTray(const WindowState& w) { ShowWindow(w.window, SW_SHOWNORMAL); }

void exitProgram(const WindowState& w) {
  PostQuitMessage(0);
  removeTrayIcon(w);
}
