// Iran's official calendar (events/official-occasions.txt) as one value:
// parsed once from the file's text, then handed down by const reference.
// A Persian year's occasions are arranged once into a table by day, so a
// day's or a month's occasions are a range of it, never a search.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"
#include "events/lookups/personal_occasions.h"

enum class OccasionCategory : uint8_t { Holiday, National, Religious, International, Ancient };
inline constexpr int32_t OccasionCategoryCount = 5;

// Which categories are shown, one bit per category; official holidays are
// always shown whatever their bit says.
using CategorySet = uint32_t;
constexpr CategorySet categoryBit(OccasionCategory c) {
  return CategorySet{1} << static_cast<uint32_t>(c);
}
inline constexpr CategorySet AllCategories = (CategorySet{1} << OccasionCategoryCount) - 1;
constexpr bool categoryShown(CategorySet shown, OccasionCategory c) {
  return c == OccasionCategory::Holiday || (shown & categoryBit(c)) != 0;
}

enum class OccasionRule : uint8_t {
  DayOfMonth,   // day D of month M
  LastDay,      // the month's last day
  LastWeekday,  // the last such weekday of the month
  NthWeekday,   // the nth such weekday of the month
};

struct OfficialOccasion {
  OccasionCalendar calendar = OccasionCalendar::Persian;
  OccasionRule rule = OccasionRule::DayOfMonth;
  int32_t onlyYear = 0;  // in the occasion's calendar; 0 for every year
  int32_t month = 0;
  int32_t day = 0;       // DayOfMonth
  int32_t weekday = 0;   // 0 = Sunday ... 6 = Saturday
  int32_t nth = 0;       // NthWeekday: 1 to 5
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

// Longest title kept (longer ones are cut): room for every official title.
inline constexpr size_t MaxOfficialTitleLength = 255;

// The file's lines; comments, blank lines and lines that are not understood
// are skipped (the last are listed in badLines).
OfficialCalendar parseOfficialCalendar(std::u16string_view text);
// The file's bytes, decoded by the rules of the other data files.
OfficialCalendar readOfficialCalendar(std::string_view bytes);

// The days of one Persian year on which each occasion falls.
struct OfficialDay {
  JulianDay day;
  int32_t occasion;  // index into OfficialCalendar::occasions
};
struct OfficialYear {
  int32_t persianYear = 0;
  JulianDay first = 0;          // 1 Farvardin
  std::vector<OfficialDay> days;  // by day, then in the file's order
  std::vector<int32_t> dayStart;  // days index of each day of the year, and one past
};
OfficialYear arrangeOfficialYear(const OfficialCalendar& calendar, int32_t persianYear);

// Whether events.ini has an occasion on the day, by calendar.
struct EventsIniDay {
  bool persian = false;
  bool hijri = false;
};
// The occasions of one day of the arranged year, in the file's order, in
// shown categories, less those marked sameAsEventsIni where events.ini has an
// occasion of their calendar that day (it shows them already).
std::vector<const OfficialOccasion*> officialOccasionsOn(const OfficialCalendar& calendar,
                                                         const OfficialYear& year, JulianDay day,
                                                         CategorySet shown, EventsIniDay eventsIni);

// The file name beside the program.
inline constexpr std::u16string_view OfficialFileName = u"official-occasions.txt";
