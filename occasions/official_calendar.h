// The types of Iran's official calendar (official-occasions.txt): its
// occasions, their rules and categories. Part of the data value
// (calendar_data.h); parsed and arranged by official_occasions.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "occasions/occasion_tables.h"

enum class OccasionCategory : uint8_t { Holiday, National, Religious, International, Ancient };
inline constexpr int32_t OccasionCategoryCount = 5;

// Which categories are shown, one bit per category; official holidays are
// always shown whatever their bit says.
using CategorySet = uint32_t;
constexpr CategorySet categoryBit(OccasionCategory c) { return CategorySet{1} << static_cast<uint32_t>(c); }
inline constexpr CategorySet AllCategories = (CategorySet{1} << OccasionCategoryCount) - 1;
constexpr bool categoryShown(CategorySet shown, OccasionCategory c) {
  return c == OccasionCategory::Holiday || (shown & categoryBit(c)) != 0;
}

enum class OccasionRule : uint8_t {
  DayOfMonth,     // day D of month M
  LastDay,        // the month's last day
  LastWeekday,    // the last such weekday of the month
  LastWeekdayBy,  // the last such weekday on or before day D of the month
  NthWeekday,     // the nth such weekday of the month
};

struct OfficialOccasion {
  OccasionCalendar calendar = OccasionCalendar::Persian;
  OccasionRule rule = OccasionRule::DayOfMonth;
  int32_t onlyYear = 0;  // in the occasion's calendar; 0 for every year
  int32_t month = 0;
  int32_t day = 0;         // DayOfMonth, LastWeekdayBy
  int32_t weekday = 0;     // 0 = Sunday ... 6 = Saturday
  int32_t nth = 0;         // NthWeekday: 1 to 5
  int32_t offsetDays = 0;  // days after (+) or before (-) the date the rule gives
  OccasionCategory category = OccasionCategory::National;
  bool sameAsEventsIni = false;  // events.ini files it on that day
  std::u16string title;
  bool holiday() const { return category == OccasionCategory::Holiday; }
};

struct OfficialCalendar {
  std::vector<OfficialOccasion> occasions;
  std::vector<int32_t> badLines;  // 1-based numbers of lines that were not understood
};
