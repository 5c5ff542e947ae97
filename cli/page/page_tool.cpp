/*
 * Turns a command line into one drawn month page, as an SVG picture or a list of drawing
 * operations. The arguments are parsed into Options first, and nothing is read from disk until
 * they are valid. runPageTool then settles the data folder, refuses an output that would overwrite
 * an input, loads the calendar data, replaces it with the user folder's view when one is given,
 * and checks the Hijri table. Only then is the page drawn, so a failure before that point leaves
 * the output file untouched.
 */
#include "cli/page/page_tool.h"

#include <ctime>
#include <optional>

#include "reader/data_file_reader.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "events/full_month_page.h"
#include "occasions/calendar_data_loader.h"
#include "page/month_page.h"
#include "page/recording_surface.h"
#include "page/shown_month.h"
#include "page/svg_surface.h"
#include "cli/output/data_folder.h"
#include "cli/output/exit_status.h"
#include "cli/output/option_table.h"
#include "cli/output/output_file.h"
#include "cli/page/weekday_pictures.h"
#include "cli/user_folder/user_folder.h"
#include "text/utf8.h"
#include "text/decimal_number.h"

namespace {

// The numbers in this text are typed by hand: 393x509 repeats the defaults in Options, and -4379
// to 3621 repeats FirstYear and LastYear. Change them together, along with the messages in take.
constexpr const char* Usage =
    "usage: velmora-page --mode jalali|miladi|hijri --date YYYY-MM-DD [--today YYYY-MM-DD]\n"
    "                    [--data-dir DIR] [--user-dir DIR] [--size WxH] --format svg|ops\n"
    "                    [--output FILE]\n"
    "\n"
    "Draws the month page that shows --date in the given calendar mode, with\n"
    "today's box on --today (default: the local date).\n"
    "  --data-dir DIR  read calendar.ini and events.ini from DIR (default: beside\n"
    "                  this program); DIR must exist and hold calendar.ini\n"
    "  --user-dir DIR  also what the program reads from the user's folder DIR\n"
    "                  (%APPDATA%\\Velmora): the personal occasions, installed\n"
    "                  calendar data when newer, the Hijri month corrections\n"
    "  --size WxH      page width and height in pixels (default 393x509)\n"
    "  --format svg    a standalone SVG picture of the page\n"
    "  --format ops    the drawing operations, one per line, in the order drawn\n"
    "  --output FILE   write to FILE (default: standard output): a regular file is\n"
    "                  replaced whole through a temporary file beside it, a\n"
    "                  symbolic link's file likewise, a FIFO or character device\n"
    "                  is written in place; a read-only file, a directory or\n"
    "                  another special file is refused\n"
    "Years run from -4379 to 3621; in Hijri Mode the year is kept inside the\n"
    "range of calendar.ini, as the program does.\n"
    "No font is measured: every font answers the text metrics average character\n"
    "width 7, height 16, internal leading 3, external leading 0.\n" VELMORA_HIJRI_TABLE_HELP
        VELMORA_EXIT_STATUS_HELP;

// Both years are inclusive, and parseDate applies them to --date and --today alike. MaxPageSide
// bounds each side of the page separately.
constexpr int32_t FirstYear = -4379;
constexpr int32_t LastYear = 3621;
constexpr int32_t MaxPageSide = 10000;

// An unset optional means the option was not given, which parseOptions needs to tell which
// required ones are absent. format can be a plain string because take accepts only "svg" and
// "ops", leaving empty to mean not given.
struct Options {
  std::optional<CalendarMode> mode;
  std::optional<CalendarDate> date;
  std::optional<CalendarDate> today;
  std::optional<std::string> dataDir;
  std::optional<std::string> userDir;
  int32_t width = 393;
  int32_t height = 509;
  std::string format;
  std::optional<std::string> output;
  bool help = false;
};

// The whole text must be one number: digits followed by anything else leave ptr short of end and
// are refused, as is an empty text.
std::optional<int32_t> parseNumber(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = readDecimal(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// YYYY-MM-DD with an optional leading '-' for years before year 0.
std::optional<CalendarDate> parseDate(std::string_view text) {
  // The search starts at index 1 so that a leading minus sign is not taken for the separator: in
  // "-4379-01-01" monthDash is 5 and dayDash is 8, which gives the year -4379.
  const size_t monthDash = text.find('-', 1);
  if (monthDash == std::string_view::npos) return std::nullopt;
  const size_t dayDash = text.find('-', monthDash + 1);
  if (dayDash == std::string_view::npos) return std::nullopt;
  const auto year = parseNumber(text.substr(0, monthDash));
  const auto month = parseNumber(text.substr(monthDash + 1, dayDash - monthDash - 1));
  const auto day = parseNumber(text.substr(dayDash + 1));
  // The order matters: once day has parsed, there is at least one character after dayDash, so
  // text[dayDash + 1] is within the text. Signs are allowed on the year alone.
  if (!year || !month || !day || text[monthDash + 1] == '-' || text[dayDash + 1] == '-') {
    return std::nullopt;
  }
  // The month is checked before gregorianMonthDays is called, so that function is asked only about
  // months 1 to 12.
  if (*year < FirstYear || *year > LastYear || *month < 1 || *month > 12 || *day < 1 ||
      *day > gregorianMonthDays(*year, *month)) {
    return std::nullopt;
  }
  return CalendarDate{*year, *month, *day};
}

std::optional<CalendarMode> parseMode(std::string_view text) {
  if (text == "jalali") return ModeJalali;
  if (text == "miladi") return ModeMiladi;
  if (text == "hijri") return ModeHijri;
  return std::nullopt;
}

// Splits at the first 'x', so "800x600" gives 800 and 600. The options are changed only after both
// numbers pass, so a refused size leaves the width and height as they were.
bool parseSize(std::string_view text, Options& o) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = parseNumber(text.substr(0, x));
  const auto h = parseNumber(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > MaxPageSide || *h > MaxPageSide) return false;
  o.width = *w;
  o.height = *h;
  return true;
}

// The values double as row indexes into OptionRows, which is how take recognizes the option the
// parser found. A new option needs its entry at the same position in both.
enum Option : size_t { Help, Mode, Date, Today, DataDir, UserDir, Size, Format, Output };
constexpr OptionSpec OptionRows[] = {
    {"--help", "-h"},      {"--mode", {}, true},     {"--date", {}, true},
    {"--today", {}, true}, {"--data-dir", {}, true}, {"--user-dir", {}, true},
    {"--size", {}, true},  {"--format", {}, true},   {"--output", {}, true},
};
// This compares only the counts; two swapped rows would still compile, so the order has to be kept
// by hand.
static_assert(std::size(OptionRows) == Output + 1, "a row per option, in the enum's order");

// Takes one option into o; the error message, or empty.
std::string take(Options& o, const GivenOption& g) {
  if (g.option == Help) {
    o.help = true;
    return {};
  }
  // Checked ahead of the switch, since a missing value arrives as an empty string and would
  // otherwise be reported as a bad mode or date, or be stored as a folder name.
  if (g.missingValue) return g.spelled + " needs a value";
  const std::string& value = g.value;
  switch (g.option) {
    case Mode:
      o.mode = parseMode(value);
      if (!o.mode) return "bad mode " + value + " (jalali, miladi or hijri)";
      return {};
    case Date:
    case Today: {
      const auto date = parseDate(value);
      if (!date) return "bad date " + value + " (YYYY-MM-DD, a valid day of the years -4379 to 3621)";
      (g.option == Date ? o.date : o.today) = date;
      return {};
    }
    case DataDir: o.dataDir = value; return {};
    case UserDir: o.userDir = value; return {};
    case Size:
      if (!parseSize(value, o)) return "bad size " + value + " (WxH, 1 to 10000 pixels each)";
      return {};
    case Format:
      if (value != "svg" && value != "ops") return "bad format " + value + " (svg or ops)";
      o.format = value;
      return {};
    case Output: o.output = value; return {};
  }
  return {};
}

// The error message of a bad command line, or empty.
std::string parseOptions(const std::vector<std::string>& args, Options& o) {
  const ParsedCommandLine parsed = parseCommandLine(args, OptionRows);
  // The options read before a stop are judged first, so "--mode x --bogus" complains of the mode.
  // A missing value is also reported by this loop, because the parser puts that option last in
  // given; only the unknown option is left to test afterwards.
  for (const GivenOption& g : parsed.given) {
    if (const std::string problem = take(o, g); !problem.empty()) return problem;
  }
  if (parsed.stop == ParsedCommandLine::Stop::Unknown) return "unknown option " + parsed.stoppedAt;
  // Help lifts the required options, but not the checks above: "--help --bogus" is still an error.
  if (o.help) return {};
  if (!o.mode) return "--mode is required";
  if (!o.date) return "--date is required";
  if (o.format.empty()) return "--format is required";
  return {};
}

CalendarDate localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  // The C library counts years from 1900 and months from 0, so 124, 0 and 5 become 2024-01-05.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

std::string drawPage(const CalendarData& data, const Options& o, CalendarDate today) {
  const PageGeometry geometry{o.width, o.height};
  CalendarDate view = *o.date;
  // Only the year is moved into the table's range; the month and day stay as given.
  if (*o.mode == ModeHijri) view.year = clampYear(data.hijri.limits, view.year, ModeHijri);
  if (o.format == "ops") {
    PageRecorder recorder;
    const PageContext page{geometry, &recorder, today, data};
    // The listing keeps the order of recording, so the controls have to be recorded between the
    // header and the rest. plan carries the header's result into the second half.
    const MonthPagePlan plan = drawMonthPageHeader(page, *o.mode, view);
    recorder.recordControls(*o.mode, shownMonth(data.hijri, *o.mode, view));
    drawMonthPageUnderHeader(page, *o.mode, view, plan);
    return recorder.listing();
  }
  SvgPage svg;
  // The weekday pictures are embedded as data URIs, so the SVG needs no files beside it.
  for (const WeekdayPicture& picture : weekdayPictures()) {
    svg.bitmaps[picture.id] = std::string("data:image/bmp;base64,") + base64(picture.bytes);
  }
  drawMonthPage({geometry, &svg, today, data}, *o.mode, view);
  return svg.document(o.width, o.height);
}

}  // namespace

// Nothing is printed here: the text for standard output and standard error is handed back in out
// and err, and the result is the exit status. With --output the page goes to the file and out is
// not set.
int runPageTool(const std::vector<std::string>& args, std::string& out, std::string& err) {
  Options o;
  const std::string problem = parseOptions(args, o);
  if (!problem.empty()) {
    err = "velmora-page: " + problem + "\n" + Usage;
    return ExitUsage;
  }
  if (o.help) {
    out = Usage;
    return ExitDone;
  }
  // Only a folder named on the command line is checked here; the default one still has to pass the
  // read and table checks below.
  if (o.dataDir) {
    const std::string missing = dataFolderProblem(*o.dataDir);
    if (!missing.empty()) {
      err = "velmora-page: " + missing + "\n";
      return ExitFailed;
    }
  }
  const std::string dirText = o.dataDir ? *o.dataDir : toUtf8(programDirectory());
  if (o.output) {
    // Without --user-dir the empty string keeps the user folder's files out of the list.
    const std::string over = outputOverInput(*o.output, dataInputFiles(dirText, o.userDir.value_or("")));
    if (!over.empty()) {
      err = "velmora-page: " + over + "\n";
      return ExitFailed;
    }
  }
  std::u16string dir = fromUtf8(dirText);
  // File names are appended directly to dir, so it must end in a separator. An empty dir stays
  // empty, as a lone slash would point to the root.
  if (!dir.empty() && dir.back() != u'/') dir.push_back(u'/');
  // Each reader builds one value: its sections go as soon as they are read.
  ProfileFileReader reader(dir, {}, SectionReads::Once);
  CalendarData data = loadCalendarData(reader);
  // Asked after the load, when the reader has tried the files.
  for (const DataFile file : {DataFile::Calendar, DataFile::Events}) {
    if (reader.unreadable(file)) {
      err = "velmora-page: cannot read " + toUtf8(dir) + toUtf8(dataFileName(file)) + "\n";
      return ExitFailed;
    }
  }
  if (o.userDir) {
    UserFolderUse use = readUserFolder(*o.userDir);
    if (!use.problem.empty()) {
      err = "velmora-page: " + use.problem + "\n";
      return ExitFailed;
    }
    const std::u16string personal = fromUtf8(use.personalFile);
    // A fresh reader is needed because the first one gives up its sections as they are read. The
    // data loaded above is replaced as a whole.
    ProfileFileReader withPersonal(dir, personal, SectionReads::Once);
    data = loadUserFolderData(use, withPersonal, personal);
    // A warning does not stop the run: the page is still drawn, and the status can still be 0.
    if (!use.warning.empty()) err += "velmora-page: " + use.warning + "\n";
  }
  // Checked on the data finally chosen, after any user folder, and in every mode, not only Hijri.
  if (const std::string table = hijriTableProblem(data.hijri.limits); !table.empty()) {
    err = "velmora-page: " + table + " in " + toUtf8(dir) + "\n";
    return ExitFailed;
  }
  // The clock is read only without --today, so giving that option keeps the page independent of
  // the day it is drawn.
  const CalendarDate today = o.today ? *o.today : localDate();

  if (!o.output) {
    out = drawPage(data, o, today);
    return ExitDone;
  }
  std::string error;
  if (writeOutputFile(*o.output, drawPage(data, o, today), error)) return ExitDone;
  err = "velmora-page: " + error + "\n";
  return ExitFailed;
}
