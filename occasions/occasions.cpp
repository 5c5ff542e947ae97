// isHoliday runs for every day of every painted month: it reads the flags
// the value holds beside the occasions.
#include "occasions/occasions.h"

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "occasions/personal_occasions.h"

namespace {
// The table section of the Hijri date's month; only Safar's depends on the
// month table of its year.
int32_t hijriSectionOf(const CalendarData& data, int32_t hijriYear, int32_t hijriMonth) {
  if (hijriMonth != 2) return hijriSectionIndex(hijriMonth, HijriMonthTable{});
  return hijriSectionIndex(2, hijriMonthTable(data.hijri, hijriYear));
}

int32_t hijriFlag(const CalendarData& data, const CalendarDate& hijri) {
  if (hijri.year <= 0) return 0;
  return occasionFlagOn(data.occasions.hijri, HijriSections, hijriSectionOf(data, hijri.year, hijri.month),
                        hijri.day);
}

// The first test of a day of a year no one has asked for: out of line, so
// that the test of a day of a filled year stays short.
__attribute__((noinline)) int32_t holidayAfterFilling(const CalendarData& data, int32_t persianYear,
                                                      int32_t persianMonth, int32_t persianDay) {
  fillHolidayYear(data.holidays, data.hijri, data.occasions, persianYear);
  return filledHoliday(data.holidays, persianYear, persianMonth, persianDay);
}
}  // namespace

OccasionValue persianOccasion(const CalendarData& data, int32_t persianMonth, int32_t persianDay) {
  return occasionOn(data.occasions.persian, MonthSections, persianMonth, persianDay);
}

OccasionValue hijriOccasion(const CalendarData& data, int32_t hijriYear, int32_t hijriMonth,
                            int32_t hijriDay) {
  const int32_t section = hijriYear > 0 ? hijriSectionOf(data, hijriYear, hijriMonth) : 0;
  return occasionOn(data.occasions.hijri, HijriSections, section, hijriDay);
}

int32_t isPersonalHoliday(const CalendarData& data, JulianDay jd) {
  if (!personalOccasionsPossible(data)) return 0;
  const DayPersonalOccasions day = personalOccasionsOn(data, jd);
  for (int32_t i = 0; i < day.count; ++i) {
    if (occasionFlag(day.items[i].value) == 1) return 1;
  }
  return 0;
}

int32_t isHoliday(const CalendarData& data, int32_t persianYear, int32_t persianMonth, int32_t persianDay) {
  int32_t arranged = filledHoliday(data.holidays, persianYear, persianMonth, persianDay);
  if (arranged == HolidayYearNotFilled) {
    arranged = holidayAfterFilling(data, persianYear, persianMonth, persianDay);
  }
  if (arranged == 1) return 1;
  if (arranged == 0) {
    if (!personalOccasionsPossible(data)) return 0;
    return isPersonalHoliday(data, jalaliToJd(persianYear, persianMonth, persianDay));
  }
  // A day the year does not have (30 Esfand of a common year) is none.
  if (persianMonth < 1 || persianMonth > 12 || persianDay < 1 ||
      persianDay > jalaliMonthDays(persianYear, persianMonth)) {
    return 0;
  }
  if (occasionFlagOn(data.occasions.persian, MonthSections, persianMonth, persianDay) == 1) {
    return 1;
  }
  const JulianDay jd = jalaliToJd(persianYear, persianMonth, persianDay);
  if (hijriFlag(data, jdToHijri(data.hijri, jd)) == 1) return 1;
  // The user's own occasions with flag 1 are red like the official holidays.
  return isPersonalHoliday(data, jd);
}
