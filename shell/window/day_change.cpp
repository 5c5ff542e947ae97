#include "shell/window/day_change.h"

#include "shell/platform/system_library.h"
#include "shell/state/window_state.h"
#include "shell/tray/reminders.h"
#include "shell/rules/day_change_rules.h"
#include "shell/tray/tray_icon.h"
#include "shell/state/view.h"

namespace {
constexpr DWORD NotifyForThisSession = 0;      // NOTIFY_FOR_THIS_SESSION
constexpr UINT SessionChangeMessage = 0x02B1;  // WM_WTSSESSION_CHANGE
constexpr WPARAM SessionUnlock = 0x8;          // WTS_SESSION_UNLOCK

HMODULE sessionLibrary() {
  static HMODULE library = loadSystemLibrary(L"wtsapi32.dll");
  return library;
}

template <typename Function>
Function sessionFunction(const char* name) {
  return systemFunction<Function>(sessionLibrary(), name);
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
void armMidnightTimer(WindowState& w) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  FILETIME utcNow{};
  GetSystemTimeAsFileTime(&utcNow);
  const int32_t wallWait = millisecondsToMidnight(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
  const int64_t then = fileTimeUnits(utcNow) + wallWait * FileTimeUnitsPerMs;
  const FILETIME utcThen{static_cast<DWORD>(then & 0xFFFFFFFF), static_cast<DWORD>(then >> 32)};
  const int32_t offsetChange = utcOffsetMinutesAt(utcThen) - utcOffsetMinutesAt(utcNow);
  w.midnightDelay =
      millisecondsToMidnight(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, offsetChange);
  SetTimer(w.window, MidnightTimerId, static_cast<UINT>(w.midnightDelay), nullptr);
}

// A resume, an unlock or the midnight timer: today's date everywhere (the
// tray icon, where there is one, shows it); the view returns to today only
// when the day changed, so the month the user went to stays otherwise.
void refreshToday(WindowState& w) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  w.today = now;
  const CalendarDate today = calendarDate(now);
  const CalendarDate dayBefore = w.watchedDay;
  w.watchedDay = today;
  if (w.trayIconId != 0) refreshTrayIcon(w);
  setView(w, viewAfterWake(w.viewDate, dayBefore, today));
  armMidnightTimer(w);
  remindIfDue(w, today);  // a new day may have something to say
}
}  // namespace

void startDayChangeWatch(WindowState& w) {
  taskbarCreatedMessage();
  w.watchedDay = calendarDate(w.today);
  armMidnightTimer(w);
}

void watchSessionUnlock(WindowState& w) {
  using Register = BOOL(WINAPI*)(HWND, DWORD);
  static const auto registerSession = sessionFunction<Register>("WTSRegisterSessionNotification");
  w.sessionWatched = registerSession != nullptr && registerSession(w.window, NotifyForThisSession);
}

void stopDayChangeWatch(const WindowState& w) {
  using Unregister = BOOL(WINAPI*)(HWND);
  if (w.sessionWatched) {
    static const auto unregisterSession = sessionFunction<Unregister>("WTSUnRegisterSessionNotification");
    if (unregisterSession != nullptr) unregisterSession(w.window);
  }
  KillTimer(w.window, MidnightTimerId);
}

bool onDayChangeMessage(WindowState& w, UINT message, WPARAM wParam) {
  if (message == WM_POWERBROADCAST) {
    if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) refreshToday(w);
    return true;
  }
  if (message == SessionChangeMessage) {
    if (wParam == SessionUnlock) refreshToday(w);
    return true;
  }
  if (message == WM_TIMER && wParam == MidnightTimerId) {
    refreshToday(w);
    return true;
  }
  if (message == WM_TIMECHANGE) {
    w.watchedDay = localToday();  // the view goes to this day below
    armMidnightTimer(w);          // the clock moved: so did the next midnight
    return false;                 // the reset to today runs as before
  }
  if (message == taskbarCreatedMessage()) {
    // A new taskbar knows no icons: add ours again if it was there.
    if (w.trayIconId != 0) refreshTrayIcon(w);
    return true;
  }
  return false;
}
