/*
 * The first message arms the timer and later ones only stamp their tick; when it fires too early,
 * quietPeriodOver sets it for the rest.
 */
#include "shell/midnight_timer.h"

#include "shell/app_state.h"
#include "shell/rules/tray_text.h"

void onTimer() {
  if (midnightResetDue(app().today.wHour)) SendMessageW(app().window, WM_TIMECHANGE, 0, 0);
}

void noteMessage(HWND window) {
  AppState& a = app();
  if (!a.timerArmed) {
    SetTimer(window, 0, TimerPeriod, nullptr);
    a.timerArmed = true;
  }
  a.lastMessageTick = GetTickCount();
}

bool quietPeriodOver(HWND window) {
  const DWORD quiet = GetTickCount() - app().lastMessageTick;  // wraps correctly
  if (quiet >= TimerPeriod) {
    SetTimer(window, 0, TimerPeriod, nullptr);
    return true;
  }
  // After 200000 quiet milliseconds the timer is set for another 400000.
  SetTimer(window, 0, TimerPeriod - quiet, nullptr);
  return false;
}
