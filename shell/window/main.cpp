// Entry point: one instance per user logon, the main window, the message loop.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "shell/window/main_window.h"
#include "shell/window/navigation.h"
#include "shell/stores/personal_store.h"
#include "shell/platform/single_instance.h"
#include "shell/rules/test_hooks_switch.h"
#include "shell/window/test_hooks.h"
#include "shell/state/window_state.h"

namespace {
// The up-down, tooltip and list-view classes must exist before WM_CREATE.
void registerCommonControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_UPDOWN_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&controls);
}

constexpr ATOM DialogClassAtom = 32770;  // WC_DIALOG, "#32770"

// A modeless dialog of the window (the events dialog) gets its own keys:
// Tab between its controls, Escape to close it. Other top-level windows of
// the thread (the tooltips) are no dialogs and are left alone.
bool isDialogKey(HWND window, MSG& msg) {
  HWND root = msg.hwnd != nullptr ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  return root != nullptr && root != window && GetClassLongPtrW(root, GCW_ATOM) == DialogClassAtom &&
         IsDialogMessageW(root, &msg);
}

int runMessageLoop(HWND window) {
  MSG msg{};
  // GetMessageW gives -1 on failure; that ends the loop as well.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (runKeyCommand(window, msg)) continue;
    if (isDialogKey(window, msg)) continue;
    // IsDialogMessageW would swallow Enter; the year edit gets it first.
    const WindowState* state = findWindowState(window);
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && state != nullptr &&
        msg.hwnd == state->yearEdit) {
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
  enableTestHooks(asksForTestHooks(reinterpret_cast<const char16_t*>(GetCommandLineW())));
  registerCommonControls();
  registerMainWindowClass(instance);
  SingleInstance single;
  if (!single.first()) {
    const int shown = single.bringFirstForward(showCommand);
    if (shown >= 0) return shown;
  }
  removePersonalLeftovers();
  // The accessible objects given to screen readers are marshalled by COM.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND window = createMainWindow(instance);
  single.publish(window);
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  const int code = runMessageLoop(window);
  if (SUCCEEDED(com)) CoUninitialize();
  return code;
}
