// The arguments of a Windows command line, split by the rules the platform
// documents for CommandLineToArgvW and the C runtime's startup code:
// - arguments are separated by spaces and tabs outside double quotes;
// - the first one (the program) ends at the next space or tab, or, when it
//   starts with a double quote, at the next double quote; backslashes are
//   plain characters in it;
// - 2n backslashes before a double quote give n backslashes, and the quote
//   opens or closes a quoted part; 2n + 1 give n backslashes and a literal
//   double quote; backslashes before anything else are plain characters;
// - inside a quoted part, two double quotes give one literal double quote
//   and close the part, as CommandLineToArgvW has it;
// - an empty line gives no arguments at all.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Every argument, the program's name first.
std::vector<std::u16string> splitCommandLine(std::u16string_view line);
