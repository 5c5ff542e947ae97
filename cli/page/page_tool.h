// velmora-page: one month page from the command line, as SVG or as the list
// of drawing operations.
#pragma once
#include <string>
#include <vector>

// Runs the tool on its arguments (without the program name): what goes to
// standard output is left in out (the page unless --output names a file, or
// the help), the messages for standard error in err. Returns the exit status
// (cli/output/exit_status.h).
int runPageTool(const std::vector<std::string>& args, std::string& out, std::string& err);
