// Any bytes as one line of the converter's batch input.
#include <cstdint>
#include <string_view>

#include "tests/support/memory_data_files.h"
#include "cli/convert/date_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryDataFiles files;  // arithmetic Hijri calendar, no occasions
  const BatchResult r =
      convertBatchLine(files.hijri(), std::string_view(reinterpret_cast<const char*>(data), size));
  if (r.ok) batchOutputLine(r.day);
  return 0;
}
