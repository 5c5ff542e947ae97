#include "events/lookups/personal_occasions.h"

#include "calendar/data_files.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"

std::u16string personalSectionName(OccasionCalendar calendar, int32_t month,
                                   const HijriMonthTable& monthTable) {
  const char16_t* digit = calendar == OccasionCalendar::Persian     ? u"0"
                          : calendar == OccasionCalendar::Gregorian ? u"1"
                                                                    : u"2";
  std::u16string name = digit + itow(month);
  // Safar as in the shipped file (hijriSectionName): "a" for 29 days, "b" for 30.
  if (calendar == OccasionCalendar::Hijri && month == 2) {
    if (monthTable[2] == 29) name += u'a';
    if (monthTable[2] == 30) name += u'b';
  }
  return name;
}

namespace {
std::u16string personalLookUp(const std::u16string& section, int32_t day) {
  std::u16string value = dataFiles().readString(DataFile::Personal, section, itow(day));
  if (value.size() > MaxProfileValueLength) value.resize(MaxProfileValueLength);
  return value;
}

void addIfFound(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date,
                const HijriMonthTable& table) {
  std::u16string value =
      personalLookUp(personalSectionName(calendar, date.month, table), date.day);
  if (!value.empty()) day.items[day.count++] = {calendar, date, std::move(value)};
}
}  // namespace

DayPersonalOccasions personalOccasionsOn(JulianDay jd) {
  DayPersonalOccasions day;
  if (!personalOccasionsPossible()) return day;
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

// Asked for every day of a page: the answer is kept while the files stay as
// they are.
bool personalOccasionsPossible() {
  static DataFileStamp stamp;
  static bool possible = false;
  if (!stampHolds(stamp, DataFile::Personal)) {
    stamp = currentDataFileStamp(DataFile::Personal);
    possible = dataFiles().mayHoldValues(DataFile::Personal);
  }
  return possible;
}
