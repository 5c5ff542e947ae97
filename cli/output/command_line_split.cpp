#include "cli/output/command_line_split.h"

#include <cstddef>

namespace {

bool isSeparator(char16_t c) { return c == u' ' || c == u'\t'; }

size_t skipSeparators(std::u16string_view line, size_t at) {
  while (at < line.size() && isSeparator(line[at])) ++at;
  return at;
}

// The program's name, which knows no backslash rule; `at` ends after it.
std::u16string programName(std::u16string_view line, size_t& at) {
  if (line[0] == u'"') {
    const size_t close = line.find(u'"', 1);
    const size_t end = close == std::u16string_view::npos ? line.size() : close;
    at = close == std::u16string_view::npos ? line.size() : close + 1;
    return std::u16string(line.substr(1, end - 1));
  }
  at = 0;
  while (at < line.size() && !isSeparator(line[at])) ++at;
  return std::u16string(line.substr(0, at));
}

// One argument from `at`, which then ends after it.
std::u16string nextArgument(std::u16string_view line, size_t& at) {
  std::u16string argument;
  bool quoted = false;
  size_t backslashes = 0;
  while (at < line.size() && (quoted || !isSeparator(line[at]))) {
    const char16_t c = line[at++];
    if (c == u'\\') {
      argument += c;
      ++backslashes;
      continue;
    }
    if (c != u'"') {
      argument += c;
      backslashes = 0;
      continue;
    }
    // Half the backslashes stay; an odd one makes the quote literal.
    argument.resize(argument.size() - (backslashes + 1) / 2);
    const bool literal = backslashes % 2 == 1;
    backslashes = 0;
    if (literal) {
      argument += u'"';
      continue;
    }
    if (!quoted) {
      quoted = true;
      continue;
    }
    // A closing quote; one right after it is a literal quote, outside the
    // quoted part.
    quoted = false;
    if (at < line.size() && line[at] == u'"') {
      ++at;
      argument += u'"';
    }
  }
  return argument;
}

}  // namespace

std::vector<std::u16string> splitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> arguments;
  if (line.empty()) return arguments;
  size_t at = 0;
  arguments.push_back(programName(line, at));
  for (at = skipSeparators(line, at); at < line.size(); at = skipSeparators(line, at)) {
    arguments.push_back(nextArgument(line, at));
  }
  return arguments;
}
