// velmora-page: one month page from the command line, as SVG or as the list
// of drawing operations.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// Runs the tool on its arguments (without the program name); the page goes
// to out unless --output names a file. Returns the exit status: 0, 1 when a
// file cannot be read or written, 2 for a bad command line.
int runPageTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
