#include "shell/day_change.h"

#include "shell/app_state.h"
#include "shell/reminders.h"
#include "shell/rules/day_change_rules.h"
#include "shell/tray_icon.h"

namespace {
constexpr DWORD NotifyForThisSession = 0;  // NOTIFY_FOR_THIS_SESSION
constexpr UINT SessionChangeMessage = 0x02B1;  // WM_WTSSESSION_CHANGE
constexpr WPARAM SessionUnlock = 0x8;          // WTS_SESSION_UNLOCK
int32_t armedDelay = 0;

HMODULE sessionLibrary() {
  static HMODULE library = LoadLibraryW(L"wtsapi32.dll");
  return library;
}

template <typename Function>
Function sessionFunction(const char* name) {
  HMODULE library = sessionLibrary();
  return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                 : nullptr;
}

UINT taskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

void armMidnightTimer() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  armedDelay = millisecondsToMidnight(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  SetTimer(app().window, MidnightTimerId, static_cast<UINT>(armedDelay), nullptr);
}

// As the midnight reset: the view returns to today; the tray icon, where
// there is one, shows the new day.
void refreshToday() {
  AppState& a = app();
  SYSTEMTIME now;
  GetLocalTime(&now);
  a.today = now;
  a.viewDate = calendarDate(now);
  if (a.trayIconId != 0) refreshTrayIcon();
  invalidatePage();
  armMidnightTimer();
  remindIfDue(a.viewDate);  // a new day may have something to say
}
}  // namespace

void startDayChangeWatch(HWND window) {
  using Register = BOOL(WINAPI*)(HWND, DWORD);
  static const auto registerSession = sessionFunction<Register>("WTSRegisterSessionNotification");
  if (registerSession != nullptr) registerSession(window, NotifyForThisSession);
  taskbarCreatedMessage();
  armMidnightTimer();
}

void stopDayChangeWatch(HWND window) {
  using Unregister = BOOL(WINAPI*)(HWND);
  static const auto unregisterSession =
      sessionFunction<Unregister>("WTSUnRegisterSessionNotification");
  if (unregisterSession != nullptr) unregisterSession(window);
  KillTimer(window, MidnightTimerId);
}

int32_t midnightTimerDelay() { return armedDelay; }

bool onDayChangeMessage(UINT message, WPARAM wParam) {
  if (message == WM_POWERBROADCAST) {
    if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) refreshToday();
    return true;
  }
  if (message == SessionChangeMessage) {
    if (wParam == SessionUnlock) refreshToday();
    return true;
  }
  if (message == WM_TIMER && wParam == MidnightTimerId) {
    refreshToday();
    return true;
  }
  if (message == WM_TIMECHANGE) {
    armMidnightTimer();  // the clock moved: so did the next midnight
    return false;        // the reset to today runs as before
  }
  if (message == taskbarCreatedMessage()) {
    // A new taskbar knows no icons: add ours again if it was there.
    if (app().trayIconId != 0) refreshTrayIcon();
    return true;
  }
  return false;
}
