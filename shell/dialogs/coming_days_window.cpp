/*
 * Shows the coming days in one resizable window that a list fills completely. openComingDays
 * either refills the open window or creates a new one, passing it a ComingWindow that names the
 * main window and later holds the font. The list is subclassed to catch Enter and Escape, and
 * Enter or a double click sends the chosen line's day to the main window's page. The state lives
 * until WM_NCDESTROY, which also clears w.comingDaysWindow so that the next call opens a new
 * window.
 */
#include "shell/dialogs/coming_days_window.h"

#include <commctrl.h>

#include <string>

#include "shell/state/coming_days_list.h"
#include "shell/state/text_language.h"
#include "shell/rules/added_texts.h"

namespace {
constexpr const wchar_t* WindowClass = L"VelmoraComingDays";
constexpr int ListId = 1;
constexpr UINT_PTR ListKeysId = 1;
// At 96 DPI: the window's outer size.
constexpr int WidthAt96 = 640;
constexpr int HeightAt96 = 380;
constexpr UINT UnscaledDpi = 96;

struct ComingWindow {
  HWND main = nullptr;
  HFONT font = nullptr;
};

// Null until WM_CREATE stores the pointer and again after WM_NCDESTROY, so code for messages
// outside that span must check it.
ComingWindow* comingOf(HWND window) {
  return reinterpret_cast<ComingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND listOf(HWND window) { return GetDlgItem(window, ListId); }

void fill(HWND window, WindowState& w) { fillComingDaysList(listOf(window), w); }

// The page shows the day of the chosen line (a line of nothing has day 0).
void showChosenDay(HWND window) { showComingDayOf(listOf(window), windowStateOf(comingOf(window)->main)); }

LRESULT CALLBACK listKeys(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  // Claims Enter and Escape for the list; a dialog-style message loop would otherwise take them as
  // button keys.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    // This destroys the list as well, so the procedure must return without passing the message on
    // to it.
    DestroyWindow(GetParent(list));
    return 0;
  }
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    showChosenDay(GetParent(list));
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, listKeys, ListKeysId);
  return DefSubclassProc(list, message, wParam, lParam);
}

void onCreate(HWND window, const CREATESTRUCTW& create) {
  auto* coming = static_cast<ComingWindow*>(create.lpCreateParams);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(coming));
  WindowState& w = windowStateOf(coming->main);
  coming->font = createComingDaysFont(w.dpi);
  HWND list = createComingDaysList(window, ListId, coming->font, create.hInstance);
  SetWindowSubclass(list, listKeys, ListKeysId, 0);
  fill(window, w);
}

LRESULT CALLBACK comingDaysProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: onCreate(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_SIZE: MoveWindow(listOf(window), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    // The frame has no use for keys itself, so the focus goes on to the list whenever the window
    // gets it.
    case WM_SETFOCUS: SetFocus(listOf(window)); return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_DBLCLK) showChosenDay(window);
      return 0;
    case WM_NCDESTROY:
      if (ComingWindow* coming = comingOf(window)) {
        WindowState& w = windowStateOf(coming->main);
        if (w.comingDaysWindow == window) w.comingDaysWindow = nullptr;
        // The list used this font, and child windows are already gone when their parent gets
        // WM_NCDESTROY, so it can be deleted here.
        DeleteObject(coming->font);
        delete coming;
      }
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void registerClass(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSW c{};
  c.lpfnWndProc = comingDaysProc;
  c.hInstance = instance;
  c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  c.lpszClassName = WindowClass;
  // Stays false after a failure, so the next opening tries to register again.
  registered = RegisterClassW(&c) != 0;
}
}  // namespace

void openComingDays(WindowState& w) {
  if (w.comingDaysWindow != nullptr && IsWindow(w.comingDaysWindow)) {
    fill(w.comingDaysWindow, w);
    ShowWindow(w.comingDaysWindow, SW_SHOWNORMAL);
    SetForegroundWindow(w.comingDaysWindow);
    return;
  }
  registerClass(w.instance);
  // The sizes are given at 96 DPI: at 144 DPI, 640 by 380 becomes 960 by 570.
  const int width = MulDiv(WidthAt96, static_cast<int>(w.dpi), UnscaledDpi);
  const int height = MulDiv(HeightAt96, static_cast<int>(w.dpi), UnscaledDpi);
  // Mirrors the whole window for Persian texts, with the layout running from the right.
  const DWORD layout = persianTexts() ? WS_EX_LAYOUTRTL : 0;
  // Reaches onCreate through the last argument of CreateWindowExW; once the window holds it,
  // WM_NCDESTROY deletes it.
  auto* coming = new ComingWindow{w.window, nullptr};
  w.comingDaysWindow = CreateWindowExW(layout, WindowClass, shownText(texts::ComingDaysTitle).c_str(),
                                       WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT,
                                       width, height, w.window, nullptr, w.instance, coming);
  if (w.comingDaysWindow == nullptr) {
    delete coming;
    return;
  }
  ShowWindow(w.comingDaysWindow, SW_SHOWNORMAL);
  SetForegroundWindow(w.comingDaysWindow);
}
