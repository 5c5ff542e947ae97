/*
 * Finds a program window from outside and judges it by its process, its answer to a message and
 * the texts of its controls, or checks that no such window is left. The checks go from the window
 * to its process and then to what it shows, and stop early when the window or the process cannot
 * be had, because the later ones need both. The process handle opened on the way also serves to
 * wait for the exit and read its code.
 */
#include "tests/e2e/installed_checks.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/velmora_client.h"

namespace {

constexpr DWORD WindowWaitMilliseconds = 30000;
constexpr UINT ExitCommand = 40002;

// Looks before it tests the time, so 0 milliseconds still gets one look; 30000 gives up to 301.
HWND waitForWindow(DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 100) {
    if (HWND window = findMainWindow()) return window;
    if (waited >= milliseconds) return nullptr;
    Sleep(100);
  }
}

// Empty when the query fails, which then fails the comparison of paths.
std::wstring imagePath(HANDLE process) {
  wchar_t path[32768];
  DWORD length = 32768;
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) return {};
  return std::wstring(path, length);
}

std::string narrow(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                        nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes, nullptr,
                      nullptr);
  return out;
}

CalendarDate persianToday() { return jdToJalali(gregorianToJd(localToday())); }

}  // namespace

void runRunningChecks(const std::wstring& expectedPath, bool exitAfter) {
  const HWND window = waitForWindow(WindowWaitMilliseconds);
  check(window != nullptr, "a Velmora window appears");
  if (window == nullptr) return;
  checkEqual(countMainWindows(), 1, "exactly one Velmora window");
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  std::printf("process %lu\n", static_cast<unsigned long>(processId));
  // Limited query rights are enough for the path and the exit code; SYNCHRONIZE is needed for the
  // wait.
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId);
  check(process != nullptr, "its process can be opened");
  if (process == nullptr) return;
  const std::wstring path = imagePath(process);
  check(CompareStringOrdinal(path.c_str(), -1, expectedPath.c_str(), -1, TRUE) == CSTR_EQUAL,
        "it runs the expected Velmora.exe", "runs " + narrow(path) + ", expected " + narrow(expectedPath));
  const Velmora v(window);
  DWORD_PTR answer = 0;
  // WM_NULL asks for nothing, so only a hung or very slow window fails here. The plain
  // SendMessageW for Exit has no time limit of its own.
  check(SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer) != 0,
        "it answers messages");
  // Read from its controls: a program started as users start it answers
  // no test hook.
  const CalendarDate today = persianToday();
  check(IsWindowVisible(v.monthList(ModeJalali)) && !IsWindowVisible(v.monthList(ModeMiladi)),
        "it starts in Jalali Mode");
  check(v.yearText() == wideText(toPersianDigits(today.year).view()) &&
            v.listText(ModeJalali) == wideText(JalaliMonthNames[today.month - 1]),
        "it shows today's month");
  checkEqual(static_cast<int32_t>(v.hook(TestHook::Dpi)), 0,
             "started without the switch it answers no test hook");
  if (exitAfter) {
    SendMessageW(window, WM_COMMAND, ExitCommand, 0);
    check(WaitForSingleObject(process, 20000) == WAIT_OBJECT_0, "Exit ends the process");
    // Starts at 1 so that a failed query does not pass as exit code 0.
    DWORD code = 1;
    GetExitCodeProcess(process, &code);
    checkEqual(static_cast<int>(code), 0, "exit code after Exit");
  }
  CloseHandle(process);
}

void runNoWindowChecks() {
  HWND window = findMainWindow();
  // Up to 50 pauses of 100 ms, about 5 seconds, ending at the first look that finds none.
  for (int i = 0; i < 50 && window != nullptr; ++i) {
    Sleep(100);
    window = findMainWindow();
  }
  check(window == nullptr, "no Velmora window is left");
}
