// The system DLLs that only some features use (the file dialogs, the
// downloads, the screen readers' objects, the session's notifications) are
// loaded when the feature first needs them, so the start maps none of them.
#pragma once
#include <windows.h>

// The DLL fileName from the system folder only, never from the program's
// folder or the current one; nullptr when it cannot be loaded. Each call
// holds one more reference, which stays for the process's life.
HMODULE loadSystemLibrary(const wchar_t* fileName);

// A function of library by name (declared as the SDK declares it, e.g.
// decltype(&GetOpenFileNameW)); nullptr when either is missing.
template <typename Function>
Function systemFunction(HMODULE library, const char* name) {
  return library != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
             : nullptr;
}
