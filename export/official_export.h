// The official occasions of a Persian year as calendar events, for the
// iCalendar export with every occasion (velmora-ics --occasions).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "export/holiday_calendar.h"
#include "occasions/official_occasions.h"

// The category as the user reads it (Persian).
std::u16string_view categoryName(OccasionCategory category);

// Every occasion of the file in the Persian year, by day and in the file's
// order, with its category; filed under its own calendar's date.
std::vector<CalendarEvent> officialYearEvents(const OfficialCalendar& calendar, const HijriMonths& hijri,
                                              int32_t persianYear);
