// The user's settings under HKCU\Software\Velmora, which nothing else
// writes: DWORD values, and the few string values the program reads.
#pragma once
#include <windows.h>

#include <string>

// The value, or fallback when it is missing or not a DWORD.
DWORD readUserSetting(const wchar_t* name, DWORD fallback);
void writeUserSetting(const wchar_t* name, DWORD value);
// Removes the value (the key stays, and is not made when missing).
void deleteUserSetting(const wchar_t* name);
// A string value; empty when missing, empty or longer than maxUnits.
std::u16string readTextSetting(const wchar_t* name, DWORD maxUnits);
