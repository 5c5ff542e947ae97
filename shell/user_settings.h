// The user's settings under HKCU\Software\Velmora, which nothing else
// writes: one DWORD value each.
#pragma once
#include <windows.h>

// The value, or fallback when it is missing or not a DWORD.
DWORD readUserSetting(const wchar_t* name, DWORD fallback);
void writeUserSetting(const wchar_t* name, DWORD value);
