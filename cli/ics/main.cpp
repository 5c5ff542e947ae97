// velmora-ics: the official holidays of one Persian year (and optionally the
// user's own occasions) as an iCalendar file.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "calendar/data_files.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/profile_file.h"
#include "cli/console_output.h"
#include "events/holiday_calendar.h"
#include "velmora_version.h"

#ifdef _WIN32
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace {

constexpr const char* Version = "velmora-ics " VELMORA_VERSION_TEXT;

constexpr const char* Usage =
    "usage: velmora-ics --year YEAR [--personal FILE] [--output FILE] [--data-dir DIR]\n"
    "\n"
    "Writes the official holidays of a Persian year as an iCalendar file (RFC 5545)\n"
    "for any calendar application: the flag-1 occasions of events.ini, Persian and\n"
    "Hijri, on their Gregorian days by calendar.ini.\n"
    "  --year YEAR     the Persian year, e.g. 1405\n"
    "  --personal FILE also every occasion of a personal events.ini\n"
    "  --output FILE   write to FILE (default: standard output)\n"
    "  --data-dir DIR  read calendar.ini and events.ini from DIR instead of the\n"
    "                  program's folder\n"
    "  --help, --version\n"
    "Exit status: 0 ok, 1 bad input or output, 2 a data file cannot be read.\n";

int fail(int status, const std::string& message) {
  std::cerr << "velmora-ics: " << message << "\n";
  return status;
}

struct Options {
  std::string year;
  std::string personal;
  std::string output;
  std::string dataDir;
};

bool parseYear(std::string_view text, int32_t& year) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
  return ec == std::errc() && end == text.data() + text.size();
}

// Writes to a temporary name beside the file and renames it, so that no
// half-written file is ever left under the name.
bool writeFile(const std::string& path, const std::string& text) {
  const std::filesystem::path target = std::filesystem::u8path(path);
  std::filesystem::path temporary = target;
  temporary += ".tmp-" + std::to_string(getpid());
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, target, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  useUtf8StandardStreams();
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << Version << "\n";
      return 0;
    }
    std::string* value = arg == "--year"       ? &o.year
                         : arg == "--personal" ? &o.personal
                         : arg == "--output"   ? &o.output
                         : arg == "--data-dir" ? &o.dataDir
                                               : nullptr;
    if (value == nullptr || i + 1 >= argc || !value->empty()) {
      return fail(1, "unknown, incomplete or repeated option '" + std::string(arg) + "' (see --help)");
    }
    *value = argv[++i];
    if (value->empty()) return fail(1, "empty value for " + std::string(arg));
  }
  int32_t year = 0;
  if (o.year.empty()) return fail(1, "give the Persian year with --year (see --help)");
  if (!parseYear(o.year, year)) return fail(1, "invalid year '" + o.year + "'");

  std::string dir = o.dataDir;
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir.push_back('/');
  static ProfileFileReader dataDirReader(fromUtf8(dir));
  if (!dir.empty()) setDataFileReader(&dataDirReader);
  if (!o.personal.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::u8path(o.personal), ec)) {
      return fail(2, "cannot read the personal file " + o.personal);
    }
    setPersonalFilePath(fromUtf8(o.personal));
  }
  DataFileReader& files = dataFiles();
  files.refresh();
  if (auto* own = dynamic_cast<ProfileFileReader*>(&files)) {
    for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
      if (own->unreadable(file)) {
        const std::string name = file == DataFile::Personal ? o.personal : toUtf8(dataFileName(file));
        return fail(2, "cannot read " + name);
      }
    }
  }
  loadHijriLimits();
  if (!persianYearInHijriRange(year)) {
    return fail(1, "year " + o.year + " is not wholly inside the Hijri table of calendar.ini");
  }
  const std::string text = icalendarText(year, yearEvents(year, !o.personal.empty()));
  if (o.output.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (!writeFile(o.output, text)) return fail(1, "cannot write " + o.output);
  return 0;
}
