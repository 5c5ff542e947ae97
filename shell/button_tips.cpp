/*
 * Keeps the tooltips of three buttons in step with the shown month. updateButtonTips gets the
 * neighbouring months' names for the mode and view date, and setButtonTip sends each text to the
 * one tooltip control.
 */
#include "shell/button_tips.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "shell/calendar_data_owner.h"
#include "shell/app_state.h"
#include "shell/navigation.h"
#include "shell/rules/navigation_rules.h"

namespace {
constexpr const wchar_t* EventsButtonTip = L"نمایش تمامی مناسبتهای ماه";

void setButtonTip(HWND button, const std::wstring& text) {
  AppState& a = app();
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // 44 bytes
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = a.window;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  // The control copies the text during the SendMessage below, so a temporary string is enough.
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  // One tool per button: added at the first mouse move, its text replaced after.
  SendMessageW(a.buttonTips, a.buttonToolsAdded ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
               reinterpret_cast<LPARAM>(&tool));
}
}  // namespace

void updateButtonTips() {
  AppState& a = app();
  if (a.buttonTips == nullptr) return;
  SendMessageW(a.buttonTips, TTM_ACTIVATE, TRUE, 0);
  const int32_t jalaliIndex =
      a.mode == ModeJalali ? findMonthIndex(listText(a.jalaliMonthList), JalaliMonthNames) : -1;
  const NeighbourMonths names = neighbourMonths(calendarData().hijri, a.mode, jalaliIndex, a.viewDate);
  setButtonTip(a.nextMonthButton, wide(names.next));
  setButtonTip(a.prevMonthButton, wide(names.previous));
  setButtonTip(a.eventsButton, EventsButtonTip);
  // Set only after all three buttons were added; set earlier, the rest would get a text update for
  // a tool not yet there.
  a.buttonToolsAdded = true;
}
