#include "cli/output/command_line.h"

#ifdef _WIN32
#include <windows.h>

#include "calendar/numerals_and_names.h"
#include "cli/output/command_line_split.h"
#include "text/utf8.h"
#endif

std::vector<std::string> utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
  // Split here rather than by CommandLineToArgvW, which alone would load
  // shell32.dll and the libraries it needs into every tool's start.
  (void)argc;
  (void)argv;
  const wchar_t* line = GetCommandLineW();
  const std::vector<std::u16string> wide =
      splitCommandLine(std::u16string_view(reinterpret_cast<const char16_t*>(line), lstrlenW(line)));
  std::vector<std::string> arguments;
  for (size_t i = 1; i < wide.size(); ++i) arguments.push_back(toUtf8(wide[i]));
  return arguments;
#else
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}
