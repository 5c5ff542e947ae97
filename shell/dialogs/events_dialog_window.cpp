#include "shell/dialogs/events_dialog_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "resources/resource_ids.h"
#include "events/events_dialog.h"
#include "page/page_scale.h"
#include "shell/platform/accessible_names.h"
#include "shell/state/window_state.h"
#include "shell/platform/gdi_surface.h"
#include "shell/platform/dpi.h"
#include "shell/state/events_rows.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/ui_texts.h"
#include "shell/state/official_calendar_state.h"
#include "shell/dialogs/personal_dialog.h"
#include "shell/rules/events_scroll.h"
#include "shell/platform/wide_text.h"
#include "shell/platform/work_area.h"

namespace {
// The list's subclass, which draws the rows, passes the wheel and the
// scrolling keys on and gives the tip its text.
constexpr UINT_PTR ListSubclassId = 1;
// The one tool of the rows' tip: the row under the pointer.
constexpr UINT_PTR RowToolId = 1;
// A long text wraps in the tip at this width (96-DPI pixels).
constexpr int32_t TipWidth = 400;

// The tip over the rows and the text it shows, owned by the list's subclass.
struct RowTip {
  HWND tip = nullptr;
  std::wstring text;
};

TOOLINFOW rowTool(HWND list) {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_SUBCLASS | TTF_RTLREADING;
  tool.hwnd = list;
  tool.uId = RowToolId;
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  return tool;
}

// The tool covers the row under the pointer: another row is another tip.
void followPointer(HWND list, const RowTip& tip, LPARAM lParam) {
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  const EventRowAt row = eventRowAt(windowStateOf(list), list, at);
  TOOLINFOW tool = rowTool(list);
  SendMessageW(tip.tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  if (EqualRect(&tool.rect, &row.place)) return;
  SendMessageW(tip.tip, TTM_POP, 0, 0);
  tool.rect = row.place;
  SendMessageW(tip.tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The whole text of the row under the pointer.
void giveTipText(HWND list, RowTip& tip, NMTTDISPINFOW& info) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  const WindowState& w = windowStateOf(list);
  tip.text = wide(eventRowText(w, eventRowAt(w, list, at).row));
  info.lpszText = tip.text.data();
}

std::wstring rowsInSightOf(HWND list) { return wide(eventRowsInSight(windowStateOf(list))); }

// Draws the rows as the window's object has them; it changes nothing. The
// list paints them itself, so a paint of the list alone draws them too.
void paintEventRows(HWND list) {
  const WindowState& a = windowStateOf(list);
  const EventsDialogOfficial official = arrangedEventsDialogOfficial(a.official);
  const std::shared_ptr<const CalendarData> data = a.data.held();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (a.dpi == BaseDpi) {
    GdiSurface surface(a.page, dc);
    paintEventsDialog(surface, *data, a.viewDate, official, a.eventsFirstRow);
  } else {
    ScaledSurface surface(std::make_unique<GdiSurface>(a.page, dc), a.dpi);
    paintEventsDialog(surface, *data, a.viewDate, official, a.eventsFirstRow);
  }
  EndPaint(list, &ps);
}

void scrollTo(HWND dialog, int32_t firstRow) { scrollEventRows(windowStateOf(dialog), dialog, firstRow); }

void step(HWND dialog, ScrollStep s) {
  const WindowState& a = windowStateOf(dialog);
  scrollTo(dialog, steppedFirstRow(a.eventsFirstRow, s, a.eventsRows, a.eventsVisibleRows));
}

void onWheel(HWND dialog, WPARAM wParam) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int32_t perNotch = lines == WHEEL_PAGESCROLL ? -1 : static_cast<int32_t>(lines);
  const WindowState& a = windowStateOf(dialog);
  scrollTo(dialog, wheeledFirstRow(a.eventsFirstRow, GET_WHEEL_DELTA_WPARAM(wParam), perNotch, a.eventsRows,
                                   a.eventsVisibleRows));
}

void onScrollBar(HWND dialog, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: step(dialog, ScrollStep::LineUp); break;
    case SB_LINEDOWN: step(dialog, ScrollStep::LineDown); break;
    case SB_PAGEUP: step(dialog, ScrollStep::PageUp); break;
    case SB_PAGEDOWN: step(dialog, ScrollStep::PageDown); break;
    case SB_TOP: step(dialog, ScrollStep::Top); break;
    case SB_BOTTOM: step(dialog, ScrollStep::Bottom); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(windowStateOf(dialog).eventsScrollBar, SB_CTL, &info);
      scrollTo(dialog, info.nTrackPos);
      break;
    }
  }
}

// Up, Down, Page Up, Page Down, Home and End scroll the rows.
bool onKey(HWND dialog, WPARAM key) {
  switch (key) {
    case VK_UP: step(dialog, ScrollStep::LineUp); return true;
    case VK_DOWN: step(dialog, ScrollStep::LineDown); return true;
    case VK_PRIOR: step(dialog, ScrollStep::PageUp); return true;
    case VK_NEXT: step(dialog, ScrollStep::PageDown); return true;
    case VK_HOME: step(dialog, ScrollStep::Top); return true;
    case VK_END: step(dialog, ScrollStep::Bottom); return true;
  }
  return false;
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  HWND dialog = GetParent(list);
  RowTip& tip = *reinterpret_cast<RowTip*>(data);
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_MOUSEWHEEL: onWheel(dialog, wParam); return 0;
    case WM_KEYDOWN:
      if (onKey(dialog, wParam)) return 0;
      break;
    case WM_PAINT: paintEventRows(list); return 0;
    case WM_MOUSEMOVE: followPointer(list, tip, lParam); break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom == tip.tip && header->code == TTN_GETDISPINFOW) {
        giveTipText(list, tip, *reinterpret_cast<NMTTDISPINFOW*>(lParam));
        return 0;
      }
      break;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(list, listProc, ListSubclassId);
      delete &tip;
      break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
}

// The tip that shows a row's whole text under the pointer, and the rows in
// sight as the list's name for screen readers.
void addRowTip(HWND dialog, HWND list) {
  WindowState& a = windowStateOf(dialog);
  auto* tip = new RowTip;
  tip->tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                             a.instance, nullptr);
  TOOLINFOW tool = rowTool(list);
  SendMessageW(tip->tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip->tip, TTM_SETMAXTIPWIDTH, 0, MulDiv(TipWidth, a.dpi, BaseDpi));
  SetWindowSubclass(list, listProc, ListSubclassId, reinterpret_cast<DWORD_PTR>(tip));
  describeForScreenReaders(list, rowsInSightOf);
}

// A vertical scroll bar on the list's left, where a right-to-left reader
// looks for it: the dialog grows by its width and the list moves right, so
// the rows keep their places in the list.
void addScrollBar(HWND dialog) {
  WindowState& a = windowStateOf(dialog);
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
  RECT r;
  GetWindowRect(list, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  RECT outer;
  GetWindowRect(dialog, &outer);
  SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + width, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  MoveWindow(list, r.left + width, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  a.eventsScrollBar = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, r.left,
                                      r.top, width, r.bottom - r.top, dialog, nullptr, a.instance, nullptr);
}

// The window's object names the new dialog from now on: its rows follow the
// window's changes (shell/events_rows.h).
// The name a screen reader gives the scroll bar beside the rows.
constexpr const wchar_t* EventsScrollBarName = L"پیمایش مناسبت‌ها";

// The dialog's template grows with the system's scaling, its rows with the
// scaling the main window is drawn at (smaller where the window would not fit
// its screen): the list takes the rows' scale, ends where a line ends (so no
// row shows cut in half), and the dialog lies inside the work area.
void fitToRowsAndWorkArea(HWND dialog) {
  const WindowState& a = windowStateOf(dialog);
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
  RECT listRect{};
  GetWindowRect(list, &listRect);
  RECT listClient{};
  GetClientRect(list, &listClient);
  const int32_t dialogDpi = windowDpi(dialog);
  const auto toRows = [&](int32_t v) { return dialogDpi > a.dpi ? MulDiv(v, a.dpi, dialogDpi) : v; };
  const int32_t line = std::max(1, eventRowLineHeight(a, list));  // 96-DPI units
  const ScreenRect work = workAreaOf(dialog);
  RECT outer{};
  GetWindowRect(dialog, &outer);
  const int32_t frameWidth = (outer.right - outer.left) - (listRect.right - listRect.left);
  const int32_t frameHeight = (outer.bottom - outer.top) - listClient.bottom;
  int32_t width = toRows(listRect.right - listRect.left);
  int32_t height = toRows(listClient.bottom);
  width = std::min<int32_t>(width, work.width() - frameWidth);
  height = std::min<int32_t>(height, work.height() - frameHeight);
  constexpr int32_t FewestLines = 2;  // row 0 stays empty
  const int32_t lines = std::max(FewestLines, MulDiv(height, BaseDpi, a.dpi) / line);
  height = scaleLength(lines * line, a.dpi);
  const int32_t listExtraHeight = (listRect.bottom - listRect.top) - listClient.bottom;
  RECT place{};
  GetWindowRect(list, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  MoveWindow(list, place.left, place.top, width, height + listExtraHeight, FALSE);
  if (a.eventsScrollBar != nullptr) {
    MoveWindow(a.eventsScrollBar, place.left - GetSystemMetrics(SM_CXVSCROLL), place.top,
               GetSystemMetrics(SM_CXVSCROLL), height + listExtraHeight, FALSE);
  }
  const int32_t dialogWidth = width + frameWidth;
  const int32_t dialogHeight = height + frameHeight;
  const int32_t left =
      std::clamp<int32_t>(outer.left, work.left, std::max<int32_t>(work.left, work.right - dialogWidth));
  const int32_t top =
      std::clamp<int32_t>(outer.top, work.top, std::max<int32_t>(work.top, work.bottom - dialogHeight));
  SetWindowPos(dialog, nullptr, left, top, dialogWidth, dialogHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void startDialog(HWND dialog) {
  addScrollBar(dialog);
  fitToRowsAndWorkArea(dialog);
  nameForScreenReaders(windowStateOf(dialog).eventsScrollBar, EventsScrollBarName);
  addRowTip(dialog, GetDlgItem(dialog, IDC_EVENTS_LIST));
  WindowState& a = windowStateOf(dialog);
  a.eventsDialog = dialog;
  startEventRows(a);
}

// Destroyed, as a modeless dialog must be (EndDialog would only hide it);
// the keyboard goes back to the main window first, as from a modal dialog,
// rather than to whatever window the system picks.
void closeDialog(HWND dialog) {
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (GetActiveWindow() == dialog && owner != nullptr && IsWindowVisible(owner)) SetActiveWindow(owner);
  DestroyWindow(dialog);
}

// The window's object no longer names a destroyed dialog or its scroll bar.
void forgetDialog(HWND dialog) {
  WindowState& a = windowStateOf(dialog);
  if (a.eventsDialog != dialog) return;
  a.eventsDialog = nullptr;
  a.eventsScrollBar = nullptr;
}

// A right click offers the personal occasions dialog; the template keeps
// its one control.
void offerPersonalOccasions(HWND dialog, LPARAM lParam) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  const UiLanguage language = windowStateOf(dialog).language;
  AppendMenuW(menu, MF_STRING, IDM_PERSONAL_OCCASIONS, wide(ui::PersonalOccasionsItem.in(language)).c_str());
  if (language == UiLanguage::Persian) readMenuRightToLeft(menu, false);
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (at.x == -1 && at.y == -1) GetCursorPos(&at);  // from the keyboard
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY | popupMenuFlags(language), at.x, at.y, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (chosen == IDM_PERSONAL_OCCASIONS) openPersonalDialog(dialog);
}
}  // namespace

// Returns FALSE for every message, so the default dialog handling still runs.
INT_PTR CALLBACK eventsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: startDialog(dialog); break;
    case WM_SIZE:
      // Its own making resizes it before the window's object names it.
      if (windowStateOf(dialog).eventsDialog == dialog) followEventRows(windowStateOf(dialog));
      break;
    case WM_VSCROLL: onScrollBar(dialog, wParam); break;
    case WM_MOUSEWHEEL: onWheel(dialog, wParam); break;
    case WM_CONTEXTMENU: offerPersonalOccasions(dialog, lParam); break;
    case WM_CLOSE: closeDialog(dialog); break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) closeDialog(dialog);  // Escape, as the close box
      break;
    case WM_DESTROY: forgetDialog(dialog); break;
  }
  return FALSE;
}

void openEventsDialog(WindowState& w) {
  // One dialog at a time, as the personal occasions dialog: the open one
  // already follows the window, and closing it under a dialog it owns would
  // end that one too.
  if (HWND open = w.eventsDialog; open != nullptr) {
    if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
    SetForegroundWindow(open);
    return;
  }
  w.eventsDialog =
      createDialogIn(w.instance, VELMORA_RES_EVENTS_DIALOG, w.language, w.window, eventsDialogProc, 0);
  ShowWindow(w.eventsDialog, SW_SHOW);
}

void closeEventsDialog(WindowState& w) {
  if (w.eventsDialog != nullptr) DestroyWindow(w.eventsDialog);
}
