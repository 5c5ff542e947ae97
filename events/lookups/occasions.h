// Occasions of events.ini and the holiday test. Every lookup reads the file
// through the data-file reader in force; nothing is kept between calls.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/hijri_calendar.h"

// A value of events.ini: text, one separator character, then the flag digit.
// At most 79 units; empty when there is no occasion.
using OccasionValue = std::u16string;

// Key itow(day) of section "0" + itow(month).
OccasionValue persianOccasion(int32_t persianMonth, int32_t persianDay);
// "2" + itow(month), with "a" or "b" for a Safar of 29 or 30 days.
std::u16string hijriSectionName(int32_t hijriMonth, const HijriMonthTable& monthTable);
// Key itow(day) of the Hijri section of that month in that year; empty for a
// Hijri year of 0 or less, which has no occasions.
OccasionValue hijriOccasion(int32_t hijriYear, int32_t hijriMonth, int32_t hijriDay);
// The decimal-digit value of the last character, else 0; 1 marks a holiday.
int32_t occasionFlag(std::u16string_view value);
// The value less its last two characters (separator and flag).
std::u16string_view occasionText(std::u16string_view value);
// 1 when one of the user's own occasions of the day
// (events/lookups/personal_occasions.h) has flag 1.
int32_t isPersonalHoliday(JulianDay jd);
// 1 when the Persian date is a holiday by its Persian or its Hijri occasion,
// or by one of the user's own occasions.
int32_t isHoliday(int32_t persianYear, int32_t persianMonth, int32_t persianDay);
