// The program's string values under HKCU\Software\Velmora (the DWORD ones
// are in shell/user_settings.h).
#pragma once
#include <windows.h>

#include <string>

// A string value; empty when missing, empty or longer than maxUnits.
std::u16string readTextSetting(const wchar_t* name, DWORD maxUnits);
