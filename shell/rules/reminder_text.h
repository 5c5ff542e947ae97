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

// The balloon's text field holds 256 units, its title 64.
inline constexpr std::size_t BalloonTextUnits = 256;
inline constexpr std::size_t BalloonTitleUnits = 64;

// text cut to at most limit units, never between the two halves of a
// surrogate pair; a cut text ends in "…".
std::u16string cutCleanly(std::u16string_view text, std::size_t limit);
// The texts of the day's personal occasions, Persian, Gregorian, Hijri.
std::vector<std::u16string> personalTextsOn(const CalendarData& data, JulianDay jd);
// The official holidays (flag 1 of events.ini) and then the personal
// occasions of the day.
std::vector<std::u16string> reminderTextsOn(const CalendarData& data, JulianDay jd);
// The date tooltip followed by one line per personal occasion of today,
// within the tooltip's 127 units: whole lines while they fit, then the
// first line that does not, cut.
std::u16string trayTooltipWithOccasions(const CalendarData& data, CalendarDate today);
// "امروز: …" and "فردا: …" lines; empty when neither day has anything.
std::u16string reminderText(const CalendarData& data, CalendarDate today);
// Whether the reminder is due: enabled and not yet shown on this day.
constexpr bool reminderDue(bool enabled, JulianDay lastShown, JulianDay today) {
  return enabled && lastShown != today;
}
