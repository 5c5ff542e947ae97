// velmora-bench: Google Benchmark's runner; with --summary it ends with the
// two figures the project tracks:
//   page-microseconds: the slowest of the three modes' median page times
//   conversions-vs-icu: the smallest ratio of our round trips to ICU's
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      perIteration[name] = seconds;
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end()) itemsPerSecond[name] = items->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;
  std::map<std::string, double> itemsPerSecond;
};

double ratio(const std::map<std::string, double>& items, const char* ours, const char* icu) {
  const auto a = items.find(ours);
  const auto b = items.find(icu);
  if (a == items.end() || b == items.end() || b->second <= 0) return 0;
  return a->second / b->second;
}

}  // namespace

#include "calendar/calendar_date.h"
void drawPagesForCounting(CalendarMode mode, int count);

int main(int argc, char** argv) {
  // velmora-bench --pages jalali|miladi|hijri N: N pages and nothing else,
  // for bench/count-page-instructions.sh.
  if (argc == 4 && std::strcmp(argv[1], "--pages") == 0) {
    const std::string mode = argv[2];
    drawPagesForCounting(mode == "miladi" ? ModeMiladi : mode == "hijri" ? ModeHijri : ModeJalali,
                         std::atoi(argv[3]));
    return 0;
  }
  std::vector<char*> args(argv, argv + argc);
  bool summary = false;
  args.erase(std::remove_if(args.begin() + 1, args.end(),
                            [&](char* a) { return std::strcmp(a, "--summary") == 0 && (summary = true); }),
             args.end());
  static char repetitions[] = "--benchmark_repetitions=5";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  if (summary) {
    args.push_back(repetitions);
    args.push_back(aggregatesOnly);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (!summary) return 0;

  double pageSeconds = 0;
  for (const auto& [name, seconds] : reporter.perIteration) {
    if (name.rfind("BM_MonthPage", 0) == 0) pageSeconds = std::max(pageSeconds, seconds);
  }
  const double jalali = ratio(reporter.itemsPerSecond, "BM_GregorianJalaliRoundTrip",
                              "BM_IcuGregorianPersianRoundTrip");
  const double hijri = ratio(reporter.itemsPerSecond, "BM_GregorianHijriRoundTrip",
                             "BM_IcuGregorianIslamicCivilRoundTrip");
  std::printf("page-microseconds: %.2f\n", pageSeconds * 1e6);
  std::printf("conversions-vs-icu: %.1f\n", std::min(jalali, hijri));
  return 0;
}
