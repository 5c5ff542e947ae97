#include "occasions/holiday_years.h"

#include <algorithm>

#include "calendar/persian_calendar.h"

namespace {
constexpr int32_t LongMonths = 6;  // Farvardin to Shahrivar have 31 days
constexpr int32_t LongMonthDays = 31;
constexpr int32_t ShortMonthDays = 30;

// jalaliMonthOffset for months 1 to 12, in a form without its division:
// the page asks it for every day it draws, and this one costs it about a
// thousand instructions less (bench/count-page-instructions.sh).
int32_t monthOffset(int32_t month) {
  // Month 8 gives 6 * 31 + 1 * 30 = 216, the days before its first day.
  return month <= LongMonths ? (month - 1) * LongMonthDays
                             : LongMonths * LongMonthDays + (month - 1 - LongMonths) * ShortMonthDays;
}

void setDay(uint32_t* year, int64_t index) { year[index / 32] |= uint32_t{1} << (index % 32); }

// The Persian flags by month and day; the Hijri ones month by month, each
// Hijri month placed by its first day (a dozen conversions, not one a day).
// Bit (day of year) i of the year's words at bits[i / 32].
void arrangeHolidayYear(const HijriMonths& hijri, const OccasionTables& t, int32_t persianYear,
                        uint32_t* bits) {
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  const int32_t length =
      std::min(HolidayYearDays, static_cast<int32_t>(jalaliToJd(persianYear + 1, 1, 1) - first));
  for (int32_t month = 1; month <= MonthSections; ++month) {
    const int32_t days = month <= LongMonths ? LongMonthDays : ShortMonthDays;
    for (int32_t day = 1; day <= days && monthOffset(month) + day - 1 < length; ++day) {
      if (occasionFlagOn(t.persian, MonthSections, month, day) == 1) {
        setDay(bits, monthOffset(month) + day - 1);
      }
    }
  }
  const CalendarDate from = jdToHijri(hijri, first);
  const CalendarDate to = jdToHijri(hijri, first + length - 1);
  for (int32_t hy = std::max(1, from.year); hy <= to.year; ++hy) {
    const HijriMonthTable monthTable = hijriMonthTable(hijri, hy);
    for (int32_t hm = hy == from.year ? from.month : 1; hm <= (hy == to.year ? to.month : 12); ++hm) {
      const JulianDay start = hijriToJd(hijri, hy, hm, 1);
      const int32_t days = std::min(TableDays, static_cast<int32_t>(hijriToJd(hijri, hy, hm + 1, 1) - start));
      const int32_t section = hijriSectionIndex(hm, monthTable);
      for (int32_t day = 1; day <= days; ++day) {
        const int64_t index = int64_t{start} + day - 1 - first;
        if (index >= 0 && index < length && occasionFlagOn(t.hijri, HijriSections, section, day) == 1) {
          setDay(bits, index);
        }
      }
    }
  }
}

}  // namespace

void fillHolidayYear(const HolidayYears& years, const HijriMonths& hijri, const OccasionTables& occasions,
                     int32_t persianYear) {
  HolidayYears::Years& filled = *years.years_;
  const auto year = static_cast<size_t>(persianYear - HolidayFirstYear);
  uint32_t bits[HolidayWordsPerYear] = {};
  arrangeHolidayYear(hijri, occasions, persianYear, bits);
  for (size_t i = 0; i < HolidayWordsPerYear; ++i) {
    filled.words[year * HolidayWordsPerYear + i].store(bits[i], std::memory_order_relaxed);
  }
  filled.filled[year].store(true, std::memory_order_release);
}

int32_t filledHoliday(const HolidayYears& years, int32_t persianYear, int32_t persianMonth,
                      int32_t persianDay) {
  if (persianYear < HolidayFirstYear || persianYear > HolidayLastYear || !years.arranges()) {
    return -1;
  }
  if (persianMonth < 1 || persianMonth > MonthSections || persianDay < 1) return -1;
  if (persianDay > (persianMonth <= LongMonths ? LongMonthDays : ShortMonthDays)) return -1;
  const int32_t index = monthOffset(persianMonth) + persianDay - 1;
  if (index >= jalaliMonthDays(persianYear, 12) + monthOffset(12)) return -1;
  const HolidayYears::Years& filled = *years.years_;
  const auto year = static_cast<size_t>(persianYear - HolidayFirstYear);
  if (!filled.filled[year].load(std::memory_order_acquire)) return HolidayYearNotFilled;
  const uint32_t word = filled.words[year * HolidayWordsPerYear + static_cast<size_t>(index / 32)].load(
      std::memory_order_relaxed);
  return static_cast<int32_t>((word >> (index % 32)) & 1);
}
