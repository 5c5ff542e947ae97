#include "occasions/personal_occasions.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"

namespace {
void addIfFound(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date,
                const OccasionValue& value, PersonalRepeat repeat = PersonalRepeat::Yearly) {
  if (!value.empty() && day.count < MaxPersonalPerDay) day.items[day.count++] = {calendar, date, value, repeat};
}

// Those of every month on the date; on the month's last day also those of
// the days past it (a 31st on a 30th or 29th).
void addMonthly(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date, bool lastDay,
                const MonthOccasions& monthly) {
  const int32_t through = lastDay ? TableDays : date.day;
  for (int32_t d = date.day; d <= through; ++d) {
    addIfFound(day, calendar, {date.year, date.month, d}, occasionOnDay(monthly, d),
               PersonalRepeat::Monthly);
  }
}

void addOnce(DayPersonalOccasions& day, const OccasionTables& own, OccasionCalendar calendar, CalendarDate date) {
  for (const OnceSection& s : own.once) {
    if (s.calendar == calendar && s.year == date.year && s.month == date.month) {
      addIfFound(day, calendar, date, occasionOnDay(s.days, date.day), PersonalRepeat::Once);
    }
  }
}
}  // namespace

DayPersonalOccasions personalOccasionsOn(const CalendarData& data, JulianDay jd) {
  DayPersonalOccasions day;
  if (!personalOccasionsPossible(data)) return day;
  const OccasionTables& own = data.personal;
  const CalendarDate persian = jdToJalali(jd);
  addIfFound(day, OccasionCalendar::Persian, persian,
             occasionOn(own.persian, MonthSections, persian.month, persian.day));
  const CalendarDate gregorian = jdToGregorian(jd);
  addIfFound(day, OccasionCalendar::Gregorian, gregorian,
             occasionOn(own.gregorian, MonthSections, gregorian.month, gregorian.day));
  // As in the shipped file, a Hijri year of 0 or less has no occasions; only
  // Safar needs its year's table.
  const CalendarDate hijri = jdToHijri(data.hijri, jd);
  if (hijri.year > 0) {
    const HijriMonthTable table =
        hijri.month == 2 ? hijriMonthTable(data.hijri, hijri.year) : HijriMonthTable{};
    addIfFound(day, OccasionCalendar::Hijri, hijri,
               occasionOn(own.hijri, HijriSections, hijriSectionIndex(hijri.month, table),
                          hijri.day));
  }
  addMonthly(day, OccasionCalendar::Persian, persian, jdToJalali(jd + 1).day == 1, own.persianMonthly);
  if (hijri.year > 0) {
    addMonthly(day, OccasionCalendar::Hijri, hijri, jdToHijri(data.hijri, jd + 1).day == 1, own.hijriMonthly);
  }
  if (!own.once.empty()) {
    addOnce(day, own, OccasionCalendar::Persian, persian);
    addOnce(day, own, OccasionCalendar::Gregorian, gregorian);
    if (hijri.year > 0) addOnce(day, own, OccasionCalendar::Hijri, hijri);
  }
  return day;
}
