// The table of hard command lines (tests/cli/command_line_cases.h) against
// CommandLineToArgvW, whose answers the tools' own splitter must give: one
// line per disagreement, exit status 1 when there is any.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "tests/cli/command_line_cases.h"
#include "text/utf8.h"

namespace {

std::vector<std::u16string> platformSplit(const char16_t* line) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line), &count);
  std::vector<std::u16string> arguments;
  for (int i = 0; wide != nullptr && i < count; ++i) {
    arguments.emplace_back(reinterpret_cast<const char16_t*>(wide[i]));
  }
  LocalFree(wide);
  return arguments;
}

std::string shown(const std::vector<std::u16string>& arguments) {
  std::string text;
  for (const std::u16string& a : arguments) text += "[" + toUtf8(a) + "]";
  return text;
}

}  // namespace

int main() {
  int failures = 0;
  for (const CommandLineCase& c : CommandLineCases) {
    const std::vector<std::u16string> platform = platformSplit(c.line);
    if (platform == c.arguments) continue;
    ++failures;
    std::printf("FAIL: %s: CommandLineToArgvW gives %s, the table %s\n", toUtf8(c.line).c_str(),
                shown(platform).c_str(), shown(c.arguments).c_str());
  }
  std::printf("%zu command lines, %d split otherwise by CommandLineToArgvW\n", CommandLineCases.size(),
              failures);
  return failures == 0 ? 0 : 1;
}
