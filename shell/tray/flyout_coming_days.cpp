#include "shell/tray/flyout_coming_days.h"

#include <commctrl.h>

#include <string>

#include "page/page_scale.h"
#include "shell/platform/accessible_names.h"
#include "shell/platform/dpi.h"
#include "shell/platform/wide_text.h"
#include "shell/platform/work_area.h"
#include "shell/rules/added_texts.h"
#include "shell/rules/window_placement.h"
#include "shell/state/coming_days_list.h"
#include "shell/state/text_language.h"

namespace {
// The list's notifications are told apart by its handle; the id is one no
// control of the window has.
constexpr int ListId = 0x7F01;
constexpr UINT_PTR ListKeysId = 1;
// The room the flyout keeps between itself and the taskbar, in 96-DPI
// units, as it is placed (flyout.cpp).
constexpr int32_t FlyoutMarginAt96 = 8;

// The list's name for screen readers in the texts' language; the names
// live as long as the program.
const wchar_t* listName() {
  static const std::wstring english = wide(texts::ComingDaysTitle.english);
  static const std::wstring persian = wide(texts::ComingDaysTitle.persian);
  return persianTexts() ? persian.c_str() : english.c_str();
}

// Enter shows the chosen line's day; the window's other keys stay as they
// are (Tab moves on, the arrows move through the lines).
LRESULT CALLBACK listKeys(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_GETDLGCODE && lParam != 0) {
    const MSG& key = *reinterpret_cast<const MSG*>(lParam);
    if (key.message == WM_KEYDOWN && key.wParam == VK_RETURN) {
      return DefSubclassProc(list, message, wParam, lParam) | DLGC_WANTMESSAGE;
    }
  }
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    showComingDayOf(list, windowStateOf(list));
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, listKeys, ListKeysId);
  return DefSubclassProc(list, message, wParam, lParam);
}

// The list's edge, and a horizontal scroll bar when its longest line is
// wider than the window leaves it.
int32_t listFrame(const WindowState& w, HWND list, bool scrollsDown) {
  RECT client{};
  GetClientRect(w.window, &client);
  const int32_t edges = 2 * systemMetricForDpi(SM_CXEDGE, w.dpi);
  const int32_t lineRoom = client.right - edges - (scrollsDown ? systemMetricForDpi(SM_CXVSCROLL, w.dpi) : 0);
  const LRESULT widest = SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0);
  const int32_t bar = widest > lineRoom ? systemMetricForDpi(SM_CYHSCROLL, w.dpi) : 0;
  return 2 * systemMetricForDpi(SM_CYEDGE, w.dpi) + bar;
}

// The band the list takes: its rows in sight, no more than the work area
// leaves beside the window and the flyout's margins.
int32_t bandHeight(const WindowState& w, HWND list) {
  RECT outer{};
  GetWindowRect(w.window, &outer);
  const int32_t room =
      workAreaOf(w.window).height() - (outer.bottom - outer.top) - 2 * scaleLength(FlyoutMarginAt96, w.dpi);
  const auto rows = static_cast<int32_t>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  const auto rowHeight = static_cast<int32_t>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  return flyoutListHeight(rows, rowHeight, listFrame(w, list, rows > FlyoutListRows), room);
}

void growWindowBy(const WindowState& w, int32_t height) {
  RECT outer{};
  GetWindowRect(w.window, &outer);
  SetWindowPos(w.window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

void showFlyoutComingDays(WindowState& w) {
  hideFlyoutComingDays(w, true);
  w.flyoutListFont = createComingDaysFont(w.dpi);
  w.flyoutList = createComingDaysList(w.window, ListId, w.flyoutListFont, w.instance);
  if (w.flyoutList == nullptr) {
    hideFlyoutComingDays(w, false);
    return;
  }
  SetWindowSubclass(w.flyoutList, listKeys, ListKeysId, 0);
  nameForScreenReaders(w.flyoutList, listName());
  // The first of the window's tab stops, as it is the first from the top.
  SetWindowPos(w.flyoutList, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  fillComingDaysList(w.flyoutList, w);
  // A right-to-left line too long for the window keeps its beginning (how
  // far, the day) in sight and loses its end, instead of a sideways scroll
  // that starts at its end; screen readers still read it whole.
  if (persianTexts()) SendMessageW(w.flyoutList, LB_SETHORIZONTALEXTENT, 0, 0);
  const int32_t band = bandHeight(w, w.flyoutList);
  if (band == 0) {
    hideFlyoutComingDays(w, false);
    return;
  }
  // Set before the resize, whose WM_SIZE lays the page out below the band.
  w.comingBand = band;
  growWindowBy(w, band);
}

void hideFlyoutComingDays(WindowState& w, bool shrinkWindow) {
  if (w.flyoutList == nullptr && w.flyoutListFont == nullptr) return;
  HWND list = w.flyoutList;
  const int32_t band = w.comingBand;
  w.flyoutList = nullptr;
  w.comingBand = 0;
  if (list != nullptr && GetFocus() == list) SetFocus(w.yearEdit);
  if (w.focusBeforeDeactivation == list) w.focusBeforeDeactivation = nullptr;
  if (list != nullptr) DestroyWindow(list);
  if (w.flyoutListFont != nullptr) DeleteObject(w.flyoutListFont);
  w.flyoutListFont = nullptr;
  if (shrinkWindow && band > 0) growWindowBy(w, -band);
}

void placeFlyoutComingDays(const WindowState& w, int32_t clientWidth) {
  if (w.flyoutList != nullptr) MoveWindow(w.flyoutList, 0, 0, clientWidth, w.comingBand, TRUE);
}

bool onFlyoutComingDaysCommand(WindowState& w, WPARAM wParam, LPARAM lParam) {
  if (w.flyoutList == nullptr || reinterpret_cast<HWND>(lParam) != w.flyoutList) return false;
  if (HIWORD(wParam) == LBN_DBLCLK) showComingDayOf(w.flyoutList, w);
  return true;
}

bool flyoutComingDaysHaveFocus(const WindowState& w) {
  return w.flyoutList != nullptr && GetFocus() == w.flyoutList;
}
