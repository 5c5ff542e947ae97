// velmora-bench: Google Benchmark's runner; with --summary it ends with the
// figures the project tracks, each with its goal:
//   page-microseconds: the slowest of the three modes' median page times
//   conversions-vs-icu: the smallest ratio of our round trips to ICU's
//   *-hijri-vs-floor, *-jalali-vs-floor and back: time of a conversion over
//     that of its floor, flat tables with one lookup a conversion that give
//     the same answers on every day of their span, the median of rounds
//     that time the two in turn (BM_*VsFloor)
//   reader-mb-per-second, reader-100mb-vs-100kb (time per byte, the median
//     of rounds that parse the two in turn), reader-peak-memory
//   convert-batch-lines-per-second, convert-batch-allocations-per-line
//   occasions-value-bytes-per-file-byte, occasions-peak-memory-per-file-byte:
//     the data value of a million-occasion events.ini (BM_OccasionValueMemory)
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
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      perIteration[name] = seconds;
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end()) itemsPerSecond[name] = items->second.value;
      for (const auto& [counter, value] : run.counters) counters[name + ":" + counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> perIteration;
  std::map<std::string, double> itemsPerSecond;
  std::map<std::string, double> counters;
};

double valueOf(const std::map<std::string, double>& values, const std::string& name) {
  const auto found = values.find(name);
  return found == values.end() ? 0 : found->second;
}

// One summary line: the figure, its goal and whether it is met.
void printFigure(const char* name, double value, const char* format, bool atMost, double goal) {
  const bool met = atMost ? value <= goal : value >= goal;
  std::printf("%s: ", name);
  std::printf(format, value);
  std::printf("   (goal %s ", atMost ? "<=" : ">=");
  std::printf(format, goal);
  std::printf(", %s)\n", met ? "met" : "NOT met");
}

double ratio(const std::map<std::string, double>& items, const char* ours, const char* icu) {
  const auto a = items.find(ours);
  const auto b = items.find(icu);
  if (a == items.end() || b == items.end() || b->second <= 0) return 0;
  return a->second / b->second;
}

}  // namespace

#include "calendar/calendar_date.h"
void drawPagesForCounting(CalendarMode mode, int count);
void loadDataForCounting(int count);
void listComingDaysForCounting(int count);
bool writeGrownEvents(const char* path);

int main(int argc, char** argv) {
  // velmora-bench --pages jalali|miladi|hijri N: N pages and nothing else,
  // for bench/count-page-instructions.sh.
  if (argc == 4 && std::strcmp(argv[1], "--pages") == 0) {
    const std::string mode = argv[2];
    drawPagesForCounting(mode == "miladi"  ? ModeMiladi
                         : mode == "hijri" ? ModeHijri
                                           : ModeJalali,
                         std::atoi(argv[3]));
    return 0;
  }
  // velmora-bench --loads N: N builds of the data value and nothing else,
  // for bench/count-load-instructions.sh.
  if (argc == 3 && std::strcmp(argv[1], "--loads") == 0) {
    loadDataForCounting(std::atoi(argv[2]));
    return 0;
  }
  // velmora-bench --coming-days N: N coming-days lists and nothing else, for
  // bench/count-coming-days-instructions.sh.
  if (argc == 3 && std::strcmp(argv[1], "--coming-days") == 0) {
    listComingDaysForCounting(std::atoi(argv[2]));
    return 0;
  }
  // velmora-bench --grown-events FILE: writes the million-occasion events.ini
  // of the memory benchmark, for bench/measure-tool-memory.sh.
  if (argc == 3 && std::strcmp(argv[1], "--grown-events") == 0) return writeGrownEvents(argv[2]) ? 0 : 1;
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

  const auto& t = reporter.perIteration;
  double pageSeconds = 0;
  for (const auto& [name, seconds] : t) {
    if (name.rfind("BM_MonthPage", 0) == 0) pageSeconds = std::max(pageSeconds, seconds);
  }
  const double jalali =
      ratio(reporter.itemsPerSecond, "BM_GregorianJalaliRoundTrip", "BM_IcuGregorianPersianRoundTrip");
  const double hijri =
      ratio(reporter.itemsPerSecond, "BM_GregorianHijriRoundTrip", "BM_IcuGregorianIslamicCivilRoundTrip");
  printFigure("page-microseconds", pageSeconds * 1e6, "%.2f", true, 5);
  std::printf("conversions-vs-icu: %.1f\n", std::min(jalali, hijri));
  const auto& c = reporter.counters;
  const auto versusFloor = [&](const char* name, const std::string& paired, double goal) {
    printFigure(name, valueOf(c, paired + ":vs_floor"), "%.2f", true, goal);
  };
  versusFloor("gregorian-to-hijri-vs-floor", "BM_GregorianToHijriVsFloor/1", 1.5);
  versusFloor("hijri-to-gregorian-vs-floor", "BM_HijriToGregorianVsFloor/1", 1.5);
  versusFloor("gregorian-to-hijri-vs-floor-no-calendar-ini", "BM_GregorianToHijriVsFloor/0", 1.5);
  versusFloor("hijri-to-gregorian-vs-floor-no-calendar-ini", "BM_HijriToGregorianVsFloor/0", 1.5);
  versusFloor("gregorian-to-jalali-vs-floor", "BM_GregorianToJalaliVsFloor", 1.5);
  versusFloor("jalali-to-gregorian-vs-floor", "BM_JalaliToGregorianVsFloor", 1.5);
  const std::string ten = "BM_ParseManySections/10485760";
  printFigure("reader-mb-per-second-10mb", valueOf(c, ten + ":bytes_per_second") / 1e6, "%.1f", false, 60);
  printFigure("reader-100mb-vs-100kb-time-per-byte", valueOf(c, "BM_ParseLargeVersusSmall:large_vs_small"),
              "%.2f", true, 1.5);
  double peak = 0;
  for (const auto& [name, value] : c) {
    if (name.rfind("BM_Parse", 0) == 0 && name.find(":peak_bytes_per_file_byte") != std::string::npos)
      peak = std::max(peak, value);
  }
  printFigure("reader-peak-memory-per-file-byte", peak, "%.2f", true, 3);
  const std::string grown = "BM_OccasionValueMemory";
  printFigure("occasions-value-bytes-per-file-byte", valueOf(c, grown + ":value_bytes_per_file_byte"), "%.2f",
              true, 1.5);
  printFigure("occasions-peak-memory-per-file-byte", valueOf(c, grown + ":peak_bytes_per_file_byte"), "%.2f",
              true, 2);
  if (valueOf(c, "BM_ConvertBatch:items_per_second") > 0) {
    printFigure("convert-batch-lines-per-second", valueOf(c, "BM_ConvertBatch:items_per_second"), "%.3g",
                false, 10e6);
    printFigure("convert-batch-allocations-per-line", valueOf(c, "BM_ConvertBatch:allocations_per_line"),
                "%.3f", true, 0);
  }
  return 0;
}
