/* Another program's window with the class and caption of Velmora's
 * ("calendar", "Velmora"), for the release check: the setup program and the
 * uninstaller must leave it alone. Any WM_COMMAND ends it with exit status
 * 3, so that a check sees a command sent to it as the process ending. */
#include <windows.h>

enum { EXIT_ON_COMMAND = 3 };

static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) ExitProcess(EXIT_ON_COMMAND);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  (void)previous;
  (void)commandLine;
  WNDCLASSW windowClass = {0};
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"calendar";
  RegisterClassW(&windowClass);
  CreateWindowW(L"calendar", L"Velmora", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL, instance, NULL);
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
