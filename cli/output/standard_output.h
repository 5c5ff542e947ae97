// The programs' standard output and error, written straight to the system
// (no C++ streams), every write and the final close of standard output
// checked, so that a full disk or a closed pipe is never a success.
#pragma once
#include <string>
#include <string_view>

// Writes text to standard output; false once any write has failed.
bool writeStandardOutput(std::string_view text);

// Writes text to standard error as it is.
void writeStandardError(std::string_view text);

// Writes "PROGRAM: MESSAGE\n" to standard error and returns status.
int reportFailure(const char* program, int status, const std::string& message);

// Closes standard output's descriptor; on any failure, now or in an earlier
// write, prints "PROGRAM: cannot write standard output: REASON" on standard
// error and returns false.
bool finishStandardOutput(const char* program);
