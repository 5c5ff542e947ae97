#include "shell/events_dialog_window.h"

#include "resources/resource_ids.h"
#include "events/events_dialog.h"
#include "page/page_scale.h"
#include "shell/window_state.h"
#include "shell/gdi_surface.h"
#include "shell/personal_dialog.h"

namespace {
void paintEventRows(const WindowState& w, HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (w.dpi == BaseDpi) {
    GdiSurface surface(w.page, dc);
    paintEventsDialog(surface, w.viewDate);
  } else {
    ScaledSurface surface(std::make_unique<GdiSurface>(w.page, dc), w.dpi);
    paintEventsDialog(surface, w.viewDate);
  }
  EndPaint(list, &ps);
}

// A right click offers the personal occasions dialog; the template keeps
// its one control.
void offerPersonalOccasions(HWND dialog, LPARAM lParam) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  AppendMenuW(menu, MF_STRING, IDM_PERSONAL_OCCASIONS, L"Personal Occasions...");
  POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (at.x == -1 && at.y == -1) GetCursorPos(&at);  // from the keyboard
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (chosen == IDM_PERSONAL_OCCASIONS) openPersonalDialog(dialog);
}
}  // namespace

// Returns FALSE for every message, so the default dialog handling still runs.
INT_PTR CALLBACK eventsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintEventRows(windowStateOf(dialog), dialog);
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
      CreateDialogParamW(w.instance, VELMORA_RES_EVENTS_DIALOG, w.window, eventsDialogProc, 0);
  ShowWindow(w.eventsDialog, SW_SHOW);
}
