// Conversions between the calendars, against ICU's calendar classes on the
// same dates in the same run.
#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <memory>
#include <vector>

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

void prepareData() {
  static bool loaded = [] {
    loadHijriLimits();
    return true;
  }();
  (void)loaded;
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
  prepareData();
  const auto& dates = sampleDates();
  for (auto _ : state) {
    for (const CalendarDate& g : dates) {
      const CalendarDate h = jdToHijri(gregorianToJd(g));
      benchmark::DoNotOptimize(jdToGregorian(hijriToJd(h.year, h.month, h.day)));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_GregorianHijriRoundTrip);

void BM_JdToHijri(benchmark::State& state) {
  prepareData();
  const auto& dates = sampleDates();
  std::vector<JulianDay> days;
  for (const CalendarDate& g : dates) days.push_back(gregorianToJd(g));
  for (auto _ : state) {
    for (JulianDay jd : days) benchmark::DoNotOptimize(jdToHijri(jd));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_JdToHijri);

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
  std::unique_ptr<icu::Calendar> gregorian(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("en@calendar=gregorian"), status));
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

void BM_IcuGregorianPersianRoundTrip(benchmark::State& state) { icuRoundTrip(state, "fa_IR@calendar=persian"); }
BENCHMARK(BM_IcuGregorianPersianRoundTrip);

void BM_IcuGregorianIslamicCivilRoundTrip(benchmark::State& state) {
  icuRoundTrip(state, "ar@calendar=islamic-civil");
}
BENCHMARK(BM_IcuGregorianIslamicCivilRoundTrip);

}  // namespace
