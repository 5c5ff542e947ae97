/*
 * Lists the occasions of a run of days and turns them into lines of text. comingOccasions walks
 * the days, keeps the official calendar arranged for the day's Persian year, and lets addDay
 * append that day's entries from events.ini, the official calendar and the personal occasions.
 * comingRows passes each entry to comingLine, which joins the distance from today, the weekday,
 * the date in the chosen calendar and the text. The functions work from their arguments and share
 * no changing state.
 */
#include "events/coming_days.h"

#include "calendar/date_formats.h"
#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasions.h"
#include "occasions/official_occasions.h"
#include "occasions/personal_occasions.h"

namespace {
constexpr std::u16string_view LineSeparator = u" \u2014 ";  // an em dash between blanks
constexpr std::u16string_view TextSeparator = u": ";
constexpr char16_t FirstStrongIsolate = u'\u2068';
constexpr char16_t PopDirectionalIsolate = u'\u2069';

// The events.ini holiday of the day in one calendar, when it has one.
void addHoliday(std::vector<ComingOccasion>& out, JulianDay day, const OccasionValue& value, bool predicted) {
  // Only flag 1 counts as a holiday, and one without text gives no entry.
  if (occasionFlag(value) != 1 || occasionText(value).empty()) return;
  out.push_back({day, ComingKind::Holiday, true, predicted, std::u16string(occasionText(value))});
}

// The order of the steps is the order in the list. Whether the day is predicted is found once but
// marks only entries dated by the Hijri calendar, so a Persian holiday in a predicted Hijri month
// stays unmarked.
void addDay(std::vector<ComingOccasion>& out, const CalendarData& data, const OfficialYear& year,
            JulianDay day, CategorySet shown) {
  const CalendarDate p = jdToJalali(day);
  const CalendarDate h = jdToHijri(data.hijri, day);
  const bool predicted = isPredictedHijriDay(data.hijri, day);
  const OccasionValue& persian = persianOccasion(data, p.month, p.day);
  const OccasionValue& hijri = hijriOccasion(data, h.year, h.month, h.day);
  addHoliday(out, day, persian, false);
  addHoliday(out, day, hijri, predicted);
  // events.ini's holidays are named above; the official calendar's own
  // occasions of those days are not.
  const EventsIniDay named{occasionFlag(persian) == 1, occasionFlag(hijri) == 1};
  for (const OfficialOccasion* o : officialOccasionsOn(data.official, year, day, shown, named)) {
    const bool lunar = o->calendar == OccasionCalendar::Hijri;
    out.push_back({day, ComingKind::Official, o->holiday(), lunar && predicted, o->title});
  }
  if (!personalOccasionsPossible(data)) return;
  const DayPersonalOccasions own = personalOccasionsOn(data, day);
  for (int32_t i = 0; i < own.count; ++i) {
    const PersonalOccasion& o = own.items[i];
    if (occasionText(o.value).empty()) continue;
    const bool lunar = o.calendar == OccasionCalendar::Hijri;
    out.push_back({day, ComingKind::Personal, occasionFlag(o.value) == 1, lunar && predicted,
                   std::u16string(occasionText(o.value))});
  }
}

// The Gregorian months as a Persian reader names them.
constexpr std::u16string_view PersianGregorianMonths[12] = {u"ژانویه",  u"فوریه", u"مارس",   u"آوریل",
                                                            u"مه",      u"ژوئن",  u"ژوئیه",  u"اوت",
                                                            u"سپتامبر", u"اکتبر", u"نوامبر", u"دسامبر"};

std::u16string dateInMode(const HijriMonths& hijri, CalendarMode mode, JulianDay day) {
  switch (mode) {
    case ModeMiladi: {
      const CalendarDate g = jdToGregorian(day);
      // Adding 11 modulo 12 turns months 1 to 12 into indexes 0 to 11: January gives 12 % 12 = 0,
      // December 23 % 12 = 11.
      return std::u16string(toPersianDigits(g.day)) + u" " +
             std::u16string(PersianGregorianMonths[(g.month + 11) % 12]);
    }
    case ModeHijri: {
      const CalendarDate h = jdToHijri(hijri, day);
      return std::u16string(toPersianDigits(h.day)) + u" " +
             std::u16string(monthName(HijriMonthNames, h.month));
    }
    // Any mode other than the two above gets the Persian date.
    default: {
      const CalendarDate p = jdToJalali(day);
      return std::u16string(toPersianDigits(p.day)) + u" " +
             std::u16string(monthName(JalaliMonthNames, p.month));
    }
  }
}

// Works on its own copy and removes blanks at the end only, so the separator comingLine adds
// follows the date directly.
std::u16string trimmed(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}
}  // namespace

std::vector<ComingOccasion> comingOccasions(const CalendarData& data, JulianDay from, int32_t count,
                                            CategorySet shown) {
  std::vector<ComingOccasion> out;
  OfficialYear year;
  // The end is excluded: from 100 with count 30 covers 100 to 129, and a count of 0 or less gives
  // an empty list.
  for (JulianDay day = from; day < from + count; ++day) {
    const int32_t persianYear = jdToJalali(day).year;
    // The table is rearranged when the Persian year changes, not for each day, and must match the
    // day's year before addDay uses it.
    if (year.persianYear != persianYear) year = arrangeOfficialYear(data.official, data.hijri, persianYear);
    addDay(out, data, year, day, shown);
  }
  return out;
}

std::u16string distanceText(int32_t daysAhead, bool persian) {
  if (daysAhead == 0) return persian ? u"امروز" : u"today";
  if (daysAhead == 1) return persian ? u"فردا" : u"tomorrow";
  if (persian) return std::u16string(toPersianDigits(daysAhead)) + u" روز دیگر";
  return u"in " + itow(daysAhead) + u" days";
}

std::u16string comingLine(const HijriMonths& hijri, CalendarMode mode, JulianDay today,
                          const ComingOccasion& occasion, bool persian) {
  const int32_t weekday = sundayFirstWeekday(occasion.day);
  std::u16string day(TrayWeekdayNames[0][weekday]);
  day += u" ";
  day += trimmed(dateInMode(hijri, mode, occasion.day));
  day += TextSeparator;
  day += occasion.text;
  if (occasion.predicted) day += u" (" + std::u16string(PredictedHijriMark) + u")";
  // Day numbers subtract to whole days: today 1000 and an occasion on 1003 give 3.
  std::u16string line = distanceText(occasion.day - today, persian);
  line += LineSeparator;
  // In an English line the Persian run keeps its own order.
  if (!persian) {
    line += FirstStrongIsolate;
    line += day;
    line += PopDirectionalIsolate;
  } else {
    line += day;
  }
  return line;
}

std::vector<ComingRow> comingRows(const CalendarData& data, CalendarMode mode, JulianDay today,
                                  CategorySet shown, bool persian) {
  std::vector<ComingRow> rows;
  // The window starts with today itself, so the first distance can be 0, and the day order of
  // comingOccasions carries over to the rows.
  for (const ComingOccasion& o : comingOccasions(data, today, ComingDaysShown, shown)) {
    rows.push_back({o.day, comingLine(data.hijri, mode, today, o, persian)});
  }
  return rows;
}
