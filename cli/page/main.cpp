/*
 * Runs the page tool and prints the two texts it returns, errors first. The tool's own failure
 * status wins; a failed write or close of standard output turns only a success into ExitFailed.
 * --version counts only as the sole argument.
 */
#include <string>
#include <vector>

#include "cli/output/command_line.h"
#include "cli/output/console_output.h"
#include "cli/output/exit_status.h"
#include "cli/output/standard_output.h"
#include "cli/page/page_tool.h"
#include "velmora_version.h"

int main(int argc, char** argv) {
  constexpr const char* Program = "velmora-page";
  useUtf8StandardStreams();
  const std::vector<std::string> args = utf8Arguments(argc, argv);
  std::string out, err;
  const int status = args.size() == 1 && args[0] == "--version"
                         ? (out = "velmora-page " VELMORA_VERSION_TEXT "\n", ExitDone)
                         : runPageTool(args, out, err);
  writeStandardError(err);
  writeStandardOutput(out);
  const bool written = finishStandardOutput(Program);
  return status != ExitDone ? status : written ? ExitDone : ExitFailed;
}
