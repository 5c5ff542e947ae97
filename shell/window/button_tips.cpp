/*
 * Gives the page buttons their tooltips and renews the texts from the mode and the viewed date.
 * Each pass works out the neighbouring months' names and sends every button's text to one tooltip
 * control. A flag in the window state decides whether the tools are added or only get new text.
 */
#include "shell/window/button_tips.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "shell/stores/calendar_data_owner.h"
#include "shell/state/window_state.h"
#include "shell/window/navigation.h"
#include "shell/rules/navigation_rules.h"

namespace {
constexpr const wchar_t* EventsButtonTip = L"نمایش تمامی مناسبتهای ماه";

void setButtonTip(const WindowState& w, HWND button, const std::wstring& text) {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // 44 bytes
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = w.window;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  // One tool per button: added at the first mouse move, its text replaced after.
  SendMessageW(w.buttonTips, w.buttonToolsAdded ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
               reinterpret_cast<LPARAM>(&tool));
}
}  // namespace

void updateButtonTips(WindowState& w) {
  if (w.buttonTips == nullptr) return;
  SendMessageW(w.buttonTips, TTM_ACTIVATE, TRUE, 0);
  const int32_t jalaliIndex =
      w.mode == ModeJalali ? findMonthIndex(listText(w.jalaliMonthList), JalaliMonthNames) : -1;
  const NeighbourMonths names = neighbourMonths(w.data.value().hijri, w.mode, jalaliIndex, w.viewDate);
  setButtonTip(w, w.nextMonthButton, wide(names.next));
  setButtonTip(w, w.prevMonthButton, wide(names.previous));
  setButtonTip(w, w.eventsButton, EventsButtonTip);
  // Set after all three calls: set earlier, the later buttons would get an update for a tool never
  // added.
  w.buttonToolsAdded = true;
}
