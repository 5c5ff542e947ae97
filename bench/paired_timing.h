// Timing two pieces of work in turn, for the benchmarks whose figure is the
// ratio of one to the other: load on a shared machine slows both sides of a
// round alike, and the median of the rounds' ratios leaves out the rounds
// that load hit on one side only.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

// Seconds that times calls of work take.
template <typename Work>
double secondsOf(Work work, int times) {
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

inline double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}
