// The shipped holidays (flag 1 of events.ini, Persian and Hijri sections) of
// the Persian years the page mostly shows, arranged by day when the data
// value is built, so that the page's test of every day is a bit, not a
// Hijri conversion.
#pragma once
#include <cstdint>
#include <vector>

#include "calendar/hijri_calendar.h"
#include "occasions/occasion_tables.h"

// Persian years arranged: about 622 to 2220 AD.
inline constexpr int32_t HolidayFirstYear = 1;
inline constexpr int32_t HolidayLastYear = 1600;
inline constexpr int32_t HolidayYearDays = 366;

class HolidayYears;
HolidayYears arrangeHolidayYears(const HijriMonths& hijri, const OccasionTables& occasions);
// 1 or 0 for a day of an arranged year, -1 when the year is not arranged or
// the date is no day of it.
int32_t arrangedHoliday(const HolidayYears& years, int32_t persianYear, int32_t persianMonth,
                        int32_t persianDay);

// Made and asked only through the two functions above, so that how the
// years are held (all at once today) can change without their callers.
class HolidayYears {
 public:
  static constexpr int32_t WordsPerYear = (HolidayYearDays + 63) / 64;

 private:
  // Bit (day of year) of year HolidayFirstYear + i at words_[i * WordsPerYear].
  std::vector<uint64_t> words_;
  friend HolidayYears arrangeHolidayYears(const HijriMonths& hijri, const OccasionTables& occasions);
  friend int32_t arrangedHoliday(const HolidayYears& years, int32_t persianYear, int32_t persianMonth,
                                 int32_t persianDay);
};
