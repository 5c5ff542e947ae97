// Talking to a running Velmora through window messages and its test hooks.
#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "shell/window/test_hooks.h"

struct VelmoraProcess {
  PROCESS_INFORMATION info{};
  HWND window = nullptr;
};

// Starts a process with the command line given, shown as a user starts it,
// without waiting for anything.
std::optional<PROCESS_INFORMATION> launchProcess(const std::wstring& commandLine);
// Starts the program with the command line given (the executable's quoted
// path first) and waits for its main window.
std::optional<VelmoraProcess> startVelmora(const std::wstring& commandLine);
// Waits for the process to end; its exit code, or nothing after the timeout.
std::optional<DWORD> waitForExit(const VelmoraProcess& p, DWORD milliseconds);
HWND findMainWindow();
int countMainWindows();

class Velmora {
 public:
  explicit Velmora(HWND window);
  HWND window() const { return window_; }

  LRESULT hook(TestHook question, LPARAM lParam = 0) const;
  void paintNow() const;
  // The same without a time limit, however long the paint takes.
  void paintNowUnbounded() const;
  // Sends a command as a menu item or button does, then lets the page paint.
  void command(UINT id) const;
  // Posts the message, then waits until the program has handled it.
  bool postAndWait(HWND target, UINT message, WPARAM wParam, LPARAM lParam) const;
  // Waits until every message posted so far has been handled.
  bool sync() const;

  std::wstring yearText() const;
  std::wstring listText(CalendarMode mode) const;
  HWND monthList(CalendarMode mode) const;
  HWND control(int id, const wchar_t* className) const;
  // Selects a month as a user does: the list's selection, then its notification.
  void chooseMonth(CalendarMode mode, int index) const;

  CalendarDate viewDate() const;
  UINT menuState(UINT id) const;  // 0xFFFFFFFF when the item is absent
  std::wstring menuText(UINT id) const;
  int trayIconId() const { return static_cast<int>(hook(TestHook::TrayIconId)); }

 private:
  HWND window_;
  UINT hookMessage_;
};

std::wstring windowText(HWND window);
// The visible events dialog of v's window (older ones stay hidden; another
// program's are not its), or null.
HWND visibleEventsDialog(const Velmora& v);
// "(no accessible object)" or "(no name)" where it has none.
std::wstring accessibleName(HWND control);
// The text of a global atom a hook answered with (none for 0); the atom is deleted.
std::wstring atomText(LRESULT atom);
// The program's UTF-16 text as the Windows calls take it.
std::wstring wideText(std::u16string_view text);
// Today by the local clock, as the program reads it.
CalendarDate localToday();
// A file's bytes (empty when it cannot be read), and a file written whole.
std::string readFile(const std::wstring& path);
void writeFile(const std::wstring& path, const std::string& bytes);
