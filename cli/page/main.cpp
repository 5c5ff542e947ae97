#include <iostream>
#include <string>
#include <vector>

#include "cli/output/command_line.h"
#include "cli/output/console_output.h"
#include "cli/output/standard_output.h"
#include "cli/page/page_tool.h"
#include "velmora_version.h"

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  const std::vector<std::string> args = utf8Arguments(argc, argv);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "velmora-page " VELMORA_VERSION_TEXT "\n";
    return finishStandardOutput("velmora-page") ? 0 : 1;
  }
  const int status = runPageTool(args, std::cout, std::cerr);
  if (status != 0) return status;  // already reported
  return finishStandardOutput("velmora-page") ? 0 : 1;
}
