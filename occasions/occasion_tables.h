// What one occasions file says (the shipped events.ini or the user's own),
// read ahead into tables: the values of every day of every month section.
// The section names are those of the shipped file: "0m" for the Persian
// months, "1m" for the Gregorian ones (the user's file only), "2m" for the
// Hijri ones, Safar as "22a" or "22b" when the year's Safar has 29 or 30 days.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/hijri_calendar.h"

// A value of an occasions file: text, one separator character, then the
// flag digit. At most 79 units; empty when there is no occasion. It views
// the text of the tables it was found in and lives as long as they do.
using OccasionValue = std::u16string_view;

// The calendar an occasion is filed under; its value is the first digit of
// the section name.
enum class OccasionCalendar : int32_t { Persian = 0, Gregorian = 1, Hijri = 2 };

// Days 1 to this of every section are read ahead into flat tables: every
// day of a Persian or Gregorian month, and of a Hijri one by the shipped
// month lengths. The few other days a file names are kept beside them.
inline constexpr int32_t TableDays = 31;

// Where a day's value lies in its section's text, and its flag.
struct OccasionSpan {
  uint32_t start = 0;
  uint8_t length = 0;  // a value is at most 79 units
  int8_t flag = 0;
};

// A day that a section names outside days 1 to TableDays: 12 bytes beside
// its text, so that a file of many such days takes little more than its
// text.
struct DayOccasion {
  int32_t day;
  OccasionSpan span;
};

// The values of one section: their text back to back, where each day's
// lies by day (slot 0 unused), and the other days it names (by day). Spans,
// not pointers, so that a copy of the tables views its own text.
struct MonthOccasions {
  std::u16string text;
  std::vector<OccasionSpan> days;
  std::vector<DayOccasion> otherDays;
};

// Sections of the tables: months 1 to 12 of each calendar, and for the Hijri
// calendar the two forms of Safar.
inline constexpr int32_t MonthSections = 12;
inline constexpr int32_t SafarShortSection = 13;
inline constexpr int32_t SafarLongSection = 14;
inline constexpr int32_t HijriSections = 14;

// The occasions of one month of one given year: a section "0m-YYYY",
// "1m-YYYY" or "2m-YYYY" (the user's file only; an older reader knows no such
// section and leaves it alone).
struct OnceSection {
  OccasionCalendar calendar;
  int32_t year;
  int32_t month;
  MonthOccasions days;
};

// How many days ahead the user is reminded of one of their occasions:
// section [remind] of the user's file, key "SECTION.DAY" of the occasion
// (leadKey), value the days, 1 to 30. An older reader leaves it alone.
inline constexpr int32_t MaxLeadDays = 30;
struct LeadTime {
  std::u16string key;  // as leadKey writes it
  int32_t days;
};
inline constexpr std::u16string_view LeadSection = u"remind";

struct OccasionTables {
  MonthOccasions persian[MonthSections + 1];
  MonthOccasions gregorian[MonthSections + 1];
  MonthOccasions hijri[HijriSections + 1];
  // The user's file only: every month of the Persian or the Hijri calendar
  // ([0monthly], [2monthly], keyed by day; a day past a month's end falls
  // on its last day), and the occasions of one given year.
  MonthOccasions persianMonthly;
  MonthOccasions hijriMonthly;
  std::vector<OnceSection> once;
  std::vector<LeadTime> leads;
  bool empty = true;  // the file is missing or has no section
};

// "0monthly" or "2monthly": the section of the occasions of every month.
std::u16string monthlySectionName(OccasionCalendar calendar);
// "01-1405": the section of month 1 of the Persian year 1405 alone.
std::u16string onceSectionName(OccasionCalendar calendar, int32_t month, int32_t year);
// The key of an occasion's lead time: the section it is filed under (Safar
// as "22"), a dot and its day: "07.14", "0monthly.14", "07-1405.14".
std::u16string leadKey(std::u16string_view section, int32_t day);
// The calendar, month and year of such a section; nothing for another name.
struct OnceMonth {
  OccasionCalendar calendar;
  int32_t month;
  int32_t year;
};
std::optional<OnceMonth> onceSectionOf(std::u16string_view name);

// "0m", "1m" or "2m"; a Hijri Safar gets "a" or "b" by its length in the
// table, as in the shipped file.
std::u16string occasionSectionName(OccasionCalendar calendar, int32_t month,
                                   const HijriMonthTable& monthTable);
// The table section of a Hijri month, 0 for a month outside 1 to 12.
int32_t hijriSectionIndex(int32_t hijriMonth, const HijriMonthTable& monthTable);
// The value of day in section (a slot of one of the tables), empty where
// the file has none.
OccasionValue occasionOn(const MonthOccasions* sections, int32_t count, int32_t section, int32_t day);
// The value of day in one month's occasions.
OccasionValue occasionOnDay(const MonthOccasions& month, int32_t day);
// Its flag, 0 outside the table.
int32_t occasionFlagOn(const MonthOccasions* sections, int32_t count, int32_t section, int32_t day);
// The decimal-digit value of the last character, else 0; 1 marks a holiday.
int32_t occasionFlag(std::u16string_view value);
// The value less its last two characters (separator and flag).
std::u16string_view occasionText(std::u16string_view value);
