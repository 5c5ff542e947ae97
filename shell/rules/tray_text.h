// What the tray shows for a date, and when the timer resets the view; plain
// functions of the date and hour so they can be checked on any machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

// The tooltip field holds 128 units: 127 characters and the terminating zero.
inline constexpr std::size_t TrayTipUnits = 128;
inline constexpr std::u16string_view TrayTipFormat = u" %s,%d %s,%d\n%s,%d %s,%d\n%s,%d %s,%d";

// The tooltip for the local Gregorian date: weekday, day, month and year in
// the Persian, Gregorian and Hijri calendars, one calendar per line, cut to
// TrayTipUnits - 1 characters. A Hijri date in a predicted month of
// calendar.ini is followed by PredictedHijriMark.
std::u16string trayTooltipText(const HijriMonths& hijri, CalendarDate today);
// The Persian day of month of the date: the tray icon's identifier and the
// day its picture shows (icon resource IDI_TRAY_DAY_BASE + day).
int32_t trayIconDay(CalendarDate today);
// The timer resets the view to today only during the hour after midnight.
constexpr bool midnightResetDue(int32_t hour) { return hour == 0; }

// printf for the two conversions the tooltip uses: each %s takes the next
// text and each %d the next number, in the order given; "%%" is a percent
// sign. The result is cut to limit characters.
struct FormatArgument {
  std::u16string_view text;
  int32_t number;
  bool isNumber;
};
std::u16string formatText(std::u16string_view format, const FormatArgument* arguments,
                          std::size_t count, std::size_t limit);
