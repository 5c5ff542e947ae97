// velmora-bare-window.exe: the floor of the memory benchmark under Wine
// (tools/wine/bench-memory.sh). A window of Velmora's size that imports the
// same DLLs as Velmora.exe (one entry of each is named below, so the linker
// keeps the import), paints its background and waits to be closed: what
// the program's resident memory is compared with.
#include <windows.h>
// After windows.h.
#include <bcrypt.h>
#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <shellapi.h>
#include <winhttp.h>

namespace {

constexpr wchar_t ClassName[] = L"VelmoraBareWindow";

// One function of each DLL Velmora.exe imports beyond kernel32, user32 and
// msvcrt, so that the loader maps the same set; none is called.
const void* const Imports[] = {
    reinterpret_cast<const void*>(&RegCloseKey),          reinterpret_cast<const void*>(&BCryptGenRandom),
    reinterpret_cast<const void*>(&InitCommonControlsEx), reinterpret_cast<const void*>(&GetOpenFileNameW),
    reinterpret_cast<const void*>(&GetStockObject),       reinterpret_cast<const void*>(&CoInitializeEx),
    reinterpret_cast<const void*>(&LresultFromObject),    reinterpret_cast<const void*>(&SysFreeString),
    reinterpret_cast<const void*>(&Shell_NotifyIconW),    reinterpret_cast<const void*>(&WinHttpCloseHandle),
};

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Read once, so that the table of entries is not dropped as unused.
  const void* volatile keep = Imports[GetTickCount() % (sizeof Imports / sizeof Imports[0])];
  (void)keep;
  WNDCLASSW wc{};
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = ClassName;
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, ClassName, L"Velmora bare window", 0x10CA0000, 300, 90, 400, 569, nullptr,
                                nullptr, instance, nullptr);
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
