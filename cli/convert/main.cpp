// velmora-convert: a day in the Persian solar, Gregorian and Hijri calendars.
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "reader/data_file_reader.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "reader/hijri_months_file.h"
#include "cli/output/command_line.h"
#include "cli/output/console_output.h"
#include "cli/output/data_folder.h"
#include "cli/convert/date_lines.h"
#include "cli/output/exit_status.h"
#include "cli/output/option_table.h"
#include "files/file_system.h"
#include "cli/output/standard_output.h"
#include "cli/user_folder/user_folder.h"
#include "velmora_version.h"
#include "text/utf8.h"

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
    "                 to the month's length) gives 'error: REASON' and exit status 1;\n"
    "                 a byte-order mark before the first line is skipped; a line\n"
    "                 longer than 4096 bytes stops the run with exit status 1\n"
    "  --data-dir DIR read calendar.ini from DIR instead of the program's folder;\n"
    "                 DIR must exist and hold a readable calendar.ini\n"
    "  --user-dir DIR also what the program reads from the user's folder DIR\n"
    "                 (%APPDATA%\\Velmora): installed calendar data when newer,\n"
    "                 the Hijri month corrections\n"
    "  --help, --version\n"
    "Persian years run from -61 to 3177, where the solar formulas are exact; a\n"
    "Gregorian or Hijri date whose Persian day falls outside them is refused.\n" VELMORA_HIJRI_TABLE_HELP
        VELMORA_EXIT_STATUS_HELP;

constexpr const char* Program = "velmora-convert";
// Far beyond any line of the batch format, small enough that no input can
// exhaust the memory one line at a time.
constexpr size_t MaxBatchLineBytes = 4096;
// U+FEFF in UTF-8, three bytes. The prefix test in BatchRun::line() takes its length from here.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

int fail(int status, const std::string& message) { return reportFailure(Program, status, message); }

// The local calendar date, not the UTC one, so the day changes at the user's midnight. The fields
// of std::tm count years from 1900 and months from 0: 108, 2, 20 is 2008-03-20.
JulianDay today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  // This variant takes the result first and the time second, the reverse of localtime_r.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return gregorianToJd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void printDay(const HijriMonths& hijri, JulianDay jd) {
  // The three lines come without a closing line feed, so it is added here. The result of the write
  // is not looked at: finish() reports a failed write.
  writeStandardOutput(toUtf8(threeCalendarLines(hijri, threeCalendarDay(hijri, jd))) + "\n");
}

// Standard output's last flush and close; a failure there fails the run.
int finish(int status) { return finishStandardOutput(Program) ? status : ExitFailed; }

// Lines are cut from large blocks of standard input (a line may span two
// blocks) and the answers gathered in one buffer, so that a line costs no
// allocation and no stream call.
class BatchRun {
 public:
  explicit BatchRun(const HijriMonths& hijri) : hijri_(hijri) {
    // The buffer is written once it exceeds OutputBlock, so it can pass that size by one answer. A
    // converted line has at most 119 characters and a line feed, which fits in the spare 256
    // bytes.
    out_.reserve(OutputBlock + 256);
    pending_.reserve(256);
  }
  void line(std::string_view text) {
    // The increment stands first in the condition so that it runs for every line, not just where
    // the mark is looked for. Left in place, the mark would be taken for the calendar letter and
    // the first line refused.
    if (++lineNumber_ == 1 && text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
      text.remove_prefix(ByteOrderMark.size());
    }
    // A refused line does not end the run: it gets an answer of its own, so that output line N
    // belongs to input line N. It shows again only in the exit status, through anyFailed_.
    const BatchResult r = convertBatchLine(hijri_, text);
    if (r.ok) {
      appendBatchOutputLine(r.day, out_);
    } else {
      out_ += "error: ";
      out_ += r.error;
      anyFailed_ = true;
    }
    out_.push_back('\n');
    // After a failed write nothing more is sent. The lines left in the current block are still
    // converted, then going() stops the reading.
    if (out_.size() > OutputBlock && writing_) {
      writing_ = writeStandardOutput(out_);  // a failure is reported by finish()
      out_.clear();
    }
  }
  // Every line of block that ends in it; the rest waits for the next block.
  void block(std::string_view block) {
    for (;;) {
      const size_t end = block.find('\n');
      // Tested before anything is copied, so pending_ never holds more than MaxBatchLineBytes. The
      // line feed is not counted: with 4000 bytes pending, a line feed at offset 96 makes a line
      // of 4096 and passes, one at 97 stops the run. Lines completed earlier in the block have
      // been answered by then.
      if (pending_.size() + (end == std::string_view::npos ? block.size() : end) > MaxBatchLineBytes) {
        tooLong_ = true;
        return;
      }
      if (end == std::string_view::npos) break;
      // A line that lies wholly in the block is converted in place, without a copy. Only one begun
      // in an earlier block is joined in pending_, which may be cleared only after line() returns,
      // since the view points into it.
      if (pending_.empty()) {
        line(block.substr(0, end));
      } else {
        pending_.append(block.substr(0, end));
        line(pending_);
        pending_.clear();
      }
      block.remove_prefix(end + 1);
    }
    // The tail must be copied because the next read overwrites the input buffer. A block "G 2008 3
    // 20\nJ 13" answers the first line and keeps "J 13".
    pending_.append(block);
  }
  // As std::getline reads: a last line without a line feed still counts
  // unless it is empty.
  bool going() const { return writing_ && !tooLong_; }
  // Ends the run in a fixed order: the last line, the gathered answers, then the message. The
  // answers given before a read failure or an overlong line therefore still reach the output.
  int finishRun(bool readFailed) {
    // After a read failure the pending text may be half a line, and its numbers could still form a
    // valid but different date, so it is not converted.
    if (!pending_.empty() && !tooLong_ && !readFailed) line(pending_);
    if (writing_) writeStandardOutput(out_);
    if (readFailed) {
      finish(ExitFailed);
      return fail(ExitFailed, "cannot read standard input: " + lastErrorText());
    }
    if (tooLong_) {
      finish(ExitFailed);
      return fail(ExitFailed, "line " + std::to_string(lineNumber_ + 1) + " is longer than " +
                                  std::to_string(MaxBatchLineBytes) + " bytes; the run stops there");
    }
    return finish(anyFailed_ ? ExitFailed : ExitDone);
  }

 private:
  static constexpr size_t OutputBlock = size_t{1} << 16;
  // Held by reference, so the months must outlive the run.
  const HijriMonths& hijri_;
  std::string out_;
  std::string pending_;
  bool anyFailed_ = false;
  bool writing_ = true;
  bool tooLong_ = false;
  size_t lineNumber_ = 0;
};

int runBatch(const HijriMonths& hijri) {
  // On the heap: a static buffer would be stored in the program's file as
  // zeros (a third of it).
  constexpr size_t InputBlockBytes = size_t{1} << 16;
  const std::unique_ptr<char[]> input(new char[InputBlockBytes]);
  BatchRun run(hijri);
  long got = 0;
  // going() is asked first, so no further input is awaited once the run has to stop. In that case
  // got keeps its last positive count, and finishRun() is not told of a read failure; only a
  // negative count means one.
  while (run.going() && (got = readStandardInput(input.get(), InputBlockBytes)) > 0) {
    run.block({input.get(), static_cast<size_t>(got)});
  }
  return run.finishRun(got < 0);
}

// The values are the row numbers of Options. UserDir has to stay last, because the assertion below
// derives the row count from it; the order itself is not checked there.
enum Option : size_t { Help, VersionOption, Batch, Gregorian, Jalali, Hijri, DataDir, UserDir };
constexpr OptionSpec Options[] = {
    {"--help", "-h"},
    {"--version"},
    {"--batch"},
    {"-g", {}, true},
    {"-j", {}, true},
    {"-q", {}, true},
    {"--data-dir", {}, true},
    {"--user-dir", {}, true},
};
static_assert(std::size(Options) == UserDir + 1, "a row per option, in the enum's order");

// The options as given. The date stays text until the months are loaded, because checking a Hijri
// day needs the month lengths.
struct Request {
  std::string dataDir;
  std::string userDir;
  char calendar = 0;  // 'g', 'j', 'q' or 0 for today
  std::string date;
  bool batch = false;
};

std::string incomplete(std::string_view option) {
  return "unknown or incomplete option '" + std::string(option) + "' (see --help)";
}

// Takes one option into the request; the usage error, or empty.
std::string take(Request& r, const GivenOption& g) {
  if (g.missingValue) return incomplete(g.spelled);
  switch (g.option) {
    case Batch: r.batch = true; return {};
    case Gregorian:
    case Jalali:
    case Hijri:
      // A second date is refused even in the same calendar, while a repeated folder option
      // replaces the earlier value.
      if (r.calendar != 0) return "give one date only";
      // The letter after the dash, so "-j" gives 'j', the code parseCalendarDate() takes. This
      // relies on the three date options having no longer spelling.
      r.calendar = g.spelled[1];
      r.date = g.value;
      return {};
    case DataDir: r.dataDir = g.value; return {};
    case UserDir: r.userDir = g.value; return {};
  }
  return {};
}

// The Hijri months to convert with: calendar.ini of the data folder, then
// what the user's folder adds; the failure's message, or empty.
std::string loadMonths(const Request& r, HijriMonths& hijri) {
  std::u16string folder = programDirectory();
  if (!r.dataDir.empty()) {
    if (const std::string problem = dataFolderProblem(r.dataDir); !problem.empty()) return problem;
    std::string dir = r.dataDir;
    // The folder goes to the reader with a closing separator; one already there, of either kind,
    // is kept.
    if (dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
    folder = fromUtf8(dir);
  }
  ProfileFileReader files(std::move(folder));
  hijri = loadHijriMonths(files);
  const std::string where = r.dataDir.empty() ? std::string(" beside the program") : " in " + r.dataDir;
  if (files.unreadable(DataFile::Calendar)) return "cannot read calendar.ini" + where;
  if (const std::string problem = hijriTableProblem(hijri.limits); !problem.empty()) return problem + where;
  if (!r.userDir.empty()) {
    UserFolderUse use = readUserFolder(r.userDir);
    if (!use.problem.empty()) return use.problem;
    // Replaces the months loaded above as a whole, built from the same reader and the user's
    // folder. The empty last argument leaves out a personal file.
    hijri = loadUserFolderData(use, files, {}).hijri;
    // A warning goes out as a message but does not stop the conversion.
    if (!use.warning.empty()) reportFailure(Program, ExitDone, use.warning);
  }
  return {};
}

int run(const Request& r) {
  HijriMonths hijri;
  if (const std::string problem = loadMonths(r, hijri); !problem.empty()) return fail(ExitFailed, problem);
  if (r.batch) return runBatch(hijri);
  // Stands when no date was given; otherwise parseCalendarDate() overwrites it.
  JulianDay jd = today();
  if (r.calendar != 0) {
    std::string reason;
    if (!parseCalendarDate(hijri, r.date, r.calendar, jd, reason))
      return fail(ExitUsage, "invalid date '" + r.date + "': " + reason);
  }
  // Outside the table a Hijri input fails, since the date asked about is itself one that cannot be
  // given. Today, a Gregorian or a Persian date still has two calendars to show, so it prints
  // those with a note and the exit status stays that of success.
  if (const std::string outside = hijriTableProblem(hijri, jd); !outside.empty()) {
    const std::string day = r.calendar != 0 ? r.date : std::string("today");
    if (r.calendar == 'q') return fail(ExitFailed, day + ": " + outside);
    reportFailure(Program, ExitDone, day + ": " + outside + ", so none is shown");
  }
  printDay(hijri, jd);
  return finish(ExitDone);
}

}  // namespace

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  const ParsedCommandLine parsed = parseCommandLine(utf8Arguments(argc, argv), Options);
  Request request;
  // Options act in the order given: --help answers at once, whatever follows it, but an error in
  // an option before it is reported first.
  for (const GivenOption& g : parsed.given) {
    if (g.option == Help || g.option == VersionOption) {
      writeStandardOutput(g.option == Help ? std::string(Usage) : std::string(Version) + "\n");
      return finish(ExitDone);
    }
    if (const std::string error = take(request, g); !error.empty()) return fail(ExitUsage, error);
  }
  if (!parsed.ok()) return fail(ExitUsage, incomplete(parsed.stoppedAt));
  // Checked after the loop so that --batch and a date clash in either order.
  if (request.batch && request.calendar != 0) return fail(ExitUsage, "--batch takes no date");
  return run(request);
}
