// The command-line arguments as UTF-8. On Windows the narrow argv is in the
// ANSI code page, where a Persian folder name cannot be written, so the
// arguments are taken from the wide command line instead.
#pragma once
#include <string>
#include <vector>

// argv[1] .. argv[argc - 1].
std::vector<std::string> utf8Arguments(int argc, char** argv);
