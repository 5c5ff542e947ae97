// The bytes of a file of the source tree, by its path from the top: the
// shipped data files as the tests read them.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

inline std::string shippedFile(const std::string& relative) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
