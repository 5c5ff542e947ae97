// What the tray says about the occasions of a day: the personal occasions
// under the date tooltip, and the once-a-day reminder balloon with today's
// and tomorrow's holidays and personal occasions.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "occasions/calendar_data.h"
#include "occasions/official_occasions.h"

// Iran's official calendar as the tray shows it: which file and which
// categories; no calendar means none is shown.
struct TrayOfficial {
  const OfficialCalendar* calendar = nullptr;
  CategorySet shown = AllCategories;
};

// The balloon's text field holds 256 units, its title 64.
inline constexpr std::size_t BalloonTextUnits = 256;
inline constexpr std::size_t BalloonTitleUnits = 64;

// text cut to at most limit units, never between the two halves of a
// surrogate pair; a cut text ends in "…".
std::u16string cutCleanly(std::u16string_view text, std::size_t limit);
// The texts of the day's personal occasions, Persian, Gregorian, Hijri.
std::vector<std::u16string> personalTextsOn(const CalendarData& data, JulianDay jd);
// The titles of the day's official occasions in the shown categories, less
// those marked as filed in events.ini where eventsIni says it has them.
std::vector<std::u16string> officialTextsOn(const HijriMonths& hijri, const TrayOfficial& official,
                                            JulianDay jd, EventsIniDay eventsIni);
// The official holidays (flag 1 of events.ini), the day's official
// occasions that these do not name, and then the personal occasions.
std::vector<std::u16string> reminderTextsOn(const CalendarData& data, JulianDay jd,
                                            const TrayOfficial& official = {});
// The day's official holidays alone: events.ini's and the official
// calendar's holidays that these do not name. Neither Fridays nor the
// user's own occasions marked as holidays: the first come every week, the
// second have their own lead times.
std::vector<std::u16string> officialHolidayTextsOn(const CalendarData& data, JulianDay jd,
                                                   const TrayOfficial& official = {});
// The date tooltip followed by one line per personal occasion of today and
// then per official occasion, within the tooltip's 127 units: whole lines
// while they fit, then the first line that does not, cut.
std::u16string trayTooltipWithOccasions(const CalendarData& data, CalendarDate today,
                                        const TrayOfficial& official = {});
// The user's occasions of the days after tomorrow whose lead time began
// after lastShown (the last day a balloon was due) and by today: "text
// (۳ روز دیگر)". So each is named once, and one whose lead began while the
// computer was off comes at the next start while its day is still ahead.
std::vector<std::u16string> aheadTextsOn(const CalendarData& data, JulianDay today, JulianDay lastShown);
// "امروز: …", "فردا: …" and "پیش رو: …" lines; empty when no day has
// anything. lastShown as for aheadTextsOn; by default yesterday.
std::u16string reminderText(const CalendarData& data, CalendarDate today, const TrayOfficial& official = {},
                            JulianDay lastShown = 0);
// The parts of one balloon that are due on a day, each turned on by its own
// menu item and noted as done by its own last day.
struct DueReminders {
  bool occasions = false;       // "Reminders": today's, tomorrow's and the lead times
  JulianDay occasionsLast = 0;  // as lastShown of reminderText
  bool holidays = false;        // the official holidays, on the day before
  JulianDay holidaysLast = 0;   // the last day they were due; 0: yesterday
};
// The balloon of the parts due: first "فردا تعطیل است: …" with tomorrow's
// official holidays, after "امروز تعطیل است: …" with today's when the day
// before had no balloon due (the computer was off), then reminderText's
// lines without the holidays named above them. Empty when nothing is due
// or the due parts have nothing to say.
std::u16string reminderBalloonText(const CalendarData& data, CalendarDate today, const TrayOfficial& official,
                                   const DueReminders& due);
// Whether the reminder is due: enabled and not yet shown on this day.
constexpr bool reminderDue(bool enabled, JulianDay lastShown, JulianDay today) {
  return enabled && lastShown != today;
}
// What the settings hold of the reminders: each part's switch and the last
// day it was due (0: never).
struct ReminderSettings {
  bool occasions = false;
  JulianDay occasionsLast = 0;
  bool holidays = false;
  JulianDay holidaysLast = 0;
  bool operator==(const ReminderSettings&) const = default;
};
// The parts due on the day: each that is on and was not due on it yet.
// Before the first balloon the lead times count from a day before each of
// them could begin, so none is lost.
DueReminders dueReminders(const ReminderSettings& stored, JulianDay today);
// The settings once the day's balloon is done: each part that was due is
// noted as done on the day, even when it had nothing to say.
ReminderSettings notedAsDone(ReminderSettings stored, const DueReminders& due, JulianDay today);
