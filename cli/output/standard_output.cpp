#include "cli/output/standard_output.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "files/file_system.h"

namespace {
// The reason of the first failed write, kept for the message at the end.
std::string firstFailure;

void noteFailure() {
  if (firstFailure.empty()) firstFailure = lastErrorText();
}
}  // namespace

// Through std::cout, which on a Windows console turns the text into UTF-16.
bool writeStandardOutput(std::string_view text) {
  if (!text.empty() && !std::cout.write(text.data(), static_cast<std::streamsize>(text.size()))) noteFailure();
  return firstFailure.empty() && std::cout && !std::ferror(stdout);
}

bool finishStandardOutput(const char* program) {
  std::cout.flush();
  if (!std::cout) noteFailure();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) noteFailure();
  std::string reason;
  if (firstFailure.empty() && !closeStandardOutputDescriptor(reason)) firstFailure = reason;
  if (firstFailure.empty()) return true;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, firstFailure.c_str());
  return false;
}
