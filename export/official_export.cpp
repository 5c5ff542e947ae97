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
}  // namespace

std::u16string_view categoryName(OccasionCategory category) { return categoryRow(category).persian; }

std::vector<CalendarEvent> officialYearEvents(const OfficialCalendar& calendar,
                                              const HijriMonths& hijri, int32_t persianYear) {
  std::vector<CalendarEvent> events;
  const OfficialYear year = arrangeOfficialYear(calendar, hijri, persianYear);
  for (const OfficialDay& d : year.days) {
    const OfficialOccasion& o = calendar.occasions[static_cast<size_t>(d.occasion)];
    const bool predicted = o.calendar == OccasionCalendar::Hijri && isPredictedHijriDay(hijri, d.day);
    events.push_back({d.day, HolidaySource::Official, o.calendar, dateIn(hijri, o.calendar, d.day),
                      o.title, o.holiday(), predicted, std::u16string(categoryName(o.category))});
  }
  return events;
}
