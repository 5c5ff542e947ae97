/*
 * Builds and reads the section names of the occasion files, and finds a day's occasion or flag in
 * the tables loaded from them. For a Hijri date, hijriSectionIndex first picks the section, and
 * occasionOn or occasionFlagOn then looks up the day in it. Names and indexes have to stay in
 * step, because loadOccasionTables fills each slot from the section of the matching name.
 */
#include "occasions/occasion_tables.h"

#include <algorithm>

#include "calendar/numerals_and_names.h"

namespace {
// First characters of the runs of ten decimal digits that the run-time
// library's wide-text conversion accepts.
constexpr char16_t DigitZeros[] = {0x0030, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0C66,
                                   0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810, 0xFF10};

// A binary search, so otherDays must be sorted by day; readSection leaves it sorted and without
// duplicates.
const DayOccasion* otherDay(const MonthOccasions& month, int32_t day) {
  const auto found = std::lower_bound(month.otherDays.begin(), month.otherDays.end(), day,
                                      [](const DayOccasion& d, int32_t wanted) { return d.day < wanted; });
  return found != month.otherDays.end() && found->day == day ? &*found : nullptr;
}
}  // namespace

std::u16string occasionSectionName(OccasionCalendar calendar, int32_t month,
                                   const HijriMonthTable& monthTable) {
  const char16_t digit = calendar == OccasionCalendar::Persian     ? u'0'
                         : calendar == OccasionCalendar::Gregorian ? u'1'
                                                                   : u'2';
  std::u16string name = digit + itow(month);
  // Month 2 has up to three sections: "22a" when the table gives it 29 days, "22b" for 30, and
  // plain "22" for any other entry, such as the 0 of an empty table.
  if (calendar == OccasionCalendar::Hijri && month == 2) {
    if (monthTable[2] == 29) name += u'a';
    if (monthTable[2] == 30) name += u'b';
  }
  return name;
}

int32_t hijriSectionIndex(int32_t hijriMonth, const HijriMonthTable& monthTable) {
  // No section has index 0, so the lookups answer an invalid month with nothing.
  if (hijriMonth < 1 || hijriMonth > 12) return 0;
  if (hijriMonth == 2 && monthTable[2] == 29) return SafarShortSection;
  if (hijriMonth == 2 && monthTable[2] == 30) return SafarLongSection;
  return hijriMonth;
}

OccasionValue occasionOn(const MonthOccasions* sections, int32_t count, int32_t section, int32_t day) {
  // Sections count from 1 and count is itself a valid index, so the array needs count + 1 entries.
  if (section < 1 || section > count) return {};
  return occasionOnDay(sections[section], day);
}

OccasionValue occasionOnDay(const MonthOccasions& month, int32_t day) {
  OccasionSpan span;
  // Days 1 to TableDays are read by index; others, such as 0, are searched for in otherDays. A
  // month never read has an empty days vector and takes the second path as well.
  if (day >= 1 && static_cast<size_t>(day) < month.days.size()) {
    span = month.days[static_cast<size_t>(day)];
  } else if (const DayOccasion* other = otherDay(month, day)) {
    span = other->span;
  }
  return OccasionValue(month.text.data() + span.start, span.length);
}

// Takes the same path as occasionOn but returns the flag worked out at loading, without touching
// the text.
int32_t occasionFlagOn(const MonthOccasions* sections, int32_t count, int32_t section, int32_t day) {
  if (section < 1 || section > count) return 0;
  const MonthOccasions& month = sections[section];
  if (day >= 1 && static_cast<size_t>(day) < month.days.size()) {
    return month.days[static_cast<size_t>(day)].flag;
  }
  const DayOccasion* other = otherDay(month, day);
  return other != nullptr ? other->span.flag : 0;
}

int32_t occasionFlag(std::u16string_view value) {
  if (value.empty()) return 0;
  const char16_t last = value.back();
  for (const char16_t zero : DigitZeros) {
    // Each run starts at its zero, so the difference is the digit's value: U+06F1 less U+06F0
    // gives 1. A result of 0 means either a final zero or no final digit.
    if (last >= zero && last <= zero + 9) return last - zero;
  }
  return 0;
}

std::u16string_view occasionText(std::u16string_view value) {
  // The last two characters are dropped whatever they are, so "Nowruz,1" gives "Nowruz". The size
  // test keeps the subtraction from wrapping around.
  return value.size() < 2 ? std::u16string_view{} : value.substr(0, value.size() - 2);
}

std::u16string monthlySectionName(OccasionCalendar calendar) {
  return calendar == OccasionCalendar::Hijri ? u"2monthly" : u"0monthly";
}

std::u16string onceSectionName(OccasionCalendar calendar, int32_t month, int32_t year) {
  // The enum's numeric value becomes the digit and onceSectionOf casts it back, so renumbering the
  // enum would change which sections are found.
  std::u16string name(1, static_cast<char16_t>(u'0' + static_cast<int32_t>(calendar)));
  name += itow(month);
  name += u'-';
  name += itow(year);
  return name;
}

std::optional<OnceMonth> onceSectionOf(std::u16string_view name) {
  const size_t dash = name.find(u'-');
  // The dash at index 2 or later leaves room for the calendar digit and a month, and ensures that
  // name[0] exists. "2monthly" has no dash and is turned away here.
  if (dash == std::u16string_view::npos || dash < 2 || name[0] < u'0' || name[0] > u'2') return std::nullopt;
  const std::optional<int32_t> month = numberOfItowText(name.substr(1, dash - 1));
  const std::optional<int32_t> year = numberOfItowText(name.substr(dash + 1));
  constexpr int32_t LatestYear = 9999;
  if (!month || !year || *month < 1 || *month > 12 || *year < 1 || *year > LatestYear) return std::nullopt;
  return OnceMonth{static_cast<OccasionCalendar>(name[0] - u'0'), *month, *year};
}

// Section "21-1446" and day 5 give "21-1446.5".
std::u16string leadKey(std::u16string_view section, int32_t day) {
  std::u16string key(section);
  key += u'.';
  key += itow(day);
  return key;
}
