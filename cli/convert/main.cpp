// velmora-convert: a day in the Persian solar, Gregorian and Hijri calendars.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>

#include "calendar/data_files.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/profile_file.h"
#include "cli/output/command_line.h"
#include "cli/output/console_output.h"
#include "cli/output/data_folder.h"
#include "cli/convert/date_lines.h"
#include "cli/output/standard_output.h"
#include "cli/user_folder/user_folder.h"
#include "velmora_version.h"

namespace {

constexpr const char* Version = "velmora-convert " VELMORA_VERSION_TEXT;

constexpr const char* Usage =
    "usage: velmora-convert [--data-dir DIR] [--user-dir DIR]\n"
    "                       [-g Y-M-D | -j Y-M-D | -q Y-M-D | --batch]\n"
    "\n"
    "Shows a day in the Persian solar, Gregorian and Hijri calendars.\n"
    "  (no date)      today, one line per calendar\n"
    "  -g Y-M-D       a Gregorian date, e.g. -g 2008-03-20\n"
    "  -j Y-M-D       a Persian solar date, e.g. -j 1387-01-01\n"
    "  -q Y-M-D       a Hijri date, e.g. -q 1429-03-12\n"
    "  --batch        read lines 'G|J|H YEAR MONTH DAY' from standard input and write\n"
    "                 'GY GM GD JY JM JD HY HM HD W' per line (W: 0 = Monday);\n"
    "                 a line that names no day of its calendar (month 1 to 12, day 1\n"
    "                 to the month's length) gives 'error: REASON' and exit status 1\n"
    "  --data-dir DIR read calendar.ini from DIR instead of the program's folder;\n"
    "                 DIR must exist and hold a readable calendar.ini\n"
    "  --user-dir DIR also what the program reads from the user's folder DIR\n"
    "                 (%APPDATA%\\Velmora): installed calendar data when newer,\n"
    "                 the Hijri month corrections\n"
    "  --help, --version\n"
    "Persian years run from -61 to 3177, where the solar formulas are exact.\n"
    "Exit status: 0 ok, 1 bad input or output not written, 2 a data file or\n"
    "folder cannot be read.\n";

int fail(int status, const std::string& message) {
  std::cerr << "velmora-convert: " << message << "\n";
  return status;
}

JulianDay today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return gregorianToJd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void printDay(JulianDay jd) {
  writeStandardOutput(toUtf8(threeCalendarLines(threeCalendarDay(jd))) + "\n");
}

// Standard output's last flush and close; a failure there fails the run.
int finish(int status) { return finishStandardOutput("velmora-convert") ? status : 1; }

// Lines are cut from large blocks of standard input (a line may span two
// blocks) and the answers gathered in one buffer, so that a line costs no
// allocation and no stream call.
class BatchRun {
 public:
  BatchRun() {
    out_.reserve(OutputBlock + 256);
    pending_.reserve(256);
  }
  void line(std::string_view text) {
    const BatchResult r = convertBatchLine(text);
    if (r.ok) {
      appendBatchOutputLine(r.day, out_);
    } else {
      out_ += "error: ";
      out_ += r.error;
      anyFailed_ = true;
    }
    out_.push_back('\n');
    if (out_.size() > OutputBlock && writing_) {
      writing_ = writeStandardOutput(out_);  // a failure is reported by finish()
      out_.clear();
    }
  }
  // Every line of block that ends in it; the rest waits for the next block.
  void block(std::string_view block) {
    for (;;) {
      const size_t end = block.find('\n');
      if (end == std::string_view::npos) break;
      if (pending_.empty()) {
        line(block.substr(0, end));
      } else {
        pending_.append(block.substr(0, end));
        line(pending_);
        pending_.clear();
      }
      block.remove_prefix(end + 1);
    }
    pending_.append(block);
  }
  // As std::getline reads: a last line without a line feed still counts
  // unless it is empty.
  bool writing() const { return writing_; }
  int finishRun() {
    if (!pending_.empty()) line(pending_);
    if (writing_) writeStandardOutput(out_);
    return finish(anyFailed_ ? 1 : 0);
  }

 private:
  static constexpr size_t OutputBlock = size_t{1} << 16;
  std::string out_;
  std::string pending_;
  bool anyFailed_ = false;
  bool writing_ = true;
};

int runBatch() {
  static char input[1 << 16];
  BatchRun run;
  size_t got = 0;
  while (run.writing() && (got = std::fread(input, 1, sizeof input, stdin)) > 0) run.block({input, got});
  return run.finishRun();
}

struct Options {
  std::string dataDir;
  std::string userDir;
  char calendar = 0;  // 'g', 'j', 'q' or 0 for today
  std::string date;
  bool batch = false;
};

}  // namespace

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  const std::vector<std::string> args = utf8Arguments(argc, argv);
  const size_t count = args.size();
  Options options;
  for (size_t i = 0; i < count; ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      writeStandardOutput(Usage);
      return finish(0);
    }
    if (arg == "--version") {
      writeStandardOutput(std::string(Version) + "\n");
      return finish(0);
    }
    if (arg == "--batch") {
      options.batch = true;
    } else if ((arg == "-g" || arg == "-j" || arg == "-q") && i + 1 < count) {
      if (options.calendar != 0) return fail(1, "give one date only");
      options.calendar = arg[1];
      options.date = args[++i];
    } else if (arg == "--data-dir" && i + 1 < count) {
      options.dataDir = args[++i];
    } else if (arg == "--user-dir" && i + 1 < count) {
      options.userDir = args[++i];
    } else {
      return fail(1, "unknown or incomplete option '" + std::string(arg) + "' (see --help)");
    }
  }
  if (options.batch && options.calendar != 0) return fail(1, "--batch takes no date");

  ProfileFileReader* reader = nullptr;
  if (!options.dataDir.empty()) {
    const std::string problem = dataFolderProblem(options.dataDir);
    if (!problem.empty()) return fail(2, problem);
    std::string dir = options.dataDir;
    if (dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
    static ProfileFileReader dataDirReader(fromUtf8(dir));
    reader = &dataDirReader;
    setDataFileReader(reader);
  }
  DataFileReader& files = dataFiles();
  loadHijriLimits();
  if (auto* own = dynamic_cast<ProfileFileReader*>(&files); own && own->unreadable(DataFile::Calendar)) {
    return fail(2, "cannot read calendar.ini" +
                       (options.dataDir.empty() ? std::string(" beside the program")
                                                : " in " + options.dataDir));
  }

  if (!options.userDir.empty()) {
    const UserFolderUse use = useUserFolder(options.userDir, reader);
    if (!use.problem.empty()) return fail(2, use.problem);
    if (!use.warning.empty()) std::cerr << "velmora-convert: " << use.warning << "\n";
  }

  if (options.batch) return runBatch();
  JulianDay jd = today();
  if (options.calendar != 0) {
    std::string reason;
    if (!parseCalendarDate(options.date, options.calendar, jd, reason))
      return fail(1, "invalid date '" + options.date + "': " + reason);
  }
  printDay(jd);
  return finish(0);
}
