// What the window's navigation controls say about the shown month: the
// year edit's text and the month list's position, as the page's grid shows
// them. The window sets them when its view changes; the page tool lists
// them with the page's drawing operations.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

struct ShownMonth {
  std::u16string yearText;  // in the mode's digits: Persian, ASCII or Arabic-Indic
  int32_t monthIndex;       // 0-based position in the mode's month list
};
ShownMonth shownMonth(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate);
