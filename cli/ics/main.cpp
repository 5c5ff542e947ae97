// velmora-ics: the official holidays of one Persian year (and optionally the
// user's own occasions) as an iCalendar file.
#include <algorithm>
#include <optional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/data_file_reader.h"
#include "calendar/date_formats.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"
#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"
#include "cli/output/command_line.h"
#include "cli/output/console_output.h"
#include "cli/output/data_folder.h"
#include "cli/output/exit_status.h"
#include "cli/output/option_table.h"
#include "files/file_system.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "cli/user_folder/user_folder.h"
#include "export/holiday_calendar.h"
#include "occasions/calendar_data_loader.h"
#include "occasions/official_file.h"
#include "export/official_export.h"
#include "velmora_version.h"
#include "text/utf8.h"
#include "text/decimal_number.h"

namespace {

constexpr const char* Version = "velmora-ics " VELMORA_VERSION_TEXT;

constexpr const char* Usage =
    "usage: velmora-ics --year YEAR [--occasions] [--personal FILE] [--output FILE]\n"
    "                   [--data-dir DIR] [--user-dir DIR]\n"
    "       velmora-ics --from DATE --to DATE [the same options]\n"
    "\n"
    "Writes the official holidays of a Persian year as an iCalendar file (RFC 5545)\n"
    "for any calendar application: the flag-1 occasions of events.ini, Persian and\n"
    "Hijri, on their Gregorian days by calendar.ini.\n"
    "  --year YEAR     the Persian year, e.g. 1405\n"
    "  --from DATE --to DATE\n"
    "                  the days from DATE to DATE instead, both included, as\n"
    "                  Gregorian YYYY-MM-DD (at most 3660 days)\n"
    "  --occasions     every occasion of Iran's official calendar instead, from\n"
    "                  official-occasions.txt, each with its CATEGORIES\n"
    "  --personal FILE also every occasion of a personal events.ini\n"
    "  --output FILE   write to FILE (default: standard output)\n"
    "  --data-dir DIR  read calendar.ini, events.ini and official-occasions.txt\n"
    "                  from DIR instead of the program's folder\n"
    "  --user-dir DIR  also what the program reads from the user's folder DIR\n"
    "                  (%APPDATA%\\Velmora): installed calendar data when newer and\n"
    "                  the Hijri month corrections; the personal occasions only\n"
    "                  with --personal\n"
    "  --help, --version\n" VELMORA_HIJRI_TABLE_HELP VELMORA_EXIT_STATUS_HELP;

constexpr const char* Program = "velmora-ics";

int fail(int status, const std::string& message) { return reportFailure(Program, status, message); }

// The values are the row numbers of Options, and valueOf() maps them to fields. A new option that
// takes a value needs an entry here, a row in the same place and a case in valueOf(). UserDir has
// to stay last, as the row count is checked against it.
enum Option : size_t { Help, VersionOption, Occasions, Year, From, To, Personal, Output, DataDir, UserDir };
constexpr OptionSpec Options[] = {
    {"--help", "-h"},         {"--version"},          {"--occasions"},
    {"--year", {}, true},     {"--from", {}, true},   {"--to", {}, true},
    {"--personal", {}, true}, {"--output", {}, true}, {"--data-dir", {}, true},
    {"--user-dir", {}, true},
};
static_assert(std::size(Options) == UserDir + 1, "a row per option, in the enum's order");

// An empty string means that the option was not given. take() keeps this true by refusing empty
// values.
struct Request {
  std::string year;
  std::string from;
  std::string to;
  std::string personal;
  std::string output;
  std::string dataDir;
  std::string userDir;
  bool occasions = false;
};

// Where an option's value is stored, or null for one without a value. take() uses the result
// unchecked: it deals with --occasions before the call, and main() answers --help and --version
// before take() is reached.
std::string* valueOf(Request& r, size_t option) {
  switch (option) {
    case Year: return &r.year;
    case From: return &r.from;
    case To: return &r.to;
    case Personal: return &r.personal;
    case Output: return &r.output;
    case DataDir: return &r.dataDir;
    case UserDir: return &r.userDir;
  }
  return nullptr;
}

// Takes one option into the request; the usage error, or empty.
std::string take(Request& r, const GivenOption& g) {
  if (g.option == Occasions) {
    if (r.occasions) return "repeated option '--occasions' (see --help)";
    r.occasions = true;
    return {};
  }
  std::string* value = valueOf(r, g.option);
  // A field that already holds text shows that the option was given before, so no separate flags
  // are needed to find repeats.
  if (g.missingValue || !value->empty()) {
    return "unknown, incomplete or repeated option '" + g.spelled + "' (see --help)";
  }
  *value = g.value;
  // Accepting an empty value would make the option look absent: --output "" would write to
  // standard output, and --personal "" would leave the personal occasions out without a word.
  if (value->empty()) return "empty value for " + g.spelled;
  return {};
}

// The whole text must be the number. "1405x" is read up to the x and then refused, because the end
// reached is not the end of the text.
bool parseYear(std::string_view text, int32_t& year) {
  const auto [end, ec] = readDecimal(text.data(), text.data() + text.size(), year);
  return ec == std::errc() && end == text.data() + text.size();
}

// The official events merged by day with the personal ones, when asked for.
std::vector<CalendarEvent> withPersonalEvents(const CalendarData& data, std::vector<CalendarEvent> official,
                                              int32_t year, const ExportSources& sources) {
  if (!sources.withPersonal) return official;
  // yearEvents() also yields holidays that are not personal. Those are skipped, because the list
  // passed in already has the official days from its own source and they would appear twice.
  for (CalendarEvent& e : yearEvents(data, year, sources)) {
    if (e.source == HolidaySource::Personal) official.push_back(std::move(e));
  }
  // The personal events were appended at the end, and a stable sort keeps the order within a day,
  // so on a shared day the official ones come first.
  std::stable_sort(official.begin(), official.end(),
                   [](const CalendarEvent& a, const CalendarEvent& b) { return a.day < b.day; });
  return official;
}

// The longest range: ten years, as many as a client is asked to take at once.
constexpr JulianDay MaxRangeDays = 3660;
// Persian for "occasions of": the calendar's name is complete only with the year or the range that
// is put after it.
constexpr std::u16string_view OccasionsName = u"مناسبت‌های";

// --from and --to as days; nothing, with the problem, when either is no
// date or the range runs backwards or too far.
std::optional<DayRange> parseDayRange(const std::string& from, const std::string& to, std::string& problem) {
  // run() comes here when either option is given, so this catches the one left out.
  if (from.empty() || to.empty()) {
    problem = "give both --from and --to (see --help)";
    return std::nullopt;
  }
  const std::optional<JulianDay> first = parseGregorianDateText(fromUtf8(from));
  const std::optional<JulianDay> last = parseGregorianDateText(fromUtf8(to));
  // Names the text that failed; when both did, the one of --from.
  if (!first || !last) {
    problem = "invalid date '" + (first ? to : from) + "' (YYYY-MM-DD)";
    return std::nullopt;
  }
  // Both ends belong to the range, so a difference of 3659 is already 3660 days and a difference
  // of 3660 is one too many. Equal dates are a range of one day.
  if (*last < *first || *last - *first >= MaxRangeDays) {
    problem = "--to must be on or after --from, at most " + std::to_string(MaxRangeDays) + " days on";
    return std::nullopt;
  }
  return DayRange{*first, *last};
}

// Standard output checked to its close; any failure there is exit status 1.
int finish(int status) { return finishStandardOutput(Program) ? status : ExitFailed; }

// The data folder as the reader takes it: empty for the program's folder.
std::string dataFolder(const Request& r) {
  // Adds the closing separator to a named folder. An empty result is left empty, and the callers
  // put programDirectory() in its place.
  std::string dir = r.dataDir;
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
  return dir;
}

// What the export reads: the data files, the personal file, the user's
// folder; the failure's message, or empty.
struct LoadedData {
  CalendarData data;
  ExportSources sources;
};
// Fills loaded in an order that matters: the data files first, then the user's folder, which
// replaces the data, then the check of the Hijri table and the revision times. On failure loaded
// may be partly filled and is not to be used.
std::string loadData(const Request& r, LoadedData& loaded) {
  const std::string dir = dataFolder(r);
  if (!dir.empty()) {
    // A folder named here must hold both files: without them the export
    // would silently lack the holidays.
    for (const char* name : {"calendar.ini", "events.ini"}) {
      if (!isRegularFile(r.dataDir + "/" + name))
        return std::string("no ") + name + " in the data folder " + r.dataDir;
    }
  }
  // Checked up front, so that a mistyped path ends the run and does not give an export that merely
  // lacks the personal occasions.
  if (!r.personal.empty() && !isRegularFile(r.personal)) return "cannot read the personal file " + r.personal;
  // A user's folder builds the value a second time from the same reader.
  const SectionReads reads = r.userDir.empty() ? SectionReads::Once : SectionReads::Again;
  ProfileFileReader files(dir.empty() ? programDirectory() : fromUtf8(dir), fromUtf8(r.personal), reads);
  loaded.data = loadCalendarData(files);
  // Asked after the load, when the reads have taken place. The message gives the personal file by
  // the path the user typed and the data files by their plain names. The official occasions are
  // not among them: occasionsText() loads those itself.
  for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    if (files.unreadable(file)) {
      return "cannot read " + (file == DataFile::Personal ? r.personal : toUtf8(dataFileName(file)));
    }
  }
  if (!r.userDir.empty()) {
    UserFolderUse use = readUserFolder(r.userDir);
    if (!use.problem.empty()) return use.problem;
    const std::u16string personal = r.personal.empty() ? std::u16string() : fromUtf8(r.personal);
    // Replaces the whole value loaded above, the Hijri months included. The revisions below must
    // be gathered after this line, as they are taken from the new months.
    loaded.data = loadUserFolderData(use, files, personal);
    if (!use.warning.empty()) reportFailure(Program, ExitDone, use.warning);
    // A change between the shipped data and a package revises every event too.
    loaded.sources.occasionsRevisedAt = std::max(use.installedAt, use.choice.changedAt);
    // Each month set by a correction passes on its span and the time it was set, so that the
    // export can tell which events it revised.
    for (const HijriSetMonth& m : loaded.data.hijri.setMonths) {
      loaded.sources.hijriRevisions.push_back({m.from, m.to, m.setAt});
    }
    // Taking a correction back moves days as well, so removals are added to the same list.
    for (const HijriRevision& revision : removalRevisions(use.removals, loaded.data.hijri)) {
      loaded.sources.hijriRevisions.push_back(revision);
    }
  }
  // Checked after the user's folder has been applied, because the table used for the export may
  // come from there.
  if (const std::string problem = hijriTableProblem(loaded.data.hijri.limits); !problem.empty())
    return problem;
  // Tells the event builders to include the personal occasions. The file's modification time then
  // serves as the time of their last revision.
  loaded.sources.withPersonal = !r.personal.empty();
  if (loaded.sources.withPersonal)
    loaded.sources.personalRevisedAt = fileModifiedSeconds(fromUtf8(r.personal));
  return {};
}

// Every occasion of the official calendar in the year, with the personal
// ones when asked for; the failure's message, or empty.
std::string occasionsText(const Request& r, const LoadedData& loaded, int32_t year,
                          const std::optional<DayRange>& range, std::string& text) {
  const std::string dir = dataFolder(r);
  const std::u16string path =
      (dir.empty() ? programDirectory() : fromUtf8(dir)) + std::u16string(OfficialFileName);
  const std::optional<OfficialCalendar> official = loadOfficialCalendar(path);
  if (!official) return "cannot read " + toUtf8(path);
  // A line that cannot be read costs just that line: it is reported with the status of success and
  // the export goes on.
  for (const int32_t line : official->badLines) {
    reportFailure(Program, ExitDone,
                  toUtf8(OfficialFileName) + ": line " + std::to_string(line) + " not understood, left out");
  }
  // Builds one year's list. The official events are revised before the personal ones join them,
  // since those come from yearEvents(), which is given the same sources itself.
  const auto eventsOfYear = [&](int32_t y) {
    std::vector<CalendarEvent> events = officialYearEvents(*official, loaded.data.hijri, y);
    reviseEvents(events, loaded.sources);
    return withPersonalEvents(loaded.data, std::move(events), y, loaded.sources);
  };
  // A range is handed the builder and not a finished list, because it can touch more than one
  // Persian year: 2026-03-01 to 2026-04-01 begins in 1404 and ends in 1405.
  if (range) {
    text = icalendarText(year, rangeEvents(*range, eventsOfYear), rangeCalendarName(OccasionsName, *range));
  } else {
    text = icalendarText(year, eventsOfYear(year),
                         std::u16string(OccasionsName) + u" " + std::u16string(toPersianDigits(year).view()));
  }
  return {};
}

// Checks the output path and the options before loading anything, then builds the complete text in
// memory and writes it last. A failure on the way thus leaves an existing output file as it was.
int run(const Request& r) {
  // An output that is one of the inputs would replace what the export reads.
  if (!r.output.empty()) {
    std::vector<std::string> inputs =
        dataInputFiles(r.dataDir.empty() ? toUtf8(programDirectory()) : r.dataDir, r.userDir);
    // The personal file may lie anywhere, outside both folders, so it is added to their files by
    // hand.
    inputs.push_back(r.personal);
    if (const std::string over = outputOverInput(r.output, inputs); !over.empty())
      return fail(ExitFailed, over);
  }
  int32_t year = 0;
  std::optional<DayRange> range;
  // One of the two is enough to choose the range form; parseDayRange() then asks for the other.
  if (!r.from.empty() || !r.to.empty()) {
    if (!r.year.empty()) return fail(ExitUsage, "give either --year or --from and --to (see --help)");
    std::string problem;
    range = parseDayRange(r.from, r.to, problem);
    if (!range) return fail(ExitUsage, problem);
    // The Persian year of the first day stands for the range in icalendarText(), even when the
    // range runs into the next year.
    year = jdToJalali(range->first).year;
  } else {
    if (r.year.empty()) return fail(ExitUsage, "give the Persian year with --year (see --help)");
    if (!parseYear(r.year, year)) return fail(ExitUsage, "invalid year '" + r.year + "'");
  }
  LoadedData loaded;
  if (const std::string problem = loadData(r, loaded); !problem.empty()) return fail(ExitFailed, problem);
  // The limits are known only after loading, user's folder included. Refusing a range that is
  // partly outside keeps the export from silently lacking the Hijri occasions of the days beyond
  // the table.
  if (range && !daysInHijriRange(loaded.data.hijri.limits, *range)) {
    return fail(ExitFailed, "the days " + r.from + " to " + r.to +
                                " are not wholly inside the Hijri table of calendar.ini");
  }
  // The same rule for a whole Persian year: the table has to cover it from its first day to its
  // last.
  if (!range && !persianYearInHijriRange(loaded.data.hijri.limits, year)) {
    return fail(ExitFailed, "year " + r.year + " is not wholly inside the Hijri table of calendar.ini");
  }
  std::string text;
  if (r.occasions) {
    if (const std::string problem = occasionsText(r, loaded, year, range, text); !problem.empty()) {
      return fail(ExitFailed, problem);
    }
  } else if (range) {
    text = icalendarText(year, rangeEvents(loaded.data, *range, loaded.sources),
                         rangeCalendarName(HolidaysName, *range));
  } else {
    text = icalendarText(year, yearEvents(loaded.data, year, loaded.sources));
  }
  if (r.output.empty()) {
    // The result is not looked at here, because finish() reports a failed write and turns it into
    // the exit status.
    writeStandardOutput(text);
    return finish(ExitDone);
  }
  std::string error;
  if (!writeOutputFile(r.output, text, error)) return fail(ExitFailed, error);
  return finish(ExitDone);
}

}  // namespace

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  const ParsedCommandLine parsed = parseCommandLine(utf8Arguments(argc, argv), Options);
  Request request;
  // The first option in error ends the run. --help and --version answer as soon as they are met,
  // before any missing year or range is complained about.
  for (const GivenOption& g : parsed.given) {
    if (g.option == Help || g.option == VersionOption) {
      writeStandardOutput(g.option == Help ? std::string(Usage) : std::string(Version) + "\n");
      return finish(ExitDone);
    }
    if (const std::string error = take(request, g); !error.empty()) return fail(ExitUsage, error);
  }
  // Looked at after the loop, so a --help ahead of the argument where parsing stopped is still
  // answered.
  if (!parsed.ok()) {
    return fail(ExitUsage, "unknown, incomplete or repeated option '" + parsed.stoppedAt + "' (see --help)");
  }
  return run(request);
}
