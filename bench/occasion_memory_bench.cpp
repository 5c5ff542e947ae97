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
#include "tests/support/memory_data_files.h"

namespace {

constexpr int MillionOccasions = 1'000'000;

// "1=...", "2=..." and so on through each section in turn, to count lines.
std::string manyOccasions(int count) {
  const char* sections[] = {"01",  "02",  "03", "04", "05", "06", "07", "08", "09", "010", "011", "012", "21",
                            "22a", "22b", "23", "24", "25", "26", "27", "28", "29", "210", "211", "212"};
  constexpr int SectionCount = sizeof sections / sizeof sections[0];
  const int perSection = (count + SectionCount - 1) / SectionCount;
  // "a family anniversary" in Persian: 20 letters, two bytes each in UTF-8.
  const std::string text =
      "\xD8\xB3\xD8\xA7\xD9\x84\xDA\xAF\xD8\xB1\xD8\xAF \xD8\xAE\xD8\xA7"
      "\xD9\x86\xD9\x88\xD8\xA7\xD8\xAF\xDA\xAF\xDB\x8C";
  std::string file = "\xEF\xBB\xBF";
  int written = 0;
  for (const char* section : sections) {
    file.append("[").append(section).append("]\r\n");
    for (int day = 1; day <= perSection && written < count; ++day, ++written) {
      file.append(std::to_string(day)).append("=").append(text).append(" ");
      file.append(std::to_string(written % 1000)).append(written % 7 == 0 ? ",1\r\n" : ",0\r\n");
    }
  }
  return file;
}

void BM_OccasionValueMemory(benchmark::State& state) {
  const std::string events = manyOccasions(MillionOccasions);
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
