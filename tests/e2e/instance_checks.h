// End-to-end checks of the one Velmora per user logon: starts close
// together, and a window of another program with Velmora's class and
// caption, which must neither stop Velmora nor be shown by it; and a
// killed save's leftovers, which the next start removes.
#pragma once
#include <string>

// commandLine starts Velmora.exe; no Velmora may be running.
void checkOneVelmoraPerLogon(const std::wstring& commandLine);
