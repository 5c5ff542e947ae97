// Small text pieces shared by the reports and the calendar.ini header:
// dates, percentages, thresholds, places.
#pragma once
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "hijri_table/lunar_visibility.h"

namespace hijri_table {

// "1 January 2026".
std::string gregorianText(JulianDay jd);
// "2026-01-01".
std::string isoDate(JulianDay jd);
// The Latin name of Hijri month 1 to 12, e.g. "Jumada al-Ula".
const char* hijriMonthNameLatin(int32_t month);
// A threshold with three decimals.
std::string formatThreshold(double t);
// "Tehran", or "LAT N LON E".
std::string placeText(const Observer& at);
// part of whole in percent with one decimal; "0.0" when whole is 0.
std::string percent(int32_t part, int32_t whole);

}  // namespace hijri_table
