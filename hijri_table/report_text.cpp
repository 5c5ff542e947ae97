/*
 * Formats day numbers, thresholds, places and shares as short strings for reports. Both date
 * functions convert through jdToGregorian first, so they agree on the day and differ only in
 * layout.
 */
#include "hijri_table/report_text.h"

#include <cstdio>

#include "calendar/day_numbers.h"

namespace hijri_table {
namespace {

// Index 0 holds month 1, hence the month - 1 in the lookup.
const char* const HijriMonthNamesLatin[12] = {
    "Muharram", "Safar",  "Rabi al-Awwal", "Rabi al-Thani", "Jumada al-Ula", "Jumada al-Akhirah",
    "Rajab",    "Shaban", "Ramadan",       "Shawwal",       "Dhu al-Qadah",  "Dhu al-Hijjah"};
const char* const GregorianMonthNames[12] = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};

}  // namespace

std::string gregorianText(JulianDay jd) {
  const CalendarDate g = jdToGregorian(jd);
  return std::to_string(g.day) + " " + GregorianMonthNames[g.month - 1] + " " + std::to_string(g.year);
}

std::string isoDate(JulianDay jd) {
  const CalendarDate g = jdToGregorian(jd);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", g.year, g.month, g.day);
  return buf;
}

std::string formatThreshold(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", t);
  return buf;
}

std::string placeText(const Observer& at) {
  // The comparison is exact: a place a fraction of a degree away is printed as coordinates.
  if (at.latitude == Tehran.latitude && at.longitude == Tehran.longitude) return "Tehran";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f N %.2f E", at.latitude, at.longitude);
  return buf;
}

std::string percent(int32_t part, int32_t whole) {
  char buf[32];
  // The factor 100.0 moves the sum to floating point before the division, so 1 of 3 gives 33.3 and
  // a large part cannot overflow.
  std::snprintf(buf, sizeof buf, "%.1f", whole > 0 ? 100.0 * part / whole : 0.0);
  return buf;
}

// There is no range check: month must be 1 to 12.
const char* hijriMonthNameLatin(int32_t month) { return HijriMonthNamesLatin[month - 1]; }

}  // namespace hijri_table
