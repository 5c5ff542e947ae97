// Entry point: one instance per desktop, the main window, the message loop.
#include <windows.h>
#include <commctrl.h>

#include "shell/app_state.h"
#include "shell/main_window.h"
#include "shell/navigation.h"
#include "shell/platform_profile_reader.h"
#include "shell/rules/test_hooks_switch.h"
#include "shell/test_hooks.h"

namespace {
// The up-down, tooltip and list-view classes must exist before WM_CREATE.
void registerCommonControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&controls);
}

int runMessageLoop(HWND window) {
  MSG msg{};
  // GetMessageW gives -1 on failure; that ends the loop as well.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (runKeyCommand(msg)) continue;
    // IsDialogMessageW would swallow Enter; the year edit gets it first.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && msg.hwnd == app().yearEdit) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!IsDialogMessageW(window, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  installPlatformProfileReaderIfBuilt();
  enableTestHooks(asksForTestHooks(reinterpret_cast<const char16_t*>(GetCommandLineW())));
  registerCommonControls();
  registerMainWindowClass(instance);
  if (HWND running = FindWindowW(MainWindowClass, MainWindowCaption)) {
    return ShowWindow(running, showCommand);
  }
  HWND window = createMainWindow(instance);
  AppState& a = app();
  a.previousEditProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(a.yearEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(yearEditProc)));
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  return runMessageLoop(window);
}
