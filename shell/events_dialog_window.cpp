#include "shell/events_dialog_window.h"

#include <commctrl.h>

#include <memory>

#include "resources/resource_ids.h"
#include "events/events_dialog.h"
#include "page/page_scale.h"
#include "shell/window_state.h"
#include "shell/gdi_surface.h"
#include "shell/events_rows.h"
#include "shell/localized_resources.h"
#include "shell/rules/ui_texts.h"
#include "shell/official_calendar_state.h"
#include "shell/personal_dialog.h"
#include "shell/rules/events_scroll.h"

namespace {
// The list's subclass, which passes the wheel and the scrolling keys on.
constexpr UINT_PTR ListSubclassId = 1;

void scrollTo(HWND dialog, int32_t firstRow) {
  scrollEventRows(windowStateOf(dialog), dialog, firstRow);
}

void step(HWND dialog, ScrollStep s) {
  const WindowState& a = windowStateOf(dialog);
  scrollTo(dialog, steppedFirstRow(a.eventsFirstRow, s, a.eventsRows, a.eventsVisibleRows));
}

void onWheel(HWND dialog, WPARAM wParam) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int32_t perNotch = lines == WHEEL_PAGESCROLL ? -1 : static_cast<int32_t>(lines);
  const WindowState& a = windowStateOf(dialog);
  scrollTo(dialog, wheeledFirstRow(a.eventsFirstRow, GET_WHEEL_DELTA_WPARAM(wParam), perNotch,
                                   a.eventsRows, a.eventsVisibleRows));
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

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) {
  HWND dialog = GetParent(list);
  switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_MOUSEWHEEL: onWheel(dialog, wParam); return 0;
    case WM_KEYDOWN:
      if (onKey(dialog, wParam)) return 0;
      break;
    case WM_NCDESTROY: RemoveWindowSubclass(list, listProc, ListSubclassId); break;
  }
  return DefSubclassProc(list, message, wParam, lParam);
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
  a.eventsScrollBar = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT,
                                      r.left, r.top, width, r.bottom - r.top, dialog, nullptr,
                                      a.instance, nullptr);
  SetWindowSubclass(list, listProc, ListSubclassId, 0);
}

// The new dialog is the most recent one from now on: its rows follow the
// window's changes (shell/events_rows.h).
void startDialog(HWND dialog) {
  addScrollBar(dialog);
  WindowState& a = windowStateOf(dialog);
  a.eventsDialog = dialog;
  startEventRows(a);
}

// Draws the rows as the window's object has them; it changes nothing.
void paintEventRows(HWND dialog) {
  const WindowState& a = windowStateOf(dialog);
  const EventsDialogOfficial official = arrangedEventsDialogOfficial(a.official);
  const std::shared_ptr<const CalendarData> data = a.data.held();
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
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
    case WM_INITDIALOG:
      startDialog(dialog);
      break;
    case WM_SIZE:
      // Only the most recent dialog's rows are kept; its own making resizes
      // it before it is that.
      if (windowStateOf(dialog).eventsDialog == dialog) followEventRows(windowStateOf(dialog));
      break;
    case WM_PAINT:
      paintEventRows(dialog);
      break;
    case WM_VSCROLL:
      onScrollBar(dialog, wParam);
      break;
    case WM_MOUSEWHEEL:
      onWheel(dialog, wParam);
      break;
    case WM_CONTEXTMENU:
      offerPersonalOccasions(dialog, lParam);
      break;
    case WM_CLOSE:
      EndDialog(dialog, 0);  // hides the dialog; it is not destroyed
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);  // Escape, as the close box
      break;
  }
  return FALSE;
}

void openEventsDialog(WindowState& w) {
  w.eventsDialog =
      createDialogIn(w.instance, VELMORA_RES_EVENTS_DIALOG, w.language, w.window, eventsDialogProc, 0);
  ShowWindow(w.eventsDialog, SW_SHOW);
}
