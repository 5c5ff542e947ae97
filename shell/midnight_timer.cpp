#include "shell/midnight_timer.h"

#include "shell/app_state.h"
#include "shell/rules/tray_text.h"

void onTimer() {
  if (midnightResetDue(app().today.wHour)) SendMessageW(app().window, WM_TIMECHANGE, 0, 0);
}
