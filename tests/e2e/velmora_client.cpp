/*
 * Drives a running program from a separate process: launches it, finds its main window, sends it
 * messages and reads back what it shows. Questions go through hook(), which sends one registered
 * message with the question's number in wParam and returns a number; a text answer is a global
 * atom that atomText() turns into a string. A sent message has been handled when the call returns,
 * but a posted one has not, which is why postAndWait() ends in sync(). A Velmora needs only a
 * window handle, normally the one startVelmora() found.
 */
#include "tests/e2e/velmora_client.h"

#include <oleacc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
constexpr DWORD PollMilliseconds = 10;

struct ChildSearch {
  int id;
  const wchar_t* className;
  HWND found;
};

// Id and class must both match; the class is compared without regard to case, as Windows itself
// treats class names. FALSE ends the enumeration, so the first match is kept.
BOOL CALLBACK matchChild(HWND child, LPARAM lParam) {
  auto* search = reinterpret_cast<ChildSearch*>(lParam);
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (GetDlgCtrlID(child) == search->id && lstrcmpiW(name, search->className) == 0) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK countCalendarWindows(HWND window, LPARAM lParam) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpW(name, L"calendar") == 0) ++*reinterpret_cast<int*>(lParam);
  return TRUE;
}
}  // namespace

std::wstring windowText(HWND window) {
  wchar_t text[512] = {};
  // WM_GETTEXT is sent because GetWindowText does not fetch a control's text from another process.
  // The size counts the terminator, so at most 511 characters come back.
  const LRESULT n = SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return std::wstring(text, n > 0 ? static_cast<size_t>(n) : 0);
}

HWND findMainWindow() { return FindWindowW(L"calendar", L"Velmora"); }

int countMainWindows() {
  int count = 0;
  EnumWindows(countCalendarWindows, reinterpret_cast<LPARAM>(&count));
  return count;
}

std::optional<PROCESS_INFORMATION> launchProcess(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  // CreateProcessW may write into the command line, so it gets a mutable copy with its own
  // terminator.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(L'\0');
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    return std::nullopt;
  }
  return info;
}

std::optional<VelmoraProcess> startVelmora(const std::wstring& commandLine) {
  VelmoraProcess p;
  const std::optional<PROCESS_INFORMATION> info = launchProcess(commandLine);
  if (!info) return std::nullopt;
  p.info = *info;
  WaitForInputIdle(p.info.hProcess, 10000);
  // An idle process may not have its window yet, so this polls 3000 times at 10 ms, about 30
  // seconds. If none appears, the process is still returned with a null window, which callers must
  // check.
  for (int i = 0; i < 3000 && p.window == nullptr; ++i) {
    p.window = findMainWindow();
    if (p.window == nullptr) Sleep(PollMilliseconds);
  }
  return p;
}

std::optional<DWORD> waitForExit(const VelmoraProcess& p, DWORD milliseconds) {
  if (WaitForSingleObject(p.info.hProcess, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(p.info.hProcess, &code);
  return code;
}

// Windows gives every process that registers the same name the same message number, so both sides
// agree on it without a shared constant.
Velmora::Velmora(HWND window) : window_(window), hookMessage_(RegisterWindowMessageW(TestHookMessageName)) {}

LRESULT Velmora::hook(TestHook question, LPARAM lParam) const {
  // Stays 0 when no answer arrives within 10 seconds, so a caller cannot tell that from a real
  // answer of 0.
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window_, hookMessage_, static_cast<WPARAM>(question), lParam, SMTO_NORMAL, 10000,
                      &result);
  return static_cast<LRESULT>(result);
}

void Velmora::paintNow() const { hook(TestHook::PaintNow); }

void Velmora::paintNowUnbounded() const {
  SendMessageW(window_, hookMessage_, static_cast<WPARAM>(TestHook::PaintNow), 0);
}

void Velmora::command(UINT id) const {
  SendMessageW(window_, WM_COMMAND, id, 0);
  paintNow();
}

bool Velmora::sync() const {
  const LRESULT before = hook(TestHook::PingCount);
  // The count is read before the ping is posted. The ping queues behind messages posted earlier to
  // the same thread, so a count going from 4 to 5 shows they were taken first. After 1000 tries,
  // about 10 seconds, the result is false.
  PostMessageW(window_, hookMessage_, static_cast<WPARAM>(TestHook::Ping), 0);
  for (int i = 0; i < 1000; ++i) {
    if (hook(TestHook::PingCount) > before) {
      paintNow();
      return true;
    }
    Sleep(PollMilliseconds);
  }
  return false;
}

bool Velmora::postAndWait(HWND target, UINT message, WPARAM wParam, LPARAM lParam) const {
  PostMessageW(target, message, wParam, lParam);
  return sync();
}

HWND Velmora::control(int id, const wchar_t* className) const {
  ChildSearch search{id, className, nullptr};
  EnumChildWindows(window_, matchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Velmora::monthList(CalendarMode mode) const {
  // Indexed by the mode's value, which must be 0 to 2.
  const int ids[] = {1, 10, 100};
  return control(ids[mode], L"ComboBox");
}

std::wstring Velmora::yearText() const { return windowText(control(2, L"Edit")); }

std::wstring Velmora::listText(CalendarMode mode) const { return windowText(monthList(mode)); }

void Velmora::chooseMonth(CalendarMode mode, int index) const {
  HWND list = monthList(mode);
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL does not make the list notify its parent, so the notification is sent by hand.
  SendMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
  paintNow();
}

CalendarDate Velmora::viewDate() const {
  // The date arrives as year * 10000 + month * 100 + day, negated for a negative year: -1000131
  // becomes year -100, month 1, day 31. Splitting the magnitude keeps month and day positive.
  const auto packed = static_cast<int32_t>(hook(TestHook::ViewDate));
  const int32_t magnitude = packed < 0 ? -packed : packed;
  const int32_t year = magnitude / 10000;
  return {packed < 0 ? -year : year, magnitude / 100 % 100, magnitude % 100};
}

UINT Velmora::menuState(UINT id) const {
  return static_cast<UINT>(hook(TestHook::MenuState, static_cast<LPARAM>(id)));
}

std::wstring Velmora::menuText(UINT id) const {
  return atomText(hook(TestHook::MenuText, static_cast<LPARAM>(id)));
}

std::wstring atomText(LRESULT answer) {
  const auto atom = static_cast<ATOM>(answer);
  if (atom == 0) return {};
  constexpr int LongestAtomName = 255;
  wchar_t text[LongestAtomName + 1] = {};
  const UINT n = GlobalGetAtomNameW(atom, text, LongestAtomName + 1);
  // Done only after the name is copied out. It gives up one reference to the atom, so each answer
  // should be read once.
  GlobalDeleteAtom(atom);
  return std::wstring(text, n);
}

std::wstring wideText(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::string readFile(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::wstring& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the function returns.
  std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
}

CalendarDate localToday() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay};
}

// The name a screen reader gives the control, from its accessible object.
std::wstring accessibleName(HWND control) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object))) ||
      object == nullptr) {
    return L"(no accessible object)";
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring text = L"(no name)";
  // The name is optional even when the call succeeds. SysFreeString accepts null, so the cleanup
  // below serves both outcomes.
  if (SUCCEEDED(object->get_accName(self, &name)) && name != nullptr) text.assign(name, SysStringLen(name));
  SysFreeString(name);
  object->Release();
  return text;
}

HWND visibleEventsDialog(const Velmora& v) {
  HWND found = nullptr;
  // Each search resumes after the last window found; null starts at the top. Hidden dialogs and
  // those with another owner are passed over.
  while ((found = FindWindowExW(nullptr, found, nullptr, L"Events Dialog")) != nullptr) {
    if (IsWindowVisible(found) && GetWindow(found, GW_OWNER) == v.window()) return found;
  }
  return nullptr;
}
