// The memory of the data value as the user's occasions grow: an events.ini
// of a million occasions, each a line of Persian text filed under a day of
// one of the Persian or Hijri sections (most of them days past 31, kept
// beside the tables). Reports the bytes the value holds per byte of the
// file, and the most in use while the file is read and the value built
// (the file's bytes, its parse and the value) per byte of the file.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "allocation_count.h"
#include "grown_events.h"
#include "tests/support/memory_data_files.h"

namespace {

void BM_OccasionValueMemory(benchmark::State& state) {
  const std::string events = grownEvents(MillionOccasions);
  const double fileBytes = static_cast<double>(events.size());
  double valueBytes = 0;
  double peakBytes = 0;
  for (auto _ : state) {
    const size_t before = allocation_count::bytesInUse();
    allocation_count::resetPeak();
    MemoryDataFiles files(std::nullopt, events);
    const size_t parsed = allocation_count::bytesInUse();
    benchmark::DoNotOptimize(&files.data());
    valueBytes = static_cast<double>(allocation_count::bytesInUse() - parsed);
    peakBytes = static_cast<double>(allocation_count::peakBytes() - before) + fileBytes;
  }
  state.counters["file_megabytes"] = fileBytes / 1e6;
  state.counters["value_bytes_per_file_byte"] = valueBytes / fileBytes;
  state.counters["peak_bytes_per_file_byte"] = peakBytes / fileBytes;
}
BENCHMARK(BM_OccasionValueMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
