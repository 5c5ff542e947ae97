// What the window's controls and its screen-reader name say about the shown
// date: the year edit's text and the month list's position as the page's
// grid shows them, and the page's name.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"

struct ShownMonth {
  std::u16string yearText;  // in the mode's digits: Persian, ASCII or Arabic-Indic
  int32_t monthIndex;       // 0-based position in the mode's month list
};
ShownMonth shownMonth(CalendarMode mode, CalendarDate viewDate);

// The shown month and year, then today's Persian date, in Persian digits
// throughout and without commas: "دی ۱۴۰۵، امروز: ۳ دی ۱۴۰۵".
std::u16string pageName(CalendarMode mode, CalendarDate viewDate, CalendarDate today);
