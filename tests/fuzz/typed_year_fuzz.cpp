// Any text of up to 8 UTF-16 units as the year edit's text.
#include <cstdint>
#include <string>

#include "shell/rules/navigation_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size && text.size() < 8; i += 2)
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  parseTypedYear(text);
  return 0;
}
