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

int64_t fileTimeUnits(const FILETIME& t) {
  return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

constexpr int64_t FileTimeUnitsPerMs = 10000;  // FILETIME counts 100 ns

// Minutes the local time is ahead of UTC at the instant utc; 0 when the
// time zone cannot say.
int32_t utcOffsetMinutesAt(const FILETIME& utc) {
  SYSTEMTIME u{}, local{};
  FILETIME localTime{};
  if (!FileTimeToSystemTime(&utc, &u) || !SystemTimeToTzSpecificLocalTime(nullptr, &u, &local) ||
      !SystemTimeToFileTime(&local, &localTime)) {
    return 0;
  }
  return static_cast<int32_t>((fileTimeUnits(localTime) - fileTimeUnits(utc)) /
                              (FileTimeUnitsPerMs * MillisecondsPerMinute));
}

// The wall clock's wait to midnight, less the hour a change of the offset
// before then adds or takes away (days of 23 or 25 hours).
void armMidnightTimer() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME utcNow{};
  GetSystemTimeAsFileTime(&utcNow);
  const int32_t wallWait = millisecondsToMidnight(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  const int64_t then = fileTimeUnits(utcNow) + wallWait * FileTimeUnitsPerMs;
  const FILETIME utcThen{static_cast<DWORD>(then & 0xFFFFFFFF), static_cast<DWORD>(then >> 32)};
  const int32_t offsetChange = utcOffsetMinutesAt(utcThen) - utcOffsetMinutesAt(utcNow);
  armedDelay = millisecondsToMidnight(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, offsetChange);
  SetTimer(app().window, MidnightTimerId, static_cast<UINT>(armedDelay), nullptr);
}

// A resume, an unlock or the midnight timer: today's date everywhere (the
// tray icon, where there is one, shows it); the view returns to today only
// when the day changed, so the month the user went to stays otherwise.
void refreshToday() {
  AppState& a = app();
  SYSTEMTIME now;
  GetLocalTime(&now);
  a.today = now;
  const CalendarDate today = calendarDate(now);
  a.viewDate = viewAfterWake(a.viewDate, a.watchedDay, today);
  a.watchedDay = today;
  if (a.trayIconId != 0) refreshTrayIcon();
  invalidatePage();
  armMidnightTimer();
  remindIfDue(today);  // a new day may have something to say
}
}  // namespace

void startDayChangeWatch(HWND window) {
  using Register = BOOL(WINAPI*)(HWND, DWORD);
  static const auto registerSession = sessionFunction<Register>("WTSRegisterSessionNotification");
  if (registerSession != nullptr) registerSession(window, NotifyForThisSession);
  taskbarCreatedMessage();
  app().watchedDay = calendarDate(app().today);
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
    app().watchedDay = localToday();  // the view goes to this day below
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
