/*
 * Turns the official occasions of one Persian year into calendar events. arrangeOfficialYear picks
 * the days, each with an index into calendar.occasions, so both must come from the same calendar
 * object. Each day is then converted to the occasion's own calendar, and that filed date supplies
 * the year of the rule text. One HijriMonths table serves the arrangement, the conversion and the
 * prediction test, which keeps them in agreement.
 */
#include "export/official_export.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasion_categories.h"

namespace {
CalendarDate dateIn(const HijriMonths& hijri, OccasionCalendar calendar, JulianDay jd) {
  switch (calendar) {
    case OccasionCalendar::Persian: return jdToJalali(jd);
    case OccasionCalendar::Gregorian: return jdToGregorian(jd);
    case OccasionCalendar::Hijri: return jdToHijri(hijri, jd);
  }
  return {};
}
constexpr const char* WeekdayCodes[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// The rule of an occasion not given by a fixed day (CalendarEvent::rule).
std::string ruleOf(const OfficialOccasion& o) {
  std::string rule;
  switch (o.rule) {
    case OccasionRule::DayOfMonth: rule = std::to_string(o.day); break;
    case OccasionRule::LastDay: rule = "last"; break;
    case OccasionRule::LastWeekday: rule = std::string("last-") + WeekdayCodes[o.weekday % 7]; break;
    case OccasionRule::LastWeekdayBy:
      rule = std::string("last-") + WeekdayCodes[o.weekday % 7] + "-by-" + std::to_string(o.day);
      break;
    case OccasionRule::NthWeekday: rule = std::to_string(o.nth) + "-" + WeekdayCodes[o.weekday % 7]; break;
  }
  // Only an unshifted day of the month counts as fixed; with an offset it keeps its number as the
  // rule.
  if (o.offsetDays == 0 && o.rule == OccasionRule::DayOfMonth) return {};
  // A negative offset brings its own minus sign: last Wednesday gives "last-wed-1" for -1 and
  // "last-wed+2" for 2.
  if (o.offsetDays > 0) rule += '+';
  if (o.offsetDays != 0) rule += std::to_string(o.offsetDays);
  return rule;
}

// The rule's own year, where an offset may move the day into the year
// before or after.
int32_t ruleYearOf(const OfficialOccasion& o, CalendarDate filed) {
  constexpr int32_t MonthsInYear = 12;
  // Day 1 of month 1 with offset -1 is filed in month 12 of 1404, yet its rule belongs to 1405,
  // giving "1405-1-1-1".
  if (o.offsetDays < 0 && filed.month == MonthsInYear && o.month == 1) return filed.year + 1;
  if (o.offsetDays > 0 && filed.month == 1 && o.month == MonthsInYear) return filed.year - 1;
  return filed.year;
}

// CalendarEvent::rule of an occasion on that date; empty for a fixed day.
std::string ruleTextOf(const OfficialOccasion& o, CalendarDate filed) {
  const std::string rule = ruleOf(o);
  if (rule.empty()) return {};
  return std::to_string(ruleYearOf(o, filed)) + "-" + std::to_string(o.month) + "-" + rule;
}
}  // namespace

std::u16string_view categoryName(OccasionCategory category) { return categoryRow(category).persian; }

std::vector<CalendarEvent> officialYearEvents(const OfficialCalendar& calendar, const HijriMonths& hijri,
                                              int32_t persianYear) {
  std::vector<CalendarEvent> events;
  const OfficialYear year = arrangeOfficialYear(calendar, hijri, persianYear);
  for (const OfficialDay& d : year.days) {
    const OfficialOccasion& o = calendar.occasions[static_cast<size_t>(d.occasion)];
    const bool predicted = o.calendar == OccasionCalendar::Hijri && isPredictedHijriDay(hijri, d.day);
    const CalendarDate filed = dateIn(hijri, o.calendar, d.day);
    // The revision stays 0 here; reviseEvents can set it afterwards.
    events.push_back({d.day, HolidaySource::Official, o.calendar, filed, o.title, o.holiday(), predicted,
                      std::u16string(categoryName(o.category)), 0, ruleTextOf(o, filed)});
  }
  return events;
}
