#include "shell/platform/single_instance.h"

#include <sddl.h>

#include <string>

namespace {
// What the mapping holds: the first start's window and its process, so
// that a window is taken for it only while that process still owns it.
struct Published {
  DWORD processId;
  DWORD window;  // a window handle has 32 significant bits on every Windows
};

// How long a later start waits for the first one's window: a start under
// load or Wine takes a few seconds.
constexpr DWORD WaitForWindowMilliseconds = 15000;
constexpr DWORD PollMilliseconds = 50;

// "S-1-5-21-..." of the user that runs this process; empty when unknown.
std::wstring userSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  std::wstring sid;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::string buffer(size, '\0');
  if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    wchar_t* text = nullptr;
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
      sid = text;
      LocalFree(text);
    }
  }
  CloseHandle(token);
  return sid;
}

// Local\: the user's logon session; the SID keeps two users of one session
// (Run as) apart.
std::wstring objectName(const wchar_t* what) {
  return std::wstring(L"Local\\Velmora.") + what + L"." + userSid();
}

HANDLE openMapping(bool create) {
  const std::wstring name = objectName(L"Window");
  if (create) {
    return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Published),
                              name.c_str());
  }
  return OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
}

// The published window while its process still owns it, else none.
HWND publishedWindow() {
  HANDLE mapping = openMapping(false);
  if (mapping == nullptr) return nullptr;
  HWND window = nullptr;
  if (const auto* p =
          static_cast<const Published*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(Published)))) {
    HWND candidate = reinterpret_cast<HWND>(static_cast<UINT_PTR>(p->window));
    DWORD owner = 0;
    if (p->processId != 0 && IsWindow(candidate) && GetWindowThreadProcessId(candidate, &owner) != 0 &&
        owner == p->processId) {
      window = candidate;
    }
    UnmapViewOfFile(p);
  }
  CloseHandle(mapping);
  return window;
}
}  // namespace

SingleInstance::SingleInstance() {
  mutex_ = CreateMutexW(nullptr, TRUE, objectName(L"Instance").c_str());
  first_ = mutex_ != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
  // Without a mutex (an odd system) Velmora still starts: one window too
  // many is better than none.
  if (mutex_ == nullptr) first_ = true;
  if (first_) mapping_ = openMapping(true);
}

SingleInstance::~SingleInstance() {
  if (mapping_ != nullptr) CloseHandle(mapping_);
  if (mutex_ != nullptr) {
    if (first_) ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
}

void SingleInstance::publish(HWND window) {
  if (mapping_ == nullptr) return;
  if (auto* p = static_cast<Published*>(MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(Published)))) {
    p->window = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
    p->processId = GetCurrentProcessId();
    UnmapViewOfFile(p);
  }
}

bool SingleInstance::takeOver() {
  const DWORD wait = WaitForSingleObject(mutex_, 0);
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) return false;
  first_ = true;
  mapping_ = openMapping(true);
  return true;
}

int SingleInstance::bringFirstForward(int showCommand) {
  for (DWORD waited = 0;; waited += PollMilliseconds) {
    if (HWND window = publishedWindow()) {
      const int shown = ShowWindow(window, IsIconic(window) ? SW_RESTORE : showCommand);
      SetForegroundWindow(window);
      return shown;
    }
    // The first start ended before it had a window: this one takes its place.
    if (takeOver()) return -1;
    if (waited >= WaitForWindowMilliseconds) return 0;
    Sleep(PollMilliseconds);
  }
}
