#include "shell/dialogs/coming_days_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "events/coming_days.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/state/official_calendar_state.h"
#include "shell/state/text_language.h"
#include "shell/state/view.h"
#include "shell/platform/wide_text.h"
#include "shell/rules/added_texts.h"

namespace {
constexpr const wchar_t* WindowClass = L"VelmoraComingDays";
constexpr int ListId = 1;
constexpr UINT_PTR ListKeysId = 1;
// At 96 DPI: the window's outer size and the list's point size.
constexpr int WidthAt96 = 640;
constexpr int HeightAt96 = 380;
constexpr int FontPoints = 9;
constexpr int PointsPerInch = 72;
constexpr UINT UnscaledDpi = 96;

struct ComingWindow {
  HWND main = nullptr;
  HFONT font = nullptr;
};

ComingWindow* comingOf(HWND window) {
  return reinterpret_cast<ComingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND listOf(HWND window) { return GetDlgItem(window, ListId); }

// The width of the longest line, so that the list scrolls sideways to it.
int widestLine(HWND list, const std::vector<std::wstring>& lines) {
  HDC dc = GetDC(list);
  const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  int widest = 0;
  for (const std::wstring& line : lines) {
    SIZE size{};
    if (GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size)) {
      widest = std::max(widest, static_cast<int>(size.cx));
    }
  }
  SelectObject(dc, before);
  ReleaseDC(list, dc);
  return widest;
}

void fill(HWND window, WindowState& w) {
  HWND list = listOf(window);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const std::shared_ptr<const CalendarData> data = w.data.held();
  const JulianDay today = gregorianToJd(localToday());
  const bool persian = persianTexts();
  const CategorySet shown = trayOfficial(w.official, *data).shown;
  const std::vector<ComingOccasion> coming = comingOccasions(*data, today, ComingDaysShown, shown);
  std::vector<std::wstring> lines;
  for (const ComingOccasion& o : coming) {
    lines.push_back(wide(comingLine(data->hijri, w.mode, today, o, persian)));
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines.back().c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(o.day));
  }
  constexpr int EdgeAt96 = 8;
  SendMessageW(list, LB_SETHORIZONTALEXTENT,
               static_cast<WPARAM>(widestLine(list, lines) + MulDiv(EdgeAt96, w.dpi, UnscaledDpi)), 0);
  if (coming.empty()) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shownText(texts::ComingDaysNone).c_str()));
  }
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The page shows the day of the chosen line (a line of nothing has day 0).
void showChosenDay(HWND window) {
  HWND list = listOf(window);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (at < 0) return;
  const auto day = static_cast<JulianDay>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (day <= 0) return;
  WindowState& w = windowStateOf(comingOf(window)->main);
  ShowWindow(w.window, SW_SHOWNORMAL);
  setView(w, jdToGregorian(day));
}

LRESULT CALLBACK listKeys(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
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
  coming->font = CreateFontW(-MulDiv(FontPoints, static_cast<int>(w.dpi), PointsPerInch), 0, 0, 0, FW_NORMAL,
                             FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Tahoma");
  const DWORD reading = persianTexts() ? WS_EX_RTLREADING | WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR : 0;
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE | reading, L"LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                  LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                              0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ListId)),
                              create.hInstance, nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(coming->font), FALSE);
  SetWindowSubclass(list, listKeys, ListKeysId, 0);
  fill(window, w);
}

LRESULT CALLBACK comingDaysProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: onCreate(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_SIZE: MoveWindow(listOf(window), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_SETFOCUS: SetFocus(listOf(window)); return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_DBLCLK) showChosenDay(window);
      return 0;
    case WM_NCDESTROY:
      if (ComingWindow* coming = comingOf(window)) {
        WindowState& w = windowStateOf(coming->main);
        if (w.comingDaysWindow == window) w.comingDaysWindow = nullptr;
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
  const int width = MulDiv(WidthAt96, static_cast<int>(w.dpi), UnscaledDpi);
  const int height = MulDiv(HeightAt96, static_cast<int>(w.dpi), UnscaledDpi);
  const DWORD layout = persianTexts() ? WS_EX_LAYOUTRTL : 0;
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
