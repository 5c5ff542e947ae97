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
  return month <= LongMonths ? (month - 1) * LongMonthDays
                             : LongMonths * LongMonthDays + (month - 1 - LongMonths) * ShortMonthDays;
}

void setDay(uint64_t* year, int64_t index) {
  year[index / 64] |= uint64_t{1} << (index % 64);
}

// The holiday flag of every day of every section of one table, looked up
// once: each of the arranged years asks the same days again, and a lookup
// (a day named outside the table is searched for) costs far more than this.
template <int32_t Sections>
struct SectionHolidays {
  bool day[Sections + 1][TableDays + 1] = {};
  explicit SectionHolidays(const MonthOccasions* sections) {
    for (int32_t section = 1; section <= Sections; ++section) {
      for (int32_t d = 1; d <= TableDays; ++d) {
        day[section][d] = occasionFlagOn(sections, Sections, section, d) == 1;
      }
    }
  }
};
struct TableHolidays {
  SectionHolidays<MonthSections> persian;
  SectionHolidays<HijriSections> hijri;
  explicit TableHolidays(const OccasionTables& t) : persian(t.persian), hijri(t.hijri) {}
};

// The Persian flags by month and day; the Hijri ones month by month, each
// Hijri month placed by its first day (a dozen conversions, not one a day).
void arrangeYear(const HijriMonths& hijri, const TableHolidays& t, int32_t persianYear,
                 uint64_t* bits) {
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  const int32_t length =
      std::min(HolidayYearDays, static_cast<int32_t>(jalaliToJd(persianYear + 1, 1, 1) - first));
  for (int32_t month = 1; month <= MonthSections; ++month) {
    const int32_t days = month <= LongMonths ? LongMonthDays : ShortMonthDays;
    for (int32_t day = 1; day <= days && monthOffset(month) + day - 1 < length; ++day) {
      if (t.persian.day[month][day]) {
        setDay(bits, monthOffset(month) + day - 1);
      }
    }
  }
  const CalendarDate from = jdToHijri(hijri, first);
  const CalendarDate to = jdToHijri(hijri, first + length - 1);
  for (int32_t hy = std::max(1, from.year); hy <= to.year; ++hy) {
    const HijriMonthTable monthTable = hijriMonthTable(hijri, hy);
    for (int32_t hm = hy == from.year ? from.month : 1; hm <= (hy == to.year ? to.month : 12);
         ++hm) {
      const JulianDay start = hijriToJd(hijri, hy, hm, 1);
      const int32_t days =
          std::min(TableDays, static_cast<int32_t>(hijriToJd(hijri, hy, hm + 1, 1) - start));
      const int32_t section = hijriSectionIndex(hm, monthTable);
      for (int32_t day = 1; day <= days; ++day) {
        const int64_t index = int64_t{start} + day - 1 - first;
        if (index >= 0 && index < length && section >= 1 && t.hijri.day[section][day]) {
          setDay(bits, index);
        }
      }
    }
  }
}
}  // namespace

HolidayYears arrangeHolidayYears(const HijriMonths& hijri, const OccasionTables& occasions) {
  HolidayYears years;
  const int32_t count = HolidayLastYear - HolidayFirstYear + 1;
  years.words.assign(static_cast<size_t>(count) * HolidayYears::WordsPerYear, 0);
  const TableHolidays holidays(occasions);
  for (int32_t i = 0; i < count; ++i) {
    arrangeYear(hijri, holidays, HolidayFirstYear + i,
                &years.words[static_cast<size_t>(i) * HolidayYears::WordsPerYear]);
  }
  return years;
}

int32_t arrangedHoliday(const HolidayYears& years, int32_t persianYear, int32_t persianMonth,
                        int32_t persianDay) {
  if (persianYear < HolidayFirstYear || persianYear > HolidayLastYear || years.words.empty()) {
    return -1;
  }
  if (persianMonth < 1 || persianMonth > MonthSections || persianDay < 1) return -1;
  if (persianDay > (persianMonth <= LongMonths ? LongMonthDays : ShortMonthDays)) return -1;
  const int32_t index = monthOffset(persianMonth) + persianDay - 1;
  if (index >= jalaliMonthDays(persianYear, 12) + monthOffset(12)) return -1;
  const uint64_t* bits =
      &years.words[static_cast<size_t>(persianYear - HolidayFirstYear) * HolidayYears::WordsPerYear];
  return static_cast<int32_t>((bits[index / 64] >> (index % 64)) & 1);
}
