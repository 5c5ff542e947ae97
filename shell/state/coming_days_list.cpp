/*
 * Creates, fills and answers the list box of coming occasions. fillComingDaysList stores each
 * row's day as item data, and showComingDayOf reads it back to move the page there, so the list
 * box itself is the only link between the two. The caller makes the font first, since
 * createComingDaysList sets it and the width measurement asks the list for it.
 */
#include "shell/state/coming_days_list.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "events/coming_days.h"
#include "shell/platform/wide_text.h"
#include "shell/rules/added_texts.h"
#include "shell/state/official_calendar_state.h"
#include "shell/state/text_language.h"
#include "shell/state/view.h"
#include "shell/stores/calendar_data_owner.h"

namespace {
// The list's point size.
constexpr int FontPoints = 9;
constexpr int PointsPerInch = 72;
constexpr UINT UnscaledDpi = 96;

// The width of the longest line, so that the list scrolls sideways to it.
int widestLine(HWND list, const std::vector<std::wstring>& lines) {
  HDC dc = GetDC(list);
  // A fresh device context has the system font selected, so the list's own font must go in before
  // measuring, and the earlier one back before the release.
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

}  // namespace

void fillComingDaysList(HWND list, WindowState& w) {
  // Painting is off while the lines change, so the list does not flicker; it must be turned on
  // again below.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // This shared pointer keeps the data alive until the function ends.
  const std::shared_ptr<const CalendarData> data = w.data.held();
  const JulianDay today = gregorianToJd(localToday());
  const CategorySet shown = trayOfficial(w.official, *data).shown;
  std::vector<std::wstring> lines;
  for (const ComingRow& row : comingRows(*data, w.mode, today, shown, persianTexts())) {
    lines.push_back(wide(row.text));
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lines.back().c_str()));
    // A negative index means the line was not added, so there is nothing to attach the day to.
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(row.day));
  }
  constexpr int EdgeAt96 = 8;
  // A list box does not work out its sideways range itself; without this the horizontal bar would
  // not cover long lines. The extra 8 units become 12 pixels at 144 DPI.
  SendMessageW(list, LB_SETHORIZONTALEXTENT,
               static_cast<WPARAM>(widestLine(list, lines) + MulDiv(EdgeAt96, w.dpi, UnscaledDpi)), 0);
  if (lines.empty()) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shownText(texts::ComingDaysNone).c_str()));
  }
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Turning redraw on does not repaint what changed meanwhile, so the whole list is invalidated.
  InvalidateRect(list, nullptr, TRUE);
}

void showComingDayOf(HWND list, WindowState& w) {
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // No chosen line gives LB_ERR, which is negative.
  if (at < 0) return;
  const auto day = static_cast<JulianDay>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  if (day <= 0) return;
  ShowWindow(w.window, SW_SHOWNORMAL);
  setView(w, jdToGregorian(day));
}

HFONT createComingDaysFont(int32_t dpi) {
  // A negative height asks for the character height without internal leading: 9 points at 144 DPI
  // give -18.
  return CreateFontW(-MulDiv(FontPoints, static_cast<int>(dpi), PointsPerInch), 0, 0, 0, FW_NORMAL, FALSE,
                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Tahoma");
}

// Created with no size, so the caller must place it. WM_SETFONT does not hand over the font, which
// must outlive its use by the list.
HWND createComingDaysList(HWND parent, int id, HFONT font, HINSTANCE instance) {
  const DWORD reading = persianTexts() ? WS_EX_RTLREADING | WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR : 0;
  HWND list = CreateWindowExW(WS_EX_CLIENTEDGE | reading, L"LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                  LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                              0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                              nullptr);
  SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return list;
}
