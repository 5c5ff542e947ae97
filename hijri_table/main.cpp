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
#include "cli/output/option_table.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "files/file_system.h"
#include "hijri_table/backtest.h"
#include "hijri_table/calendar_table.h"
#include "hijri_table/model_selection.h"
#include "hijri_table/observed_record.h"
#include "reader/text_decoding.h"
#include "text/utf8.h"
#include "velmora_version.h"

namespace {

using namespace hijri_table;

// A bad record, an unreadable file and a failed write all end with this one status, while mistakes
// on the command line return ExitUsage.
constexpr int ExitData = ExitFailed;
constexpr const char* Program = "velmora-hijri-table";
// The record holds some hundred bytes a year; this leaves room for any
// record of centuries and keeps a wrong file (or a device) from exhausting
// the memory.
constexpr size_t MaxRecordBytes = size_t{16} << 20;

// The adjacent literals join into one string, so VELMORA_EXIT_STATUS_HELP has to be a string
// literal too. The figures in the text are typed by hand: the 16 MB must follow MaxRecordBytes,
// and the -0.232 and 2.0 must follow DefaultPrediction and defaultThreshold.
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
    "\n" VELMORA_EXIT_STATUS_HELP;

// printf into a string, for the summary lines.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  // The first call only measures. The arguments go through C varargs twice, so callers pass plain
  // numbers and c_str() pointers, not std::string objects. An encoding error (negative) and an
  // empty result both give an empty string.
  const int n = std::snprintf(nullptr, 0, pattern, args...);
  if (n <= 0) return {};
  // snprintf also writes a closing null, so the buffer is one longer than the text and the extra
  // character is dropped afterwards: "year 5" measures 6, is printed into 7 and returned as 6.
  std::string line(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(line.data(), line.size(), pattern, args...);
  line.pop_back();
  return line;
}

// Both error helpers return the exit status, so a caller can report and leave in one return
// statement.
int usageError(const std::string& what) { return reportFailure(Program, ExitUsage, what + "\n(try --help)"); }

int dataError(const std::string& what) { return reportFailure(Program, ExitData, what); }

// The whole record file; false with the reason when it cannot be read (a
// directory, a missing file, a read error) or is larger than MaxRecordBytes.
bool readRecordFile(const std::string& path, std::string& text, std::string& reason) {
  // The size limit is handed to the reader itself, so an oversized file comes back as the fault
  // TooLarge and gets its own wording below; other faults pass on the reader's reason.
  PlatformFileSystem files(static_cast<int64_t>(MaxRecordBytes));
  const FileStep step = files.read(fromUtf8(path), text);
  if (step.fault == FileFault::TooLarge) {
    // Shifting right by 20 turns the bytes back into megabytes, 16 here, so the message follows
    // the constant.
    reason =
        "larger than " + std::to_string(MaxRecordBytes >> 20) + " MB, which no record of month starts is";
  } else if (!step.ok()) {
    reason = toUtf8(step.reason);
  }
  return step.ok();
}

// Writes a report to standard output; its failure is the run's.
int report(const std::string& text) {
  // The write call gives no result here; whether the text got out is known only from
  // finishStandardOutput, which therefore decides the status.
  writeStandardOutput(text);
  return finishStandardOutput(Program) ? ExitDone : ExitData;
}

// Accepts the text only when strtod uses all of it: "2.0" passes, "2.0x" stops at the x and fails.
// An empty string needs its own test, because there the end pointer also stands on the closing
// null. errno is cleared first since strtod sets it on a range error but does not reset it on
// success.
bool parseThreshold(const std::string& s, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(s.c_str(), &end);
  return !s.empty() && end != nullptr && *end == '\0' && errno == 0;
}

// The values index Options, so a new option needs its enumerator and its row at the same position.
// Criterion and Sites here hide the enum types of the same names, yet Criterion::Yallop still
// works, because a name before :: is looked up among types and namespaces only.
enum Option : size_t {
  Help,
  Version,
  Backtest,
  Tune,
  Select,
  Output,
  Misses,
  Criterion,
  Observer,
  Sites,
  Threshold
};
// The true marks an option that takes a value, and the text after it completes the message of
// needs(). The three mode options take TABLE as their value, which is why setMode also sets the
// table.
constexpr OptionSpec Options[] = {
    {"--help", "-h"},
    {"--version"},
    {"--backtest", {}, true, "the TABLE file"},
    {"--tune", {}, true, "the TABLE file"},
    {"--select", {}, true, "the TABLE file"},
    {"--output", {}, true, "a FILE"},
    {"--misses"},
    {"--criterion", {}, true, "yallop or odeh"},
    {"--observer", {}, true, "LAT,LON in degrees (north and east positive)"},
    {"--sites", {}, true, "iran or one"},
    {"--threshold", {}, true, "a number"},
};
static_assert(std::size(Options) == Threshold + 1, "a row per option, in the enum's order");

enum class Mode { Write, Backtest, Tune, Select };

// What the command line asks for.
struct Request {
  // Write doubles as "no mode option yet"; setMode relies on that to notice a second one.
  Mode mode = Mode::Write;
  std::string table, output;
  // These tell an option that was given from a default with the same value, which settle needs for
  // its checks of combinations.
  bool haveOutput = false, misses = false, haveThreshold = false, haveObserver = false, haveSites = false;
  PredictionSettings settings = DefaultPrediction;
  // Kept apart from settings.threshold until settle, because the default depends on the criterion
  // and --criterion may come after --threshold.
  double threshold = DefaultPrediction.threshold;
};

// Serves missing and malformed values alike, for example "--sites needs iran or one". The option
// must be a row of Options, so an operand must not come here.
std::string needs(const GivenOption& g) {
  return g.spelled + " needs " + std::string(Options[g.option].needs);
}

// An empty table means none was given so far. Both a bare operand and the value of a mode option
// arrive here, so "--backtest A B" is refused at B.
std::string setTable(Request& r, const std::string& table) {
  if (!r.table.empty()) return "more than one TABLE given";
  r.table = table;
  return {};
}

// A second mode option is an error even when it repeats the first. This is tested before the
// missing value, so "--tune T --select" reports the conflict rather than the absent TABLE.
std::string setMode(Request& r, const GivenOption& g) {
  if (r.mode != Mode::Write) return "--backtest, --tune and --select exclude each other";
  r.mode = g.option == Backtest ? Mode::Backtest : g.option == Tune ? Mode::Tune : Mode::Select;
  if (g.missingValue) return needs(g);
  return setTable(r, g.value);
}

std::string setCriterion(Request& r, const std::string& c) {
  if (c == "yallop") r.settings.criterion = Criterion::Yallop;
  else if (c == "odeh") r.settings.criterion = Criterion::Odeh;
  else return "unknown criterion \"" + c + "\" (yallop or odeh)";
  return {};
}

std::string setObserver(Request& r, const GivenOption& g) {
  double lat = 0, lon = 0;
  char rest = 0;
  // The trailing %c catches leftovers: "35.69,51.39" converts 2 items, "35.69,51.39x" converts 3
  // and "35.69" only 1, so exactly 2 is required. The latitude limit stays short of the polar
  // circles, beyond which some days have no sunset.
  if (std::sscanf(g.value.c_str(), "%lf,%lf%c", &lat, &lon, &rest) != 2 || lat < -66 || lat > 66 ||
      lon < -180 || lon > 180) {
    return needs(g);
  }
  // The place keeps Tehran's UTC offset whatever its longitude, as the option carries only the two
  // coordinates.
  r.settings.observer = {lat, lon, Tehran.utcOffsetHours};
  r.haveObserver = true;
  return {};
}

std::string setSites(Request& r, const std::string& w) {
  if (w == "iran") r.settings.sites = Sites::Iran;
  else if (w == "one") r.settings.sites = Sites::One;
  else return "unknown sites \"" + w + "\" (iran or one)";
  r.haveSites = true;
  return {};
}

// Takes one argument into the request; the usage error, or empty.
std::string take(Request& r, const GivenOption& g) {
  // Operands go first because they have no row in Options and must not reach needs().
  if (g.option == Operand) return setTable(r, g.value);
  if (g.option == Backtest || g.option == Tune || g.option == Select) return setMode(r, g);
  // From here on a missing value is handled once for all options, so the cases below can read
  // g.value directly.
  if (g.missingValue) return needs(g);
  switch (g.option) {
    case Output:
      // A value that is present but empty is no usable file name and is reported like a missing
      // one.
      if (g.value.empty()) return needs(g);
      r.output = g.value;
      r.haveOutput = true;
      return {};
    case Misses: r.misses = true; return {};
    case Criterion: return setCriterion(r, g.value);
    case Observer: return setObserver(r, g);
    case Sites: return setSites(r, g.value);
    case Threshold:
      if (!parseThreshold(g.value, r.threshold)) return needs(g);
      r.haveThreshold = true;
      return {};
  }
  return {};
}

// The checks of the options together, and the settings they make; the
// usage error, or empty.
std::string settle(Request& r) {
  // Runs after the last argument was taken, since these checks must not depend on the order of the
  // options.
  if (r.table.empty()) return "no TABLE given";
  if (r.haveOutput && r.mode != Mode::Write) return "--output only applies to writing the table";
  if (r.misses && r.mode != Mode::Backtest) return "--misses only applies to --backtest";
  // The sites start as Iran by default, so haveSites is what separates a typed "--sites iran",
  // which contradicts one observer, from the untouched default, which is quietly changed to One.
  if (r.haveObserver) {
    if (r.haveSites && r.settings.sites == Sites::Iran)
      return "--observer names one place; it excludes --sites iran";
    r.settings.sites = Sites::One;
  }
  // A given threshold wins over the criterion's default: "--criterion odeh" alone yields 2.0, and
  // adding "--threshold 5.65" yields 5.65.
  r.settings.threshold = r.haveThreshold ? r.threshold : defaultThreshold(r.settings.criterion);
  const bool haveModel = r.haveThreshold || r.settings.criterion != DefaultPrediction.criterion;
  if (r.mode == Mode::Select && (haveModel || r.haveSites || r.haveObserver)) {
    return "--select compares its own candidate models; it takes no model option";
  }
  // --sites and --observer remain allowed with --tune, because formatTuning takes both.
  if (r.mode == Mode::Tune && haveModel) {
    return "--tune sweeps both criteria; --criterion and --threshold do not apply";
  }
  return {};
}

// The summary of a table written to a file.
std::string writtenSummary(const std::string& output, const CalendarTable& t) {
  std::string out;
  out += format("wrote %s: years %d-%d, minJulianday %d, maxJulianday %d, endHijri %d\n", output.c_str(),
                t.minYear, t.maxYear, t.minJulianday, t.maxJulianday, t.endHijri);
  out +=
      format("year %d absorbs the difference to the record: %d days\n", t.absorbingYear, t.absorbingLength);
  out += format("%d month starts predicted after %d/%d; %zu predicted years adjusted\n", t.predictedMonths,
                t.lastObserved.year, t.lastObserved.month, t.adjustments.size());
  // Each adjustment names the predicted year, its length before the change and the month that took
  // the day; a negative change means that month lost it.
  for (const YearAdjustment& a : t.adjustments) {
    out += format("  year %d: predicted %d days, month %d made %s\n", a.year, a.predictedLength, a.month,
                  a.change < 0 ? "a day shorter" : "a day longer");
  }
  for (int32_t y : t.observedShortYears) out += format("observed year %d has 353 days\n", y);
  return out;
}

int writeTable(const Request& r, const std::vector<ObservedMonth>& months) {
  // The table and its text are complete before anything is written, so a record that cannot be
  // built into a table leaves an existing output file as it was.
  const TableBuild build = buildCalendarTable(months, r.settings);
  if (!build.ok()) return dataError(r.table + ": " + build.error);
  // Only the file name goes into the text, so the result does not vary with the directory the
  // record was read from.
  const std::string name = std::filesystem::path(r.table).filename().string();
  const std::string ini = formatCalendarIni(build.table, {name, regenerateCommand(name, r.settings)});
  // Without --output the table itself is the standard output, and the summary is left out so that
  // it cannot mix with the ini text.
  if (!r.haveOutput) return report(ini);
  std::string error;
  if (!writeOutputFile(r.output, ini, error)) return dataError(error);
  return report(writtenSummary(r.output, build.table));
}

int run(const Request& r) {
  // Checked before the record is read: a non-empty answer means the output conflicts with the
  // input, and the run ends with nothing written.
  if (r.haveOutput) {
    if (const std::string over = outputOverInput(r.output, {r.table}); !over.empty()) return dataError(over);
  }
  std::string text, reason;
  if (!readRecordFile(r.table, text, reason)) return dataError("cannot read " + r.table + ": " + reason);
  const RecordParse record = parseRecord(text);
  if (!record.ok()) return dataError(r.table + ": " + record.error);
  // All modes share the one parsed record. Tuning receives just the sites and the observer,
  // selection no settings at all, and Write leaves the switch for writeTable.
  switch (r.mode) {
    case Mode::Tune: return report(formatTuning(record.months, r.settings.sites, r.settings.observer));
    case Mode::Select: return report(formatSelection(selectModels(record.months)));
    case Mode::Backtest: return report(formatBacktest(runBacktest(record.months, r.settings), r.misses));
    case Mode::Write: break;
  }
  return writeTable(r, record.months);
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed =
      parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), Options, true);
  Request request;
  // Arguments act in the order given, so --help or --version wins only over what follows it: "A B
  // --help" ends with the usage error for the second TABLE.
  for (const GivenOption& g : parsed.given) {
    if (g.option == Help) return report(Usage);
    if (g.option == Version) return report("velmora-hijri-table " VELMORA_VERSION_TEXT "\n");
    if (const std::string error = take(request, g); !error.empty()) return usageError(error);
  }
  // Reported after the loop, so a fault in an argument already taken, or a --help before the
  // unknown option, comes first.
  if (parsed.stop == ParsedCommandLine::Stop::Unknown)
    return usageError("unknown option " + parsed.stoppedAt);
  if (const std::string error = settle(request); !error.empty()) return usageError(error);
  return run(request);
}
