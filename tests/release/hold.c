/* A fixture for the release check: holds something the setup program and
 * the uninstaller meet on a user's machine, until it is ended.
 *
 *   hold file PATH r|rw|rwd   PATH open for reading, shared for reading,
 *                             reading and writing, or all of that and
 *                             deleting/renaming (as other programs hold files)
 *   hold lock NAME            the named mutex NAME
 *   hold                      a window with the class and caption of
 *                             Velmora's that never answers a message: copied
 *                             as an installation's Velmora.exe, a hung one
 *                             (so also when a setup program starts it)
 *
 * Prints "held" on standard output once it holds it, then waits forever.
 * Exit status 2 when it cannot. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

enum { EXIT_CANNOT = 2 };

static int held(void) {
  printf("held\n");
  fflush(stdout);
  Sleep(INFINITE);
  return 0;
}

static DWORD sharingOf(const char* mode) {
  if (strcmp(mode, "r") == 0) return FILE_SHARE_READ;
  if (strcmp(mode, "rw") == 0) return FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (strcmp(mode, "rwd") == 0) return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  return (DWORD)-1;
}

static int holdFile(const char* path, const char* mode) {
  DWORD sharing = sharingOf(mode);
  if (sharing == (DWORD)-1) return EXIT_CANNOT;
  HANDLE file = CreateFileA(path, GENERIC_READ, sharing, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    fprintf(stderr, "cannot open %s: error %lu\n", path, GetLastError());
    return EXIT_CANNOT;
  }
  return held();
}

static int holdLock(const char* name) {
  HANDLE mutex = CreateMutexA(NULL, FALSE, name);
  if (mutex == NULL || GetLastError() == ERROR_ALREADY_EXISTS) return EXIT_CANNOT;
  return held();
}

static int hang(void) {
  WNDCLASSW windowClass = {0};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(NULL);
  windowClass.lpszClassName = L"calendar";
  RegisterClassW(&windowClass);
  if (!CreateWindowW(L"calendar", L"Velmora", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, NULL, NULL,
                     windowClass.hInstance, NULL))
    return EXIT_CANNOT;
  return held();
}

int main(int argc, char** argv) {
  if (argc == 4 && strcmp(argv[1], "file") == 0) return holdFile(argv[2], argv[3]);
  if (argc == 3 && strcmp(argv[1], "lock") == 0) return holdLock(argv[2]);
  if (argc == 1) return hang();
  fprintf(stderr, "usage: hold file PATH r|rw|rwd | hold lock NAME | hold\n");
  return EXIT_CANNOT;
}
