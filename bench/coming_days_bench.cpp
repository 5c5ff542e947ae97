// The coming-days list of a year full of occasions: every occasion of the
// official calendar beside the executable (the build copies it there) and
// 1,000 of the user's own, on every Persian and Gregorian day of the year
// and on most Hijri days. Counted by bench/count-coming-days-instructions.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/data_beside_the_program.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/coming_days.h"
#include "occasions/official_file.h"

namespace {
constexpr int PersonalOccasions = 1000;

// A personal events.ini: a birthday on every day of the Persian months
// ([01] to [012]), then the Gregorian ([11] to [112]) and Hijri ([21] to
// [212]) months, until there are 1,000.
std::string thousandPersonalOccasions() {
  std::string text;
  int made = 0;
  for (const char* calendar : {"0", "1", "2"}) {
    for (int month = 1; month <= 12 && made < PersonalOccasions; ++month) {
      text += std::string("[") + calendar + std::to_string(month) + "]\n";
      const int days = calendar[0] == '2' ? 29 : month <= 6 ? 31 : 30;
      for (int day = 1; day <= days && made < PersonalOccasions; ++day, ++made) {
        text += std::to_string(day) + "=birthday number " + std::to_string(made) + "," +
                (day % 9 == 0 ? "1" : "0") + "\n";
      }
    }
  }
  return text;
}

const CalendarData& fullYear() {
  static const CalendarData data = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmora-bench-personal.ini";
    if (FILE* out = std::fopen(file.string().c_str(), "wb")) {
      const std::string text = thousandPersonalOccasions();
      std::fwrite(text.data(), 1, text.size(), out);
      std::fclose(out);
    }
    ProfileFileReader files(programDirectory(), fromUtf8(file.string()));
    CalendarData value = loadCalendarData(files);
    value.official = loadOfficialCalendar(programDirectory() + std::u16string(OfficialFileName))
                         .value_or(OfficialCalendar{});
    std::filesystem::remove(file);
    return value;
  }();
  return data;
}

// Nowruz of 1406 among the coming days, so two Persian years are arranged.
JulianDay listDay() { return jalaliToJd(1405, 12, 15); }

// The list as the window opens it: the occasions and the line of each.
size_t comingList(const CalendarData& data, JulianDay today) {
  size_t units = 0;
  for (const ComingOccasion& o : comingOccasions(data, today, ComingDaysShown, AllCategories)) {
    units += comingLine(data.hijri, ModeJalali, today, o, true).size();
  }
  return units;
}

void BM_ComingDays(benchmark::State& state) {
  const CalendarData& data = fullYear();
  for (auto _ : state) benchmark::DoNotOptimize(comingList(data, listDay()));
}
BENCHMARK(BM_ComingDays);
}  // namespace

// For instruction counts under callgrind, which counts only inside
// countedComingDays: the lists after a first one (the data value is built before).
__attribute__((noinline)) size_t countedComingDays(const CalendarData& data, int count) {
  size_t units = 0;
  for (int i = 0; i < count; ++i) units += comingList(data, listDay() + i);
  return units;
}

void listComingDaysForCounting(int count) {
  const CalendarData& data = fullYear();
  size_t units = comingList(data, listDay());
  units += countedComingDays(data, count);
  std::printf("%zu occasions listed first; %zu units in all\n",
              comingOccasions(data, listDay(), ComingDaysShown, AllCategories).size(), units);
}
