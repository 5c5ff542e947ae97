// Parsing a data file: the time per byte stays the same from 100 kB to 100 MB,
// for ordinary lines and for one section repeated over and over. Each run
// also reports the most memory in use while a file is read (its bytes and
// the parse) per byte of the file.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "bench/paired_timing.h"
#include "reader/profile_file.h"

namespace {

void reportPeakMemory(benchmark::State& state, const std::string& text) {
  allocation_count::resetPeak();
  const size_t before = allocation_count::bytesInUse();
  {
    const ProfileContent content = ProfileContent::parse(text);
    benchmark::DoNotOptimize(&content);
  }
  const double peak = static_cast<double>(allocation_count::peakBytes() - before + text.size());
  state.counters["peak_bytes_per_file_byte"] = peak / static_cast<double>(text.size());
}

std::string repeated(const std::string& unit, size_t bytes) {
  std::string out;
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  return out;
}

// Ordinary lines: a section a year of twelve month keys, to about bytes.
std::string manySections(size_t bytes) {
  std::string text;
  for (int year = 1; text.size() < bytes; ++year) {
    text.append("[").append(std::to_string(year)).append("]\r\n");
    for (int month = 1; month <= 12; ++month) text.append(std::to_string(month)).append("=30\r\n");
  }
  return text;
}

void BM_ParseManySections(benchmark::State& state) {
  const std::string text = manySections(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ProfileContent::parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  reportPeakMemory(state, text);
}
BENCHMARK(BM_ParseManySections)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Arg(100 << 20)
    ->Unit(benchmark::kMillisecond);

void BM_ParseRepeatedSection(benchmark::State& state) {
  const std::string text =
      repeated("[value]\r\nminYear=7\r\n1428=1\r\n", static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ProfileContent::parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  reportPeakMemory(state, text);
}
BENCHMARK(BM_ParseRepeatedSection)
    ->Arg(100 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Arg(100 << 20)
    ->Unit(benchmark::kMillisecond);

// The time per byte at 100 MB over that at 100 kB, timed in turn: each
// round parses the large text once and the small one as many times as make
// the same bytes; the figure is the median of the rounds' ratios, so that
// load on a shared machine slows both sides of a ratio alike.
void BM_ParseLargeVersusSmall(benchmark::State& state) {
  const std::string smallText = manySections(100 << 10);
  const std::string largeText = manySections(100 << 20);
  const int smallParses = static_cast<int>(largeText.size() / smallText.size());
  const auto parse = [](const std::string& text) {
    return [&text] { benchmark::DoNotOptimize(ProfileContent::parse(text)); };
  };
  std::vector<double> ratios;
  for (auto _ : state) {
    const double large = secondsOf(parse(largeText), 1) / static_cast<double>(largeText.size());
    const double small = secondsOf(parse(smallText), smallParses) /
                         static_cast<double>(smallText.size() * static_cast<size_t>(smallParses));
    ratios.push_back(large / small);
  }
  state.counters["large_vs_small"] = medianOf(std::move(ratios));
}
BENCHMARK(BM_ParseLargeVersusSmall)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
