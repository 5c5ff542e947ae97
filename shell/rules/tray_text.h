// What the tray shows for a date, and when the timer resets the view; plain
// functions of the date and hour so they can be checked on any machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"
#include "calendar/three_calendar_text.h"

// The tooltip field holds 128 units: 127 characters and the terminating zero.
inline constexpr std::size_t TrayTipUnits = 128;

// The tooltip for the local Gregorian date: the date in the three calendars
// (calendar/three_calendar_text.h), cut to TrayTipUnits - 1 characters.
std::u16string trayTooltipText(const HijriMonths& hijri, CalendarDate today);
// The Persian day of month of the date: the tray icon's identifier and the
// day its picture shows (icon resource IDI_TRAY_DAY_BASE + day).
int32_t trayIconDay(CalendarDate today);
// The timer resets the view to today only during the hour after midnight.
constexpr bool midnightResetDue(int32_t hour) { return hour == 0; }
