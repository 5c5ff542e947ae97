/*
 * Counts and prints check results, turns values into log text, and loads the calendar data that
 * expected values are worked out from. Only check changes the two counters; printSummary and
 * failedChecks just read them, so they give the run's result only after the last check.
 */
#include "tests/e2e/checks.h"

#include "occasions/calendar_data_loader.h"
#include "reader/profile_file.h"
#include "reader/program_directory.h"

#include <cstdio>

#include "calendar/numerals_and_names.h"
#include "text/utf8.h"

namespace {
int passed = 0;
int failed = 0;
}  // namespace

void check(bool condition, std::string_view name, const std::string& detail) {
  if (condition) {
    ++passed;
    // The precision bounds the read, because a string_view need not end in a zero.
    std::printf("ok   %.*s\n", static_cast<int>(name.size()), name.data());
  } else {
    ++failed;
    std::printf("FAIL %.*s: %s\n", static_cast<int>(name.size()), name.data(), detail.c_str());
  }
  // Flushed per check, so lines already printed survive if a later check hangs or crashes.
  std::fflush(stdout);
}

int failedChecks() { return failed; }

void printSummary() {
  std::printf("%d passed, %d failed\n", passed, failed);
  std::fflush(stdout);
}

std::string utf8(std::u16string_view text) { return toUtf8(text); }
std::string utf8(std::wstring_view text) {
  // Relies on Windows' 16-bit wchar_t: the units are reread as UTF-16 in place.
  return toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}
std::string describe(int value) { return std::to_string(value); }
namespace {
// Appended piece by piece: GCC 12 warns falsely about "\"" + text + "\"".
std::string quoted(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  out.append(text);
  out.push_back('"');
  return out;
}
}  // namespace
std::string describe(const std::u16string& value) { return quoted(utf8(value)); }
std::string describe(const std::wstring& value) { return quoted(utf8(value)); }

const CalendarData& programData() {
  static ProfileFileReader files(programDirectory());
  // Loaded once, at the first call, through the reader initialised just above; later calls return
  // this same object.
  static const CalendarData data = loadCalendarData(files);
  return data;
}
