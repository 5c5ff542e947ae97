// The programs' standard output, every write and the final flush and close
// checked, so that a full disk or a closed pipe is never a success.
#pragma once
#include <string_view>

// Writes text to standard output; false once any write has failed.
bool writeStandardOutput(std::string_view text);

// Flushes the C++ and C streams of standard output and closes its descriptor;
// on any failure, now or in an earlier write, prints "PROGRAM: cannot write
// standard output: REASON" on standard error and returns false.
bool finishStandardOutput(const char* program);
