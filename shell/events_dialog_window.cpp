#include "shell/events_dialog_window.h"

#include "resources/resource_ids.h"
#include "events/events_dialog.h"
#include "shell/app_state.h"
#include "shell/gdi_surface.h"

namespace {
void paintEventRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_EVENTS_LIST);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(list, &ps);
  {
    GdiSurface surface(dc);
    paintEventsDialog(surface, app().viewDate);
  }
  EndPaint(list, &ps);
}
}  // namespace

// Returns FALSE for every message, so the default dialog handling still runs.
INT_PTR CALLBACK eventsDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_PAINT:
      paintEventRows(dialog);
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
