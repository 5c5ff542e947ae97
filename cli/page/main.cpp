#include <iostream>

#include "cli/page/page_tool.h"

int main(int argc, char** argv) {
  return runPageTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
