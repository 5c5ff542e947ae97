/*
 * Swaps the picture in a dialog's icon control for the largest one that does not exceed the
 * system's icon size at the dialog's DPI.
 */
#include "shell/dialogs/about_icon.h"

#include "resources/resource_ids.h"
#include "shell/state/window_state.h"
#include "shell/platform/dpi.h"

namespace {
// Must stay in descending order, as the first size that fits is taken: 56 wanted gives 48, while
// 40 fits neither and leaves the control untouched.
constexpr int32_t CarriedLargeSizes[] = {64, 48};

HWND iconControl(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    // Found by its style, so the first icon control among the dialog's children is the one
    // changed.
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return child;
  }
  return nullptr;
}
}  // namespace

void showAboutIconAtDpi(HWND dialog) {
  const int32_t wanted = systemMetricForDpi(SM_CXICON, windowDpi(dialog));
  HWND control = iconControl(dialog);
  if (control == nullptr) return;
  for (int32_t size : CarriedLargeSizes) {
    if (size > wanted) continue;
    // LR_SHARED: the system keeps it for the process; nothing to destroy.
    HANDLE icon = LoadImageW(windowStateOf(dialog).instance, VELMORA_RES_CALENDAR_LARGE_ICON, IMAGE_ICON,
                             size, size, LR_SHARED);
    if (icon == nullptr) return;
    SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    SetWindowPos(control, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
}
