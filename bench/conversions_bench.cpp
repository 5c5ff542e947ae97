// Conversions between the calendars, against ICU's calendar classes on the
// same dates in the same run.
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "bench/data_beside_the_program.h"
#include "bench/paired_timing.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"

namespace {

// Every 37th day from 1900 to 2100: a spread of months and weekdays.
const std::vector<CalendarDate>& sampleDates() {
  static const std::vector<CalendarDate> dates = [] {
    std::vector<CalendarDate> out;
    for (JulianDay jd = gregorianToJd(1900, 1, 1); jd < gregorianToJd(2100, 1, 1); jd += 37)
      out.push_back(jdToGregorian(jd));
    return out;
  }();
  return dates;
}

void BM_GregorianJalaliRoundTrip(benchmark::State& state) {
  const auto& dates = sampleDates();
  for (auto _ : state) {
    for (const CalendarDate& g : dates) {
      const CalendarDate p = jdToJalali(gregorianToJd(g));
      benchmark::DoNotOptimize(jdToGregorian(jalaliToJd(p.year, p.month, p.day)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_GregorianJalaliRoundTrip);

void BM_GregorianHijriRoundTrip(benchmark::State& state) {
  const HijriMonths& hijri = dataBesideTheProgram().hijri;
  const auto& dates = sampleDates();
  for (auto _ : state) {
    for (const CalendarDate& g : dates) {
      const CalendarDate h = jdToHijri(hijri, gregorianToJd(g));
      benchmark::DoNotOptimize(jdToGregorian(hijriToJd(hijri, h.year, h.month, h.day)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_GregorianHijriRoundTrip);

// Range 1: with the calendar.ini beside the executable; 0: with no data files.
class DataFilesOfRun {
 public:
  explicit DataFilesOfRun(const benchmark::State& state)
      : hijri_(state.range(0) == 0 ? noDataFiles().hijri : dataBesideTheProgram().hijri) {}
  const HijriMonths& hijri() const { return hijri_; }

 private:
  const HijriMonths& hijri_;
};

const std::vector<JulianDay>& sampleDays() {
  static const std::vector<JulianDay> days = [] {
    std::vector<JulianDay> out;
    for (const CalendarDate& g : sampleDates()) out.push_back(gregorianToJd(g));
    return out;
  }();
  return days;
}

// The floor the conversions are measured against: flat tables over the span
// of the samples (a year either side), built before the run. A day number
// gives its date by one lookup in a table of every day (each date packed in
// four bytes, so that the table stays in the cache); a date gives its day
// number by one lookup in a table of month starts. Before it is measured,
// the floor is checked to give the calendar's own answers on every day of
// its span, both ways.
class FlatTables {
 public:
  template <typename FromJd, typename ToJd>
  FlatTables(FromJd calendarFromJd, ToJd calendarToJd) {
    firstYear_ = calendarFromJd(sampleDays().front()).year - 1;
    const int32_t lastYear = calendarFromJd(sampleDays().back()).year + 1;
    for (int32_t y = firstYear_; y <= lastYear + 1; ++y)
      for (int32_t m = 1; m <= 12; ++m) monthStarts_.push_back(calendarToJd(y, m, 1));
    firstDay_ = monthStarts_.front();
    for (JulianDay jd = firstDay_; jd < monthStarts_.back(); ++jd) days_.push_back(pack(calendarFromJd(jd)));
    for (JulianDay jd = firstDay_; jd < monthStarts_.back() && equal_; ++jd) {
      const CalendarDate d = calendarFromJd(jd);
      const CalendarDate t = fromJd(jd);
      equal_ = t.year == d.year && t.month == d.month && t.day == d.day &&
               toJd(d.year, d.month, d.day) == jd && calendarToJd(d.year, d.month, d.day) == jd;
    }
  }
  // False when the floor differs from the calendar on some day of its span.
  bool givesTheSameAnswers() const { return equal_; }

  CalendarDate fromJd(JulianDay jd) const {
    const uint32_t d = days_[static_cast<size_t>(jd - firstDay_)];
    return {static_cast<int32_t>(d >> 9) + firstYear_, static_cast<int32_t>((d >> 5) & 15),
            static_cast<int32_t>(d & 31)};
  }
  JulianDay toJd(int32_t y, int32_t m, int32_t d) const {
    return monthStarts_[static_cast<size_t>((y - firstYear_) * 12 + m - 1)] + d - 1;
  }

 private:
  uint32_t pack(const CalendarDate& d) const {
    return static_cast<uint32_t>(d.year - firstYear_) << 9 | static_cast<uint32_t>(d.month) << 5 |
           static_cast<uint32_t>(d.day);
  }

  int32_t firstYear_ = 0;
  JulianDay firstDay_ = 0;
  std::vector<JulianDay> monthStarts_;
  std::vector<uint32_t> days_;
  bool equal_ = true;
};

FlatTables hijriTables(const HijriMonths& hijri) {
  return FlatTables([&](JulianDay jd) { return jdToHijri(hijri, jd); },
                    [&](int32_t y, int32_t m, int32_t d) { return hijriToJd(hijri, y, m, d); });
}
FlatTables jalaliTables() { return FlatTables(jdToJalali, jalaliToJd); }

// Stops the floor's benchmark when the floor is no floor of the calendar.
bool checkedFloor(benchmark::State& state, const FlatTables& tables) {
  if (tables.givesTheSameAnswers()) return true;
  state.SkipWithError("the flat tables differ from the calendar");
  return false;
}

std::vector<CalendarDate> datesOf(const std::function<CalendarDate(JulianDay)>& fromJd) {
  std::vector<CalendarDate> out;
  for (JulianDay jd : sampleDays()) out.push_back(fromJd(jd));
  return out;
}

std::vector<CalendarDate> hijriDatesOf(const HijriMonths& hijri) {
  return datesOf([&](JulianDay jd) { return jdToHijri(hijri, jd); });
}

void itemsOfSamples(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sampleDays().size()));
}

// Each direction from a Gregorian date or to one, as a page converts: one
// pass of the calendar's own conversion or of the flat table over the
// samples, the Gregorian day numbers the same on both sides.
template <typename Convert>
auto fromGregorianPass(Convert convert) {
  return [convert] {
    for (const CalendarDate& g : sampleDates()) benchmark::DoNotOptimize(convert(gregorianToJd(g)));
  };
}

template <typename Convert>
auto toGregorianPass(const std::vector<CalendarDate>& dates, Convert convert) {
  return [&dates, convert] {
    for (const CalendarDate& d : dates) benchmark::DoNotOptimize(jdToGregorian(convert(d)));
  };
}

template <typename Pass>
void timedPasses(benchmark::State& state, Pass pass) {
  for (auto _ : state) pass();
  itemsOfSamples(state);
}

template <typename Convert>
void fromGregorian(benchmark::State& state, Convert convert) {
  timedPasses(state, fromGregorianPass(convert));
}

template <typename Convert>
void toGregorian(benchmark::State& state, const std::vector<CalendarDate>& dates, Convert convert) {
  timedPasses(state, toGregorianPass(dates, convert));
}

void BM_GregorianToHijri(benchmark::State& state) {
  const DataFilesOfRun files(state);
  fromGregorian(state, [&](JulianDay jd) { return jdToHijri(files.hijri(), jd); });
}
BENCHMARK(BM_GregorianToHijri)->Arg(1)->Arg(0);

void BM_FloorGregorianToHijri(benchmark::State& state) {
  const DataFilesOfRun files(state);
  const FlatTables table = hijriTables(files.hijri());
  if (checkedFloor(state, table)) fromGregorian(state, [&](JulianDay jd) { return table.fromJd(jd); });
}
BENCHMARK(BM_FloorGregorianToHijri)->Arg(1)->Arg(0);

void BM_HijriToGregorian(benchmark::State& state) {
  const DataFilesOfRun files(state);
  toGregorian(state, hijriDatesOf(files.hijri()),
              [&](const CalendarDate& h) { return hijriToJd(files.hijri(), h.year, h.month, h.day); });
}
BENCHMARK(BM_HijriToGregorian)->Arg(1)->Arg(0);

void BM_FloorHijriToGregorian(benchmark::State& state) {
  const DataFilesOfRun files(state);
  const FlatTables table = hijriTables(files.hijri());
  if (!checkedFloor(state, table)) return;
  toGregorian(state, hijriDatesOf(files.hijri()),
              [&](const CalendarDate& h) { return table.toJd(h.year, h.month, h.day); });
}
BENCHMARK(BM_FloorHijriToGregorian)->Arg(1)->Arg(0);

void BM_GregorianToJalali(benchmark::State& state) {
  fromGregorian(state, [](JulianDay jd) { return jdToJalali(jd); });
}
BENCHMARK(BM_GregorianToJalali);

void BM_FloorGregorianToJalali(benchmark::State& state) {
  const FlatTables table = jalaliTables();
  if (checkedFloor(state, table)) fromGregorian(state, [&](JulianDay jd) { return table.fromJd(jd); });
}
BENCHMARK(BM_FloorGregorianToJalali);

void BM_JalaliToGregorian(benchmark::State& state) {
  toGregorian(state, datesOf(jdToJalali),
              [](const CalendarDate& p) { return jalaliToJd(p.year, p.month, p.day); });
}
BENCHMARK(BM_JalaliToGregorian);

void BM_FloorJalaliToGregorian(benchmark::State& state) {
  const FlatTables table = jalaliTables();
  if (!checkedFloor(state, table)) return;
  toGregorian(state, datesOf(jdToJalali),
              [&](const CalendarDate& p) { return table.toJd(p.year, p.month, p.day); });
}
BENCHMARK(BM_FloorJalaliToGregorian);

// The same conversions timed in alternation with their floors: each round
// times a few passes over the samples of one, then of the other (which goes
// first alternates), and the figure is the median of the rounds' ratios.
// Load on a shared machine slows both sides of a round alike, where it
// could slow one of two benchmarks run one after the other.
constexpr int PassesPerSide = 8;
constexpr int PairedRounds = 301;

template <typename Ours, typename Floor>
void pairedWithFloor(benchmark::State& state, Ours ours, Floor floor) {
  std::vector<double> ratios;
  bool oursFirst = true;
  for (auto _ : state) {
    const double first = oursFirst ? secondsOf(ours, PassesPerSide) : secondsOf(floor, PassesPerSide);
    const double second = oursFirst ? secondsOf(floor, PassesPerSide) : secondsOf(ours, PassesPerSide);
    ratios.push_back(oursFirst ? first / second : second / first);
    oursFirst = !oursFirst;
  }
  state.counters["vs_floor"] = medianOf(std::move(ratios));
}

void BM_GregorianToHijriVsFloor(benchmark::State& state) {
  const DataFilesOfRun files(state);
  const FlatTables table = hijriTables(files.hijri());
  if (!checkedFloor(state, table)) return;
  pairedWithFloor(state, fromGregorianPass([&](JulianDay jd) { return jdToHijri(files.hijri(), jd); }),
                  fromGregorianPass([&](JulianDay jd) { return table.fromJd(jd); }));
}
BENCHMARK(BM_GregorianToHijriVsFloor)->Arg(1)->Arg(0)->Iterations(PairedRounds);

void BM_HijriToGregorianVsFloor(benchmark::State& state) {
  const DataFilesOfRun files(state);
  const FlatTables table = hijriTables(files.hijri());
  if (!checkedFloor(state, table)) return;
  const std::vector<CalendarDate> dates = hijriDatesOf(files.hijri());
  pairedWithFloor(
      state,
      toGregorianPass(
          dates, [&](const CalendarDate& h) { return hijriToJd(files.hijri(), h.year, h.month, h.day); }),
      toGregorianPass(dates, [&](const CalendarDate& h) { return table.toJd(h.year, h.month, h.day); }));
}
BENCHMARK(BM_HijriToGregorianVsFloor)->Arg(1)->Arg(0)->Iterations(PairedRounds);

void BM_GregorianToJalaliVsFloor(benchmark::State& state) {
  const FlatTables table = jalaliTables();
  if (!checkedFloor(state, table)) return;
  pairedWithFloor(state, fromGregorianPass([](JulianDay jd) { return jdToJalali(jd); }),
                  fromGregorianPass([&](JulianDay jd) { return table.fromJd(jd); }));
}
BENCHMARK(BM_GregorianToJalaliVsFloor)->Iterations(PairedRounds);

void BM_JalaliToGregorianVsFloor(benchmark::State& state) {
  const FlatTables table = jalaliTables();
  if (!checkedFloor(state, table)) return;
  const std::vector<CalendarDate> dates = datesOf(jdToJalali);
  pairedWithFloor(
      state, toGregorianPass(dates, [](const CalendarDate& p) { return jalaliToJd(p.year, p.month, p.day); }),
      toGregorianPass(dates, [&](const CalendarDate& p) { return table.toJd(p.year, p.month, p.day); }));
}
BENCHMARK(BM_JalaliToGregorianVsFloor)->Iterations(PairedRounds);

void BM_GregorianDayNumbers(benchmark::State& state) {
  const auto& dates = sampleDates();
  for (auto _ : state) {
    for (const CalendarDate& g : dates) benchmark::DoNotOptimize(jdToGregorian(gregorianToJd(g)));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_GregorianDayNumbers);

// ICU: the same round trip through a Gregorian calendar and a calendar of
// the other kind sharing one instant.
void icuRoundTrip(benchmark::State& state, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> gregorian(icu::Calendar::createInstance(
      icu::TimeZone::getGMT()->clone(), icu::Locale("en@calendar=gregorian"), status));
  std::unique_ptr<icu::Calendar> other(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale(locale), status));
  if (U_FAILURE(status)) {
    state.SkipWithError("ICU calendar unavailable");
    return;
  }
  const auto& dates = sampleDates();
  for (auto _ : state) {
    for (const CalendarDate& g : dates) {
      gregorian->clear();
      gregorian->set(g.year, g.month - 1, g.day);
      other->setTime(gregorian->getTime(status), status);
      const int32_t y = other->get(UCAL_EXTENDED_YEAR, status);
      const int32_t m = other->get(UCAL_MONTH, status);
      const int32_t d = other->get(UCAL_DATE, status);
      other->clear();
      other->set(UCAL_EXTENDED_YEAR, y);
      other->set(UCAL_MONTH, m);
      other->set(UCAL_DATE, d);
      gregorian->setTime(other->getTime(status), status);
      benchmark::DoNotOptimize(gregorian->get(UCAL_DATE, status));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}

void BM_IcuGregorianPersianRoundTrip(benchmark::State& state) {
  icuRoundTrip(state, "fa_IR@calendar=persian");
}
BENCHMARK(BM_IcuGregorianPersianRoundTrip);

void BM_IcuGregorianIslamicCivilRoundTrip(benchmark::State& state) {
  icuRoundTrip(state, "ar@calendar=islamic-civil");
}
BENCHMARK(BM_IcuGregorianIslamicCivilRoundTrip);

}  // namespace
