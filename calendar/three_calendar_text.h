// A day in the three calendars as text, one calendar a line: the tray's
// tooltip and velmora-convert's answer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

inline constexpr std::u16string_view ThreeCalendarFormat = u" %s,%d %s,%d\n%s,%d %s,%d\n%s,%d %s,%d";

// Weekday, day, month and year of the Gregorian date in the Persian,
// Gregorian and Hijri calendars, by ThreeCalendarFormat. A Hijri date in a
// predicted month of calendar.ini is followed by PredictedHijriMark.
std::u16string threeCalendarText(const HijriMonths& hijri, CalendarDate gregorian);

// printf for the two conversions the text uses: each %s takes the next
// text and each %d the next number, in the order given; "%%" is a percent
// sign. The result is cut to limit characters.
struct FormatArgument {
  std::u16string_view text;
  int32_t number;
  bool isNumber;
};
std::u16string formatText(std::u16string_view format, const FormatArgument* arguments, std::size_t count,
                          std::size_t limit);
