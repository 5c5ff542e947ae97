// velmora-convert --batch without its input and output streams: one line
// parsed, converted and formatted, with the allocations it makes per line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "bench/data_beside_the_program.h"
#include "calendar/hijri_calendar.h"
#include "cli/convert/date_lines.h"

namespace {

std::vector<std::string> batchInput() {
  std::vector<std::string> lines;
  for (int year = 1350; year < 1450; ++year) {
    for (int month = 1; month <= 12; ++month) {
      lines.push_back("J " + std::to_string(year) + " " + std::to_string(month) + " 1");
      lines.push_back("H " + std::to_string(year) + " " + std::to_string(month) + " 15");
      lines.push_back("G " + std::to_string(year + 621) + " " + std::to_string(month) + " 28");
    }
  }
  return lines;
}

void BM_ConvertBatch(benchmark::State& state) {
  const HijriMonths& hijri = dataBesideTheProgram().hijri;
  const std::vector<std::string> lines = batchInput();
  // The program's own path: each answer appended to one output buffer that
  // is emptied when full.
  std::string out;
  out.reserve(1 << 16);
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = allocation_count::allocations();
    for (const std::string& line : lines) {
      const BatchResult r = convertBatchLine(hijri, line);
      appendBatchOutputLine(r.day, out);
      out.push_back('\n');
      if (out.size() > (1 << 16) - 256) out.clear();
    }
    benchmark::DoNotOptimize(out.data());
    allocations += allocation_count::allocations() - before;
  }
  const double count = static_cast<double>(state.iterations()) * static_cast<double>(lines.size());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
  state.counters["allocations_per_line"] = static_cast<double>(allocations) / count;
}
BENCHMARK(BM_ConvertBatch);

}  // namespace
