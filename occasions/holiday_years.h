// The shipped holidays (flag 1 of events.ini, Persian and Hijri sections) of
// the Persian years the page mostly shows, arranged by day, so that the
// page's test of every day is a bit, not a Hijri conversion. A year is
// arranged when it is first asked for (about 26 thousand instructions), not
// all 1600 when the value is built: the value is shared read-only by the
// window's paint and other threads, so a year is published through atomics:
// its words, then its flag (release). Two threads that fill one year at
// once write the same words; no lock is taken (a mutex would bring the
// threads library into every program).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "calendar/hijri_calendar.h"
#include "occasions/occasion_tables.h"

// Persian years arranged: about 622 to 2220 AD.
inline constexpr int32_t HolidayFirstYear = 1;
inline constexpr int32_t HolidayLastYear = 1600;
inline constexpr int32_t HolidayYearDays = 366;
inline constexpr int32_t HolidayYearCount = HolidayLastYear - HolidayFirstYear + 1;
// 32-bit words: always lock-free, also on 32-bit Windows.
inline constexpr int32_t HolidayWordsPerYear = (HolidayYearDays + 31) / 32;

class HolidayYears {
 public:
  // Arranges nothing: every answer is -1.
  HolidayYears() = default;
  HolidayYears(HolidayYears&&) noexcept = default;
  HolidayYears& operator=(HolidayYears&&) noexcept = default;
  // A copy arranges its years afresh, from the tables it is then asked with.
  HolidayYears(const HolidayYears& other) : years_(freshLike(other)) {}
  HolidayYears& operator=(const HolidayYears& other) {
    if (this != &other) years_ = freshLike(other);
    return *this;
  }

  // Arranges each year when it is first asked for.
  static HolidayYears onDemand() {
    HolidayYears years;
    years.years_ = std::make_unique<Years>();
    return years;
  }
  bool arranges() const { return years_ != nullptr; }

 private:
  // The filled years.
  struct Years {
    // Set, with release, after the year's words are written.
    std::array<std::atomic<bool>, HolidayYearCount> filled{};
    // Bit (day of year) d of year HolidayFirstYear + i at words[i * HolidayWordsPerYear + d / 32].
    std::array<std::atomic<uint32_t>, static_cast<size_t>(HolidayYearCount) * HolidayWordsPerYear> words{};
  };

  static std::unique_ptr<Years> freshLike(const HolidayYears& other) {
    return other.arranges() ? std::make_unique<Years>() : nullptr;
  }
  std::unique_ptr<Years> years_;  // null when nothing is arranged
  friend int32_t filledHoliday(const HolidayYears&, int32_t, int32_t, int32_t);
  friend void fillHolidayYear(const HolidayYears&, const HijriMonths&, const OccasionTables&, int32_t);
};

// 1 or 0 for a day of a filled year, -1 when the year is not arranged or
// the date is no day of it, HolidayYearNotFilled when no one has asked for
// the year before.
inline constexpr int32_t HolidayYearNotFilled = -2;
int32_t filledHoliday(const HolidayYears& years, int32_t persianYear, int32_t persianMonth,
                      int32_t persianDay);
// Fills the year (one of HolidayFirstYear to HolidayLastYear) from hijri and
// occasions; filling it again, or at once from another thread, writes the
// same words.
void fillHolidayYear(const HolidayYears& years, const HijriMonths& hijri, const OccasionTables& occasions,
                     int32_t persianYear);
