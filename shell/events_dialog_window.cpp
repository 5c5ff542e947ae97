#include "shell/events_dialog_window.h"

#include "resources/resource_ids.h"
#include "events/events_dialog.h"
#include "page/page_scale.h"
#include "shell/calendar_data_owner.h"
#include "shell/app_state.h"
#include "shell/gdi_surface.h"
#include "shell/personal_dialog.h"

namespace {
void paintEventRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  if (app().dpi == BaseDpi) {
    GdiSurface surface(dc);
    paintEventsDialog(surface, calendarData(), app().viewDate);
  } else {
    ScaledSurface surface(std::make_unique<GdiSurface>(dc), app().dpi);
    paintEventsDialog(surface, calendarData(), app().viewDate);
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
INT_PTR CALLBACK eventsDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintEventRows(dialog);
      break;
    case WM_CONTEXTMENU:
      offerPersonalOccasions(dialog, lParam);
      break;
    case WM_CLOSE:
      EndDialog(dialog, 0);  // hides the dialog; it is not destroyed
      break;
  }
  return FALSE;
}

void openEventsDialog() {
  AppState& a = app();
  a.eventsDialog =
      CreateDialogParamW(a.instance, VELMORA_RES_EVENTS_DIALOG, a.window, eventsDialogProc, 0);
  ShowWindow(a.eventsDialog, SW_SHOW);
}
