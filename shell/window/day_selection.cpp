/*
 * Turns mouse positions and keys into a chosen day, and shows a hovered day's occasions in a
 * tracking tooltip. Both mouse paths find the day by the same hit test, which takes the row
 * distance from a fresh plan of the page. A choice is stored in the window state and passed on to
 * the view; 0 there means that no day is chosen. The tooltip keeps its own day, so hovering leaves
 * the choice alone.
 */
#include "shell/window/day_selection.h"

#include <commctrl.h>
#include <windowsx.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "page/page_scale.h"
#include "page/primary_grid.h"
#include "events/full_month_page.h"
#include "shell/platform/gdi_surface.h"
#include "events/coming_days.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/state/official_calendar_state.h"
#include "shell/state/text_language.h"
#include "shell/platform/wide_text.h"
#include "shell/dialogs/personal_dialog.h"
#include "shell/state/view.h"
#include "shell/rules/day_selection.h"

int32_t shownRowStep(const WindowState& w) {
  HDC window = GetDC(w.window);
  HDC memory = CreateCompatibleDC(window);
  int32_t step = 0;
  {
    MemorySurfaceProvider measured(w.page, memory);
    ScaledSurfaceProvider surfaces(measured, w.dpi);
    const PageContext page{w.geometry, &surfaces, localToday(), w.data.value()};
    step = plannedMonthPageBands(page, w.mode, w.viewDate).rowStep;
  }
  DeleteDC(memory);
  ReleaseDC(w.window, window);
  return step;
}

namespace {
// The page is laid out in 96-DPI units, so the pixels are converted first: at 144 DPI, x = 300
// becomes 200. Hit testing draws nothing, hence the null surfaces. The callers take 0 as no day
// under the mouse.
JulianDay dayUnder(const WindowState& w, LPARAM mousePosition) {
  const PageContext page{w.geometry, nullptr, localToday(), w.data.value()};
  return dayAtPoint(page, w.mode, w.viewDate, unscaleLength(GET_X_LPARAM(mousePosition), w.dpi),
                    unscaleLength(GET_Y_LPARAM(mousePosition), w.dpi), shownRowStep(w));
}

constexpr UINT_PTR DayTipId = 1;
constexpr int DayTipWidthAt96 = 320;
constexpr int DayTipOffsetAt96 = 16;  // below and beside the pointer

// The day's occasions as the coming days list them, a line each.
std::u16string dayTipText(const WindowState& w, JulianDay day) {
  const std::shared_ptr<const CalendarData> data = w.data.held();
  std::u16string text;
  for (const ComingOccasion& o : comingOccasions(*data, day, 1, trayOfficial(w.official, *data).shown)) {
    if (!text.empty()) text += u"\n";
    text += o.text;
  }
  return text;
}

// The tooltip control knows a tool by its window and id, so each message about this tip must carry
// the same pair.
TTTOOLINFOW dayTool(const WindowState& w, wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | (persianTexts() ? TTF_RTLREADING : 0);
  tool.hwnd = w.window;
  tool.uId = DayTipId;
  tool.lpszText = text;
  return tool;
}

void makeDayTip(WindowState& w) {
  if (w.dayTip != nullptr) return;
  w.dayTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             0, 0, 0, 0, w.window, nullptr, w.instance, nullptr);
  TTTOOLINFOW tool = dayTool(w, const_cast<wchar_t*>(L""));
  SendMessageW(w.dayTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A tooltip honours line breaks only once it has a maximum width.
  SendMessageW(w.dayTip, TTM_SETMAXTIPWIDTH, 0, scaleLength(DayTipWidthAt96, w.dpi));
}

void choose(WindowState& w, JulianDay day) {
  // Set before the view moves, because the view drops a choice that is not its own day.
  w.selectedDay = day;
  setView(w, jdToGregorian(day));  // keeps the choice: it is the view's day
}
}  // namespace

void chooseDayAt(WindowState& w, LPARAM mousePosition) {
  const JulianDay day = dayUnder(w, mousePosition);
  if (day == 0) {
    if (w.selectedDay == 0) return;
    w.selectedDay = 0;
    invalidatePage(w);
    return;
  }
  // The keys go to the window, not to the year edit, while a day is chosen.
  SetFocus(w.window);
  choose(w, day);
}

void openChosenDay(WindowState& w, LPARAM mousePosition) {
  chooseDayAt(w, mousePosition);
  if (w.selectedDay != 0) openPersonalDialog(w.window);
}

bool onChosenDayKey(WindowState& w, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.hwnd != w.window || w.selectedDay == 0) return false;
  const auto key = static_cast<uint32_t>(msg.wParam);
  if (key == VK_RETURN) {
    openPersonalDialog(w.window);
    return true;
  }
  if (key == VK_ESCAPE) {
    w.selectedDay = 0;
    invalidatePage(w);
    return true;
  }
  const JulianDay moved = movedSelection(w.selectedDay, w.mode, key);
  // A key that leaves the day where it was is reported as unused.
  if (moved == w.selectedDay) return false;
  choose(w, moved);
  return true;
}

void hideDayTip(WindowState& w) {
  // Forgetting the day lets the tip come back when the mouse returns to the same day.
  w.dayTipDay = 0;
  w.dayTipText.clear();
  if (w.dayTip == nullptr) return;
  TTTOOLINFOW tool = dayTool(w, nullptr);
  SendMessageW(w.dayTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void showDayTipAt(WindowState& w, LPARAM mousePosition) {
  const JulianDay day = dayUnder(w, mousePosition);
  // Moves within one day stop here, so the tip stays where it first appeared. A day without
  // occasions leaves 0 stored, so its text is gathered again at each move.
  if (day == w.dayTipDay) return;
  const std::u16string text = day != 0 ? dayTipText(w, day) : std::u16string();
  if (text.empty()) {
    hideDayTip(w);
    return;
  }
  makeDayTip(w);
  w.dayTipDay = day;
  w.dayTipText = text;
  std::wstring shown = wide(text);
  TTTOOLINFOW tool = dayTool(w, shown.data());
  SendMessageW(w.dayTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // The position is the page's, which lies below the coming days of a flyout.
  POINT at{GET_X_LPARAM(mousePosition) + scaleLength(DayTipOffsetAt96, w.dpi),
           GET_Y_LPARAM(mousePosition) + scaleLength(DayTipOffsetAt96, w.dpi) + w.comingBand};
  ClientToScreen(w.window, &at);
  SendMessageW(w.dayTip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  // Activated only after text and position are set, or the tip could flash up with the old ones.
  SendMessageW(w.dayTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  // Told when the mouse leaves the window, to hide the tip.
  TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, w.window, 0};
  // One request yields one leave message, so every new tip asks again.
  TrackMouseEvent(&leave);
}
