#include "events/lookups/personal_occasions.h"

#include "calendar/data_files.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"

std::u16string personalSectionName(OccasionCalendar calendar, int32_t month,
                                   const HijriMonthTable& monthTable) {
  if (calendar == OccasionCalendar::Hijri) return hijriSectionName(month, monthTable);
  return (calendar == OccasionCalendar::Persian ? u"0" : u"1") + itow(month);
}

namespace {
OccasionValue personalLookUp(const std::u16string& section, int32_t day) {
  OccasionValue value = dataFiles().readString(DataFile::Personal, section, itow(day));
  if (value.size() > MaxProfileValueLength) value.resize(MaxProfileValueLength);
  return value;
}

void addIfFound(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date,
                const HijriMonthTable& table) {
  OccasionValue value =
      personalLookUp(personalSectionName(calendar, date.month, table), date.day);
  if (!value.empty()) day.items[day.count++] = {calendar, date, std::move(value)};
}
}  // namespace

DayPersonalOccasions personalOccasionsOn(JulianDay jd) {
  DayPersonalOccasions day;
  // Without a personal file the shipped pages keep their cost.
  if (!dataFiles().mayHoldValues(DataFile::Personal)) return day;
  const HijriMonthTable none{};
  addIfFound(day, OccasionCalendar::Persian, jdToJalali(jd), none);
  addIfFound(day, OccasionCalendar::Gregorian, jdToGregorian(jd), none);
  // As in the shipped file, a Hijri year of 0 or less has no occasions; only
  // Safar needs its year's table.
  const CalendarDate hijri = jdToHijri(jd);
  if (hijri.year > 0) {
    addIfFound(day, OccasionCalendar::Hijri, hijri,
               hijri.month == 2 ? hijriMonthTable(hijri.year) : none);
  }
  return day;
}

int32_t isPersonalHoliday(JulianDay jd) {
  const DayPersonalOccasions day = personalOccasionsOn(jd);
  for (int32_t i = 0; i < day.count; ++i) {
    if (occasionFlag(day.items[i].value) == 1) return 1;
  }
  return 0;
}
