// Occasions of events.ini and the holiday test, read from the data value.
#pragma once
#include <cstdint>

#include "occasions/calendar_data.h"

// Key day of section "0" + month.
OccasionValue persianOccasion(const CalendarData& data, int32_t persianMonth, int32_t persianDay);
// Key day of the Hijri section of that month in that year; empty for a
// Hijri year of 0 or less, which has no occasions.
OccasionValue hijriOccasion(const CalendarData& data, int32_t hijriYear, int32_t hijriMonth,
                            int32_t hijriDay);
// 1 when one of the user's own occasions of the day
// (occasions/personal_occasions.h) has flag 1.
int32_t isPersonalHoliday(const CalendarData& data, JulianDay jd);
// 1 when the Persian date is a holiday by its Persian or its Hijri occasion,
// or by one of the user's own occasions.
int32_t isHoliday(const CalendarData& data, int32_t persianYear, int32_t persianMonth, int32_t persianDay);
