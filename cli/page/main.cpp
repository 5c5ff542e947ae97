#include <iostream>

#include "cli/output/standard_output.h"
#include "cli/page/page_tool.h"

int main(int argc, char** argv) {
  const int status = runPageTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
  if (status != 0) return status;  // already reported
  return finishStandardOutput("velmora-page") ? 0 : 1;
}
