// The command-line switch that turns the test hooks on. Without it the
// program answers no hook, so nothing else on the desktop can question it.
#pragma once
#include <string>
#include <string_view>

inline constexpr std::u16string_view TestHooksSwitch = u"--test-hooks";

// True when one argument after the program's own name is exactly the switch
// (arguments split at blanks outside double quotes, as Windows splits them).
bool asksForTestHooks(std::u16string_view commandLine);
// The command line with each such argument and the blanks before it taken
// out, so a run for tests never registers the switch to start at logon.
std::u16string withoutTestHooksSwitch(std::u16string_view commandLine);
