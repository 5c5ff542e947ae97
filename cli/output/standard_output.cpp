#include "cli/output/standard_output.h"

#include "cli/output/file_system.h"

namespace {
constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

// The reason of the first failed write, kept for the message at the end.
std::string firstFailure;
}  // namespace

bool writeStandardOutput(std::string_view text) {
  if (!firstFailure.empty()) return false;
  std::string reason;
  if (!text.empty() && !writeStandardStream(StandardOutput, text, reason)) firstFailure = reason;
  return firstFailure.empty();
}

void writeStandardError(std::string_view text) {
  std::string reason;
  writeStandardStream(StandardError, text, reason);  // nowhere left to report its failure
}

int reportFailure(const char* program, int status, const std::string& message) {
  writeStandardError(std::string(program) + ": " + message + "\n");
  return status;
}

bool finishStandardOutput(const char* program) {
  std::string reason;
  if (firstFailure.empty() && !closeStandardOutputDescriptor(reason)) firstFailure = reason;
  if (firstFailure.empty()) return true;
  reportFailure(program, 1, "cannot write standard output: " + firstFailure);
  return false;
}
