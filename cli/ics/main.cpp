// velmora-ics: the official holidays of one Persian year (and optionally the
// user's own occasions) as an iCalendar file.
#include <algorithm>
#include <charconv>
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
#include "files/file_system.h"
#include "cli/output/output_file.h"
#include "cli/output/standard_output.h"
#include "cli/user_folder/user_folder.h"
#include "events/holiday_calendar.h"
#include "occasions/calendar_data_loader.h"
#include "occasions/official_file.h"
#include "events/official_export.h"
#include "velmora_version.h"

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
    "  --help, --version\n"
    VELMORA_EXIT_STATUS_HELP;

constexpr const char* Program = "velmora-ics";

int fail(int status, const std::string& message) { return reportFailure(Program, status, message); }

struct Options {
  std::string year;
  std::string from;
  std::string to;
  std::string personal;
  std::string output;
  std::string dataDir;
  std::string userDir;
  bool occasions = false;
};

bool parseYear(std::string_view text, int32_t& year) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
  return ec == std::errc() && end == text.data() + text.size();
}

// The official events merged by day with the personal ones, when asked for.
std::vector<CalendarEvent> withPersonalEvents(const CalendarData& data,
                                              std::vector<CalendarEvent> official, int32_t year,
                                              const ExportSources& sources) {
  if (!sources.withPersonal) return official;
  for (CalendarEvent& e : yearEvents(data, year, sources)) {
    if (e.source == HolidaySource::Personal) official.push_back(std::move(e));
  }
  std::stable_sort(official.begin(), official.end(),
                   [](const CalendarEvent& a, const CalendarEvent& b) { return a.day < b.day; });
  return official;
}

// The longest range: ten years, as many as a client is asked to take at once.
constexpr JulianDay MaxRangeDays = 3660;
constexpr std::u16string_view OccasionsName = u"مناسبت‌های";

// --from and --to as days; nothing, with the problem, when either is no
// date or the range runs backwards or too far.
std::optional<DayRange> parseDayRange(const std::string& from, const std::string& to, std::string& problem) {
  if (from.empty() || to.empty()) {
    problem = "give both --from and --to (see --help)";
    return std::nullopt;
  }
  const std::optional<JulianDay> first = parseGregorianDateText(fromUtf8(from));
  const std::optional<JulianDay> last = parseGregorianDateText(fromUtf8(to));
  if (!first || !last) {
    problem = "invalid date '" + (first ? to : from) + "' (YYYY-MM-DD)";
    return std::nullopt;
  }
  if (*last < *first || *last - *first >= MaxRangeDays) {
    problem = "--to must be on or after --from, at most " + std::to_string(MaxRangeDays) + " days on";
    return std::nullopt;
  }
  return DayRange{*first, *last};
}

// Standard output checked to its close; any failure there is exit status 1.
int finish(int status) { return finishStandardOutput(Program) ? status : ExitFailed; }

}  // namespace

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  const std::vector<std::string> args = utf8Arguments(argc, argv);
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      writeStandardOutput(Usage);
      return finish(ExitDone);
    }
    if (arg == "--version") {
      writeStandardOutput(std::string(Version) + "\n");
      return finish(ExitDone);
    }
    if (arg == "--occasions") {
      if (o.occasions) return fail(ExitUsage, "repeated option '--occasions' (see --help)");
      o.occasions = true;
      continue;
    }
    std::string* value = arg == "--year"       ? &o.year
                         : arg == "--from"     ? &o.from
                         : arg == "--to"       ? &o.to
                         : arg == "--personal" ? &o.personal
                         : arg == "--output"   ? &o.output
                         : arg == "--data-dir" ? &o.dataDir
                         : arg == "--user-dir" ? &o.userDir
                                               : nullptr;
    if (value == nullptr || i + 1 >= args.size() || !value->empty()) {
      return fail(ExitUsage, "unknown, incomplete or repeated option '" + std::string(arg) +
                         "' (see --help)");
    }
    *value = args[++i];
    if (value->empty()) return fail(ExitUsage, "empty value for " + std::string(arg));
  }
  int32_t year = 0;
  std::optional<DayRange> range;
  if (!o.from.empty() || !o.to.empty()) {
    if (!o.year.empty()) return fail(ExitUsage, "give either --year or --from and --to (see --help)");
    std::string problem;
    range = parseDayRange(o.from, o.to, problem);
    if (!range) return fail(ExitUsage, problem);
    year = jdToJalali(range->first).year;
  } else {
    if (o.year.empty()) return fail(ExitUsage, "give the Persian year with --year (see --help)");
    if (!parseYear(o.year, year)) return fail(ExitUsage, "invalid year '" + o.year + "'");
  }

  std::string dir = o.dataDir;
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
  ProfileFileReader files(dir.empty() ? programDirectory() : fromUtf8(dir));
  if (!dir.empty()) {
    // A folder named here must hold both files: without them the export
    // would silently lack the holidays.
    for (const char* name : {"calendar.ini", "events.ini"}) {
      if (!isRegularFile(o.dataDir + "/" + name)) {
        return fail(ExitFailed, std::string("no ") + name + " in the data folder " + o.dataDir);
      }
    }
  }
  if (!o.personal.empty()) {
    if (!isRegularFile(o.personal)) return fail(ExitFailed, "cannot read the personal file " + o.personal);
    files.setPersonalPath(fromUtf8(o.personal));
  }
  CalendarData data = loadCalendarData(files);
  for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    if (files.unreadable(file)) {
      const std::string name = file == DataFile::Personal ? o.personal : toUtf8(dataFileName(file));
      return fail(ExitFailed, "cannot read " + name);
    }
  }
  ExportSources sources;
  if (!o.userDir.empty()) {
    UserFolderUse use = readUserFolder(o.userDir);
    if (!use.problem.empty()) return fail(ExitFailed, use.problem);
    const std::u16string personal = o.personal.empty() ? std::u16string() : fromUtf8(o.personal);
    data = loadUserFolderData(use, files, personal);
    if (!use.warning.empty()) reportFailure(Program, ExitDone, use.warning);
    sources.occasionsRevisedAt = use.installedAt;
    for (const HijriSetMonth& m : data.hijri.setMonths) {
      sources.hijriRevisions.push_back({m.from, m.to, m.setAt});
    }
  }
  if (const std::string problem = hijriTableProblem(data.hijri.limits); !problem.empty()) {
    return fail(ExitFailed, problem);
  }
  if (range && !daysInHijriRange(data.hijri.limits, *range)) {
    return fail(ExitFailed, "the days " + o.from + " to " + o.to + " are not wholly inside the Hijri table of calendar.ini");
  }
  if (!range && !persianYearInHijriRange(data.hijri.limits, year)) {
    return fail(ExitFailed, "year " + o.year + " is not wholly inside the Hijri table of calendar.ini");
  }
  sources.withPersonal = !o.personal.empty();
  if (sources.withPersonal) sources.personalRevisedAt = fileModifiedSeconds(fromUtf8(o.personal));
  std::string text;
  if (o.occasions) {
    const std::u16string path = (dir.empty() ? programDirectory() : fromUtf8(dir)) +
                                std::u16string(OfficialFileName);
    const std::optional<OfficialCalendar> official = loadOfficialCalendar(path);
    if (!official) return fail(ExitFailed, "cannot read " + toUtf8(path));
    for (const int32_t line : official->badLines) {
      reportFailure(Program, ExitDone,
                    toUtf8(OfficialFileName) + ": line " + std::to_string(line) + " not understood, left out");
    }
    const auto eventsOfYear = [&](int32_t y) {
      std::vector<CalendarEvent> events = officialYearEvents(*official, data.hijri, y);
      reviseEvents(events, sources);
      return withPersonalEvents(data, std::move(events), y, sources);
    };
    if (range) {
      text = icalendarText(year, rangeEvents(*range, eventsOfYear), rangeCalendarName(OccasionsName, *range));
    } else {
      text = icalendarText(year, eventsOfYear(year),
                           std::u16string(OccasionsName) + u" " + std::u16string(toPersianDigits(year)));
    }
  } else if (range) {
    text = icalendarText(year, rangeEvents(data, *range, sources), rangeCalendarName(HolidaysName, *range));
  } else {
    text = icalendarText(year, yearEvents(data, year, sources));
  }
  if (o.output.empty()) {
    writeStandardOutput(text);
    return finish(ExitDone);
  }
  std::string error;
  if (!writeOutputFile(o.output, text, error)) return fail(ExitFailed, error);
  return finish(ExitDone);
}
