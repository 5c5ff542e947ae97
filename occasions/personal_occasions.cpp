/*
 * Gathers the user's own occasions of one day: the day number is turned into a Persian, a
 * Gregorian and a Hijri date, and each is looked up in the tables of data.personal. Yearly finds
 * come first, then monthly ones, then those of a single year, and all are appended to one fixed
 * array through addIfFound, so this order decides which are kept when it fills up. Lead times come
 * last, as they are set on items already gathered.
 */
#include "occasions/personal_occasions.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/persian_calendar.h"

namespace {
void addIfFound(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date, OccasionValue value,
                PersonalRepeat repeat = PersonalRepeat::Yearly) {
  // An empty value means that the day has no occasion; once MaxPersonalPerDay items are held,
  // further finds are dropped instead of written past the array.
  if (!value.empty() && day.count < MaxPersonalPerDay)
    day.items[day.count++] = {calendar, date, value, repeat};
}

// Those of every month on the date; on the month's last day also those of
// the days past it (a 31st on a 30th or 29th).
void addMonthly(DayPersonalOccasions& day, OccasionCalendar calendar, CalendarDate date, bool lastDay,
                const MonthOccasions& monthly) {
  const int32_t through = lastDay ? TableDays : date.day;
  for (int32_t d = date.day; d <= through; ++d) {
    // The item keeps d, not the day it is shown on: an occasion of the 31st shown on a 30th is
    // still matched with the lead time filed under 31.
    addIfFound(day, calendar, {date.year, date.month, d}, occasionOnDay(monthly, d), PersonalRepeat::Monthly);
  }
}

void addOnce(DayPersonalOccasions& day, const OccasionTables& own, OccasionCalendar calendar,
             CalendarDate date) {
  for (const OnceSection& s : own.once) {
    if (s.calendar == calendar && s.year == date.year && s.month == date.month) {
      addIfFound(day, calendar, date, occasionOnDay(s.days, date.day), PersonalRepeat::Once);
    }
  }
}

// The lead times of the day's occasions, from the user's [remind] section.
void addLeadTimes(DayPersonalOccasions& day, const std::vector<LeadTime>& leads) {
  for (int32_t i = 0; i < day.count; ++i) {
    PersonalOccasion& o = day.items[i];
    const std::u16string key =
        leadKey(personalSectionName(o.calendar, o.date.month, o.repeat, o.date.year), o.date.day);
    for (const LeadTime& lead : leads) {
      // The search runs on after a match, so of two leads with the same key the later one wins;
      // without a match leadDays stays 0.
      if (lead.key == key) o.leadDays = lead.days;
    }
  }
}
}  // namespace

std::u16string personalSectionName(OccasionCalendar calendar, int32_t month, PersonalRepeat repeat,
                                   int32_t year) {
  switch (repeat) {
    case PersonalRepeat::Monthly: return monthlySectionName(calendar);
    case PersonalRepeat::Once: return onceSectionName(calendar, month, year);
    case PersonalRepeat::Yearly: break;
  }
  // The year plays no part in a yearly name: a default month table is passed, whatever the year.
  return occasionSectionName(calendar, month, HijriMonthTable{});
}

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
               occasionOn(own.hijri, HijriSections, hijriSectionIndex(hijri.month, table), hijri.day));
  }
  // A day is its month's last when the next day number falls on day 1, which spares a look at
  // month lengths.
  addMonthly(day, OccasionCalendar::Persian, persian, jdToJalali(jd + 1).day == 1, own.persianMonthly);
  if (hijri.year > 0) {
    addMonthly(day, OccasionCalendar::Hijri, hijri, jdToHijri(data.hijri, jd + 1).day == 1, own.hijriMonthly);
  }
  if (!own.once.empty()) {
    addOnce(day, own, OccasionCalendar::Persian, persian);
    addOnce(day, own, OccasionCalendar::Gregorian, gregorian);
    if (hijri.year > 0) addOnce(day, own, OccasionCalendar::Hijri, hijri);
  }
  if (!own.leads.empty()) addLeadTimes(day, own.leads);
  return day;
}
