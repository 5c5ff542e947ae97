/*
 * Starts the program several times, follows each start by its process handle and id, and checks
 * which process stays, which window is shown and which files remain. One part runs pairs of
 * starts, one puts a look-alike window on a thread of its own in the program's way, and one lays
 * out leftover files before a start. The parts run one after another, and each needs that no other
 * copy is running when it begins.
 */
#include "tests/e2e/instance_checks.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/checks.h"
#include "tests/e2e/velmora_client.h"

namespace {

constexpr DWORD StartMilliseconds = 20000;
constexpr UINT FileExit = 40002;

struct Found {
  DWORD processId;
  HWND window;
};

// The class name alone is not enough, as ForeignWindow uses the same one; the owning process
// decides. Returning FALSE stops the enumeration at the match.
BOOL CALLBACK findWindowOf(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (lstrcmpW(name, L"calendar") == 0 && owner == found->processId) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// The calendar window of that process, waiting for it while it runs.
HWND windowOf(const PROCESS_INFORMATION& p, DWORD milliseconds) {
  // Looks once even with 0 milliseconds, and gives up early when the process has ended.
  for (DWORD waited = 0;; waited += 20) {
    Found found{p.dwProcessId, nullptr};
    EnumWindows(findWindowOf, reinterpret_cast<LPARAM>(&found));
    if (found.window != nullptr) return found.window;
    if (waited >= milliseconds || WaitForSingleObject(p.hProcess, 0) == WAIT_OBJECT_0) return nullptr;
    Sleep(20);
  }
}

bool ended(const PROCESS_INFORMATION& p, DWORD milliseconds) {
  return WaitForSingleObject(p.hProcess, milliseconds) == WAIT_OBJECT_0;
}

void close(const PROCESS_INFORMATION& p) {
  CloseHandle(p.hThread);
  CloseHandle(p.hProcess);
}

// Ends a running Velmora by its File Exit.
void exitVelmora(const PROCESS_INFORMATION& p) {
  // Also fits a process that has ended or has no window: nothing is posted then, and the kill
  // comes only if the process is still running after the wait.
  if (HWND window = windowOf(p, 0)) PostMessageW(window, WM_COMMAND, FileExit, 0);
  if (!ended(p, StartMilliseconds)) TerminateProcess(p.hProcess, 1);
}

// Two starts a moment apart: one Velmora stays, the other ends by itself.
void checkTwoStarts(const std::wstring& commandLine, DWORD gap) {
  const std::string after = " (the second " + std::to_string(gap) + " ms after the first)";
  const auto a = launchProcess(commandLine);
  Sleep(gap);
  const auto b = launchProcess(commandLine);
  check(a && b, "two Velmoras are started" + after);
  if (!a || !b) return;
  const HANDLE both[] = {a->hProcess, b->hProcess};
  // Either process may be the one that stays, so the result picks the roles: index 0 means a ended
  // and b stays.
  const DWORD first = WaitForMultipleObjects(2, both, FALSE, StartMilliseconds);
  check(first == WAIT_OBJECT_0 || first == WAIT_OBJECT_0 + 1, "one of them ends by itself" + after);
  const PROCESS_INFORMATION& stays = first == WAIT_OBJECT_0 ? *b : *a;
  const PROCESS_INFORMATION& left = first == WAIT_OBJECT_0 ? *a : *b;
  // The 200 ms give the survivor time to end too, which would be a failure.
  check(ended(left, 0) && !ended(stays, 200), "the other keeps running" + after);
  check(windowOf(stays, StartMilliseconds) != nullptr, "and has its window" + after);
  checkEqual(countMainWindows(), 1, "exactly one Velmora window" + after);
  exitVelmora(stays);
  // Does nothing more when left has ended; it matters when the checks failed and both are running.
  exitVelmora(left);
  close(*a);
  close(*b);
}

// A hidden top-level window of this process with Velmora's class and
// caption, on a thread of its own that answers its messages.
class ForeignWindow {
 public:
  ForeignWindow() {
    // Started in the body, when the atomics declared after thread_ exist; from the initializer
    // list the thread could use them too soon.
    thread_ = std::thread([this] { run(); });
    while (window_ == nullptr) Sleep(10);
  }
  ~ForeignWindow() {
    // A window can be destroyed only by its own thread, so it is asked to close. The join keeps
    // this object alive until the thread no longer uses it.
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }
  int commands() const { return commands_; }

 private:
  std::thread thread_;
  std::atomic<HWND> window_{nullptr};
  std::atomic<int> commands_{0};

  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ForeignWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // self is null for the messages sent while the window is being created.
    if (self != nullptr && (message == WM_COMMAND || message == WM_SYSCOMMAND || message == WM_SHOWWINDOW)) {
      ++self->commands_;
    }
    if (message == WM_CLOSE) {
      DestroyWindow(window);
      PostQuitMessage(0);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"calendar";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, L"calendar", L"Velmora", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    // Set before window_ lets the constructor return, so no command from the program started
    // afterwards can go uncounted.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    window_ = window;
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    UnregisterClassW(L"calendar", wc.hInstance);
  }
};

void checkForeignWindow(const std::wstring& commandLine) {
  const ForeignWindow foreign;
  const auto p = launchProcess(commandLine);
  check(p.has_value(), "Velmora is started beside another program's calendar window");
  if (!p) return;
  HWND window = windowOf(*p, StartMilliseconds);
  check(window != nullptr && window != foreign.window(), "it starts and has a window of its own");
  if (window != nullptr) {
    // Hidden, then asked for again: the second start shows Velmora's own.
    SendMessageW(window, WM_CLOSE, 0, 0);
    const auto second = launchProcess(commandLine);
    check(second && ended(*second, StartMilliseconds), "a second start ends by itself");
    check(IsWindowVisible(window), "and shows Velmora's window");
    if (second) close(*second);
  }
  exitVelmora(*p);
  check(!IsWindowVisible(foreign.window()), "the other program's window is never shown");
  checkEqual(foreign.commands(), 0, "and is sent no command");
  close(*p);
}

std::wstring personalFile() {
  wchar_t base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  return std::wstring(base) + L"\\Velmora\\events.ini";
}

void writeBytes(const std::wstring& path, const std::string& bytes) {
  // Binary mode keeps the line ends as they are, and the temporary stream closes the file before
  // the next statement.
  std::ofstream(path.c_str(), std::ios::binary | std::ios::trunc) << bytes;
}

// No value means the file cannot be opened, taken as not there; an empty file gives an empty
// string.
std::optional<std::string> bytesOf(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save killed midway left its new text and the file's second name: the
// next start removes both and keeps the file.
void checkLeftoversGoAtStart(const std::wstring& commandLine) {
  const std::wstring file = personalFile();
  CreateDirectoryW(file.substr(0, file.rfind(L'\\')).c_str(), nullptr);
  const std::string kept = "\xEF\xBB\xBF[01]\r\n5=kept,0\r\n";
  writeBytes(file, kept);
  // Differs from kept, so the last comparison shows whether this text took the file's place.
  writeBytes(file + L".new", "\xEF\xBB\xBF[01]\r\n5=never saved,0\r\n");
  // Both names lead to the same data, so removing one leaves the file under the other.
  CreateHardLinkW((file + L".old").c_str(), file.c_str(), nullptr);
  const auto p = launchProcess(commandLine);
  check(p && windowOf(*p, StartMilliseconds) != nullptr, "Velmora starts beside a killed save's leftovers");
  check(!bytesOf(file + L".new") && !bytesOf(file + L".old"), "the start removes them");
  check(bytesOf(file) == kept, "and keeps the file");
  if (p) {
    exitVelmora(*p);
    close(*p);
  }
  for (const wchar_t* suffix : {L"", L".new", L".old", L".bak"}) DeleteFileW((file + suffix).c_str());
}

}  // namespace

void checkOneVelmoraPerLogon(const std::wstring& commandLine) {
  // The gaps run from no pause, where either process may come first, to a full second.
  for (const DWORD gap : {0u, 300u, 1000u}) checkTwoStarts(commandLine, gap);
  checkForeignWindow(commandLine);
  checkLeftoversGoAtStart(commandLine);
}
