// velmora-hijri-table: writes calendar/calendar.ini from the observed record
// of Hijri month starts in Iran, or backtests the month prediction.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/day_numbers.h"
#include "cli/output/exit_status.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "hijri_table/backtest.h"
#include "hijri_table/calendar_table.h"
#include "hijri_table/model_selection.h"
#include "hijri_table/observed_record.h"
#include "velmora_version.h"

namespace {

using namespace hijri_table;

constexpr int ExitData = ExitFailed;
constexpr const char* Program = "velmora-hijri-table";
// The record holds some hundred bytes a year; this leaves room for any
// record of centuries and keeps a wrong file (or a device) from exhausting
// the memory.
constexpr size_t MaxRecordBytes = size_t{16} << 20;

const char* const Usage =
    "Usage:\n"
    "  velmora-hijri-table TABLE [--output FILE] [MODEL OPTIONS]\n"
    "  velmora-hijri-table --backtest TABLE [--misses] [MODEL OPTIONS]\n"
    "  velmora-hijri-table --tune TABLE [--sites iran|one] [--observer LAT,LON]\n"
    "  velmora-hijri-table --select TABLE\n"
    "  velmora-hijri-table --help | --version\n"
    "MODEL OPTIONS: [--criterion yallop|odeh] [--threshold X] [--sites iran|one] [--observer LAT,LON]\n"
    "\n"
    "TABLE is the record of Hijri month starts in Iran, one month a line,\n"
    "\"HY/HM YYYY-MM-DD # sources\" (a leading * marks a start observed on another day\n"
    "than the calendar had said), e.g. data/iran-hijri-month-starts.txt.\n"
    "\n"
    "Without --backtest, --tune or --select, writes calendar.ini: years 1 to 1264 by the\n"
    "arithmetic cycle (the year before the record absorbing the difference), the record's\n"
    "months as observed, then months predicted from the crescent's visibility in Iran up to\n"
    "the end of 1500. The file goes to FILE, else to standard output: a regular file is\n"
    "replaced whole through a temporary file beside it (a symbolic link's file likewise),\n"
    "a FIFO or character device is written in place, a read-only file is refused.\n"
    "Regenerate the project's file from its root with:\n"
    "  build/velmora-hijri-table data/iran-hijri-month-starts.txt --output calendar/calendar.ini\n"
    "\n"
    "A month has 29 days when the crescent counts as seen on the evening of its day 29,\n"
    "else 30. By default it counts as seen when Yallop's q is at least -0.232 (seen with\n"
    "optical aid) at one or more of eight cities spread over Iran.\n"
    "\n"
    "  --backtest   predict every observed month start from the observed start of the\n"
    "               month before and compare, for 1265-1399 (tuning) and 1400 on (scored\n"
    "               while the model was chosen), with the arithmetic pattern alongside;\n"
    "               then the forward test: the table built from the record cut at the ends\n"
    "               of 1399, 1439 and 1444, predicted freely from there, against the record.\n"
    "               Ends \"held-out exact: P%\" (the span from 1400 on).\n"
    "  --misses     with --backtest, also list every month the prediction misses.\n"
    "  --tune       sweep the threshold of both criteria over the tuning span only.\n"
    "  --select     fit the candidate models on 1265-1384 and compare them on 1385-1399;\n"
    "               reads no month from 1400 on.\n"
    "  --criterion  yallop (default) or odeh.\n"
    "  --threshold  the criterion's threshold (default -0.232 for yallop, 2.0 for odeh).\n"
    "  --sites      iran (default): the best of eight cities in Iran; one: the observer only.\n"
    "  --observer   the one place of the sunset, moonset and crescent, LAT,LON in degrees\n"
    "               (implies --sites one; default Tehran, 35.69,51.39).\n"
    "\n"
    "A TABLE larger than 16 MB is refused.\n"
    "\n"
    VELMORA_EXIT_STATUS_HELP;

// printf into a string, for the summary lines.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  const int n = std::snprintf(nullptr, 0, pattern, args...);
  if (n <= 0) return {};
  std::string line(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(line.data(), line.size(), pattern, args...);
  line.pop_back();
  return line;
}

int usageError(const std::string& what) {
  return reportFailure(Program, ExitUsage, what + "\n(try --help)");
}

int dataError(const std::string& what) {
  return reportFailure(Program, ExitData, what);
}

// The whole record file; false with the reason when it cannot be read (a
// directory, a missing file, a read error) or is larger than MaxRecordBytes.
bool readRecordFile(const std::string& path, std::string& text, std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  size_t n;
  bool tooLarge = false;
  while (!tooLarge && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    tooLarge = text.size() + n > MaxRecordBytes;
    if (!tooLarge) text.append(buffer, n);
  }
  const bool failed = tooLarge || std::ferror(file) != 0;
  if (tooLarge) {
    reason = "larger than " + std::to_string(MaxRecordBytes >> 20) + " MB, which no record of month starts is";
  } else if (failed) {
    reason = std::strerror(errno);
  }
  std::fclose(file);
  return !failed;
}

// Writes a report to standard output; its failure is the run's.
int report(const std::string& text) {
  writeStandardOutput(text);
  return finishStandardOutput(Program) ? ExitDone : ExitData;
}

bool parseThreshold(const std::string& s, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(s.c_str(), &end);
  return !s.empty() && end != nullptr && *end == '\0' && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  enum class Mode { Write, Backtest, Tune, Select } mode = Mode::Write;
  std::string table, output;
  bool haveOutput = false, misses = false, haveThreshold = false, haveObserver = false,
       haveSites = false, haveModel = false;
  PredictionSettings settings = DefaultPrediction;
  double threshold = settings.threshold;

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      return report(Usage);
    } else if (a == "--version") {
      return report("velmora-hijri-table " VELMORA_VERSION_TEXT "\n");
    } else if (a == "--backtest" || a == "--tune" || a == "--select") {
      if (mode != Mode::Write) return usageError("--backtest, --tune and --select exclude each other");
      mode = a == "--backtest" ? Mode::Backtest : a == "--tune" ? Mode::Tune : Mode::Select;
      std::string t;
      if (!value(t)) return usageError(a + " needs the TABLE file");
      if (!table.empty()) return usageError("more than one TABLE given");
      table = t;
    } else if (a == "--output") {
      if (!value(output) || output.empty()) return usageError("--output needs a FILE");
      haveOutput = true;
    } else if (a == "--misses") {
      misses = true;
    } else if (a == "--criterion") {
      std::string c;
      if (!value(c)) return usageError("--criterion needs yallop or odeh");
      if (c == "yallop") settings.criterion = Criterion::Yallop;
      else if (c == "odeh") settings.criterion = Criterion::Odeh;
      else return usageError("unknown criterion \"" + c + "\" (yallop or odeh)");
    } else if (a == "--observer") {
      std::string o;
      double lat = 0, lon = 0;
      char rest = 0;
      if (!value(o) || std::sscanf(o.c_str(), "%lf,%lf%c", &lat, &lon, &rest) != 2 || lat < -66 ||
          lat > 66 || lon < -180 || lon > 180) {
        return usageError("--observer needs LAT,LON in degrees (north and east positive)");
      }
      settings.observer = {lat, lon, Tehran.utcOffsetHours};
      haveObserver = true;
    } else if (a == "--sites") {
      std::string w;
      if (!value(w)) return usageError("--sites needs iran or one");
      if (w == "iran") settings.sites = Sites::Iran;
      else if (w == "one") settings.sites = Sites::One;
      else return usageError("unknown sites \"" + w + "\" (iran or one)");
      haveSites = true;
    } else if (a == "--threshold") {
      std::string t;
      if (!value(t) || !parseThreshold(t, threshold)) return usageError("--threshold needs a number");
      haveThreshold = true;
    } else if (!a.empty() && a[0] == '-') {
      return usageError("unknown option " + a);
    } else {
      if (!table.empty()) return usageError("more than one TABLE given");
      table = a;
    }
  }
  if (table.empty()) return usageError("no TABLE given");
  if (haveOutput && mode != Mode::Write) return usageError("--output only applies to writing the table");
  if (misses && mode != Mode::Backtest) return usageError("--misses only applies to --backtest");
  if (haveObserver) {
    if (haveSites && settings.sites == Sites::Iran) {
      return usageError("--observer names one place; it excludes --sites iran");
    }
    settings.sites = Sites::One;
  }
  settings.threshold = haveThreshold ? threshold : defaultThreshold(settings.criterion);
  haveModel = haveThreshold || settings.criterion != DefaultPrediction.criterion;
  if (mode == Mode::Select && (haveModel || haveSites || haveObserver)) {
    return usageError("--select compares its own candidate models; it takes no model option");
  }
  if (mode == Mode::Tune && haveModel) {
    return usageError("--tune sweeps both criteria; --criterion and --threshold do not apply");
  }

  if (haveOutput) {
    if (const std::string over = outputOverInput(output, {table}); !over.empty()) return dataError(over);
  }
  std::string text, reason;
  if (!readRecordFile(table, text, reason)) return dataError("cannot read " + table + ": " + reason);
  const RecordParse record = parseRecord(text);
  if (!record.ok()) return dataError(table + ": " + record.error);

  if (mode == Mode::Tune) {
    return report(formatTuning(record.months, settings.sites, settings.observer));
  }
  if (mode == Mode::Select) {
    return report(formatSelection(selectModels(record.months)));
  }
  if (mode == Mode::Backtest) {
    return report(formatBacktest(runBacktest(record.months, settings), misses));
  }

  const TableBuild build = buildCalendarTable(record.months, settings);
  if (!build.ok()) return dataError(table + ": " + build.error);
  const std::string name = std::filesystem::path(table).filename().string();
  const std::string ini =
      formatCalendarIni(build.table, {name, regenerateCommand(name, settings)});
  if (!haveOutput) return report(ini);
  std::string error;
  if (!writeOutputFile(output, ini, error)) return dataError(error);

  const CalendarTable& t = build.table;
  std::string out;
  out += format("wrote %s: years %d-%d, minJulianday %d, maxJulianday %d, endHijri %d\n",
                output.c_str(), t.minYear, t.maxYear, t.minJulianday, t.maxJulianday, t.endHijri);
  out += format("year %d absorbs the difference to the record: %d days\n", t.absorbingYear,
                t.absorbingLength);
  out += format("%d month starts predicted after %d/%d; %zu predicted years adjusted\n",
                t.predictedMonths, t.lastObserved.year, t.lastObserved.month, t.adjustments.size());
  for (const YearAdjustment& a : t.adjustments) {
    out += format("  year %d: predicted %d days, month %d made %s\n", a.year, a.predictedLength,
                  a.month, a.change < 0 ? "a day shorter" : "a day longer");
  }
  for (int32_t y : t.observedShortYears) out += format("observed year %d has 353 days\n", y);
  return report(out);
}
