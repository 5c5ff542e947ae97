// velmora-bare-window.exe and velmora-bare-window-dlls.exe: the floors of the
// start benchmark (tools/wine/bench-start.sh). A bare window of Velmora's
// style, place, size and background, painted once with its background; the
// second program also imports the DLLs Velmora.exe imports, so the loader
// maps each of them before the window opens, as it does for Velmora.exe
// (not those Velmora.exe loads only when a feature is first used).
#include <windows.h>

#ifdef VELMORA_BARE_WITH_VELMORAS_DLLS
#include <bcrypt.h>
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

// One function of each imported DLL beyond kernel32, user32, gdi32 and the C
// runtime, never called; volatile and external, so neither the compiler nor
// the linker drops the import. Kept equal to the list
// `i686-w64-mingw32-objdump -p Velmora.exe` shows (the benchmark compares).
extern const void* volatile velmorasImports[];
const void* volatile velmorasImports[] = {
    reinterpret_cast<const void*>(&RegCloseKey),
    reinterpret_cast<const void*>(&BCryptCloseAlgorithmProvider),
    reinterpret_cast<const void*>(&InitCommonControlsEx),
    reinterpret_cast<const void*>(&CoInitializeEx),
    reinterpret_cast<const void*>(&ShellExecuteW),
};
#endif

namespace {
constexpr wchar_t ClassName[] = L"VelmoraBareWindow";
constexpr DWORD Style = 0x10CA0000;  // Velmora's: visible, caption, system menu, minimise box
constexpr COLORREF Background = RGB(243, 246, 247);

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND)));
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint covers the client area
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  WNDCLASSW wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(Background);
  wc.lpszClassName = ClassName;
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, ClassName, L"Velmora bare window", Style, 300, 90, 400, 569, nullptr,
                                nullptr, instance, nullptr);
  ShowWindow(window, showCommand);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
