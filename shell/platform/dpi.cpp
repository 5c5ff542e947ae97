/*
 * Answers resolution questions through system functions looked up at run time, so the program
 * still starts where they are missing. Each lookup fills a function-local static, so it happens
 * once, at the first call, and a missing function stays null from then on. windowDpi and
 * taskbarDpi fall back to systemDpi when their own question has no answer, and systemDpi ends in
 * BaseDpi.
 */
#include "shell/platform/dpi.h"

#include "page/page_scale.h"

namespace {
template <typename Function>
Function user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  // The handle from GetModuleHandleW adds no reference, so there is nothing to free. The step
  // through void* avoids compiler warnings about unlike function pointer types.
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}
}  // namespace

int32_t systemDpi() {
  using GetDpiForSystemFunction = UINT(WINAPI*)();
  static const auto getDpiForSystem = user32Function<GetDpiForSystemFunction>("GetDpiForSystem");
  if (getDpiForSystem != nullptr) return static_cast<int32_t>(getDpiForSystem());
  HDC screen = GetDC(nullptr);
  const int32_t dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : BaseDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : BaseDpi;
}

int32_t windowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    // GetDpiForWindow gives 0 for an invalid window; that case goes on to systemDpi.
    if (dpi > 0) return static_cast<int32_t>(dpi);
  }
  return systemDpi();
}

int32_t taskbarDpi() {
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int EffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  static const auto getDpiForMonitor = [] {
    // The library stays loaded, because the static pointer into it is used for the rest of the
    // run.
    HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shcore ? reinterpret_cast<GetDpiForMonitorFunction>(
                        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  if (getDpiForMonitor == nullptr) return systemDpi();
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  HMONITOR monitor = taskbar != nullptr ? MonitorFromWindow(taskbar, MONITOR_DEFAULTTOPRIMARY)
                                        : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT x = 0;
  UINT y = 0;
  if (monitor == nullptr || getDpiForMonitor(monitor, EffectiveDpi, &x, &y) != S_OK || y == 0) {
    return systemDpi();
  }
  return static_cast<int32_t>(y);
}

int32_t systemMetricForDpi(int index, int32_t dpi) {
  using Function = int(WINAPI*)(int, UINT);
  static const auto forDpi = user32Function<Function>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, static_cast<UINT>(dpi));
  return GetSystemMetrics(index);
}

SIZE outerSizeForDpi(DWORD style, int32_t clientWidth, int32_t clientHeight, int32_t dpi) {
  using Function = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = user32Function<Function>("AdjustWindowRectExForDpi");
  // The call moves the edges outwards from a client area at 0,0, so left and top turn negative.
  // With borders of 8 and 51 above, 400 x 300 becomes {-8, -51, 408, 308}, which is 416 x 359.
  RECT r{0, 0, clientWidth, clientHeight};
  if (adjustForDpi != nullptr) {
    adjustForDpi(&r, style, TRUE, 0, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&r, style, TRUE, 0);
  }
  return {r.right - r.left, r.bottom - r.top};
}
