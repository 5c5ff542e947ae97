#include <iostream>
#include <string_view>

#include "cli/console_output.h"
#include "cli/page/page_tool.h"
#include "velmora_version.h"

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << "velmora-page " VELMORA_VERSION_TEXT "\n";
    return 0;
  }
  return runPageTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
