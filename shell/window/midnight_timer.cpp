#include "shell/window/midnight_timer.h"

#include "shell/rules/tray_text.h"

void onTimer(const WindowState& w) {
  if (midnightResetDue(w.today.wHour)) SendMessageW(w.window, WM_TIMECHANGE, 0, 0);
}

void noteMessage(WindowState& w) {
  if (!w.timerArmed) {
    SetTimer(w.window, QuietTimerId, TimerPeriod, nullptr);
    w.timerArmed = true;
  }
  w.lastMessageTick = GetTickCount();
}

bool quietPeriodOver(const WindowState& w) {
  const DWORD quiet = GetTickCount() - w.lastMessageTick;  // wraps correctly
  if (quiet >= TimerPeriod) {
    SetTimer(w.window, QuietTimerId, TimerPeriod, nullptr);
    return true;
  }
  SetTimer(w.window, QuietTimerId, TimerPeriod - quiet, nullptr);
  return false;
}
