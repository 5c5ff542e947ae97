// What the window's controls and its screen-reader name say about the shown
// date: the year edit's text and the month list's position as the page's
// grid shows them, and the page's name.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"
#include "page/shown_month.h"

// The shown month and year, then today's Persian date, in Persian words and
// digits throughout (Miladi Mode's months by their Persian names) and without
// commas: "دی ۱۴۰۵، امروز: ۳ دی ۱۴۰۵", "ژانویه ۲۰۲۷، امروز: ۱۱ دی ۱۴۰۵".
std::u16string pageName(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                        CalendarDate today);
