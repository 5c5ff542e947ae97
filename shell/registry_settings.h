// The program's values under HKCU\Software\Velmora: read with a fallback
// when missing, written creating the key when needed.
#pragma once
#include <windows.h>

#include <string>

DWORD readNumberSetting(const wchar_t* name, DWORD fallback);
void writeNumberSetting(const wchar_t* name, DWORD value);
// A string value; empty when missing, empty or longer than maxUnits.
std::u16string readTextSetting(const wchar_t* name, DWORD maxUnits);
