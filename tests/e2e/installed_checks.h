// Checks of a Velmora that something else started (the setup program, a
// shortcut, a script), for the release tests.
#pragma once
#include <string>

// Waits for the main window; checks that exactly one exists, that its
// process runs the executable at expectedPath (compared without regard to
// case) and that it shows today's page. Prints "process N" with the
// window's process id. With exitAfter it then chooses "Exit" and checks that
// the process ends with code 0.
void runRunningChecks(const std::wstring& expectedPath, bool exitAfter);
// Checks that no Velmora window exists (waiting a few seconds for one that
// is ending).
void runNoWindowChecks();
