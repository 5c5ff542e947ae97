// What the startup entry in the Run key holds: the program's command line,
// as long as it fits the entry.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The startup entry holds at most this many units, terminating zero included.
inline constexpr std::size_t StartupValueUnits = 260;
// The command line without the test-hooks switch, less one trailing blank; none when it does not fit the
// entry, so that a cut command line is never registered.
std::optional<std::u16string> startupCommand(std::u16string_view commandLine);
