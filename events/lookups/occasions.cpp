// The lookups build section and key names in small stack buffers, since
// isHoliday runs for every day of every painted month.
#include "events/lookups/occasions.h"

#include "calendar/data_files.h"
#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/lookups/personal_occasions.h"

namespace {

// A short name: a prefix character, a decimal number and an optional suffix.
struct ShortName {
  char16_t text[16];
  size_t length = 0;
  std::u16string_view view() const { return {text, length}; }
  void push(char16_t c) { text[length++] = c; }
  void pushDecimal(int32_t n) { length += formatDecimal(n, text + length); }
};

ShortName decimalName(int32_t n) {
  ShortName name;
  name.pushDecimal(n);
  return name;
}

ShortName hijriSection(int32_t hijriMonth, const HijriMonthTable& monthTable) {
  ShortName name;
  name.push(u'2');
  name.pushDecimal(hijriMonth);
  if (hijriMonth == 2) {
    if (monthTable[2] == 29) name.push(u'a');
    if (monthTable[2] == 30) name.push(u'b');
  }
  return name;
}

OccasionValue lookUp(std::u16string_view section, int32_t day) {
  OccasionValue value =
      dataFiles().readString(DataFile::Events, section, decimalName(day).view());
  // An 80-unit buffer holds 79 units; any reader's longer value is cut the same way.
  if (value.size() > MaxProfileValueLength) value.resize(MaxProfileValueLength);
  return value;
}

// First characters of the runs of ten decimal digits that the run-time
// library's wide-text conversion accepts.
constexpr char16_t DigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0C66,
    0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810, 0xFF10};

}  // namespace

OccasionValue persianOccasion(int32_t persianMonth, int32_t persianDay) {
  ShortName section;
  section.push(u'0');
  section.pushDecimal(persianMonth);
  return lookUp(section.view(), persianDay);
}

std::u16string hijriSectionName(int32_t hijriMonth, const HijriMonthTable& monthTable) {
  return std::u16string(hijriSection(hijriMonth, monthTable).view());
}

OccasionValue hijriOccasion(int32_t hijriYear, int32_t hijriMonth, int32_t hijriDay) {
  if (hijriYear <= 0) return {};
  return lookUp(hijriSection(hijriMonth, hijriMonthTable(hijriYear)).view(), hijriDay);
}

int32_t occasionFlag(std::u16string_view value) {
  if (value.empty()) return 0;
  const char16_t last = value.back();
  for (const char16_t zero : DigitZeros) {
    if (last >= zero && last <= zero + 9) return last - zero;
  }
  return 0;
}

std::u16string_view occasionText(std::u16string_view value) {
  return value.size() < 2 ? std::u16string_view{} : value.substr(0, value.size() - 2);
}

int32_t isPersonalHoliday(JulianDay jd) {
  if (!personalOccasionsPossible()) return 0;
  const DayPersonalOccasions day = personalOccasionsOn(jd);
  for (int32_t i = 0; i < day.count; ++i) {
    if (occasionFlag(day.items[i].value) == 1) return 1;
  }
  return 0;
}

int32_t isHoliday(int32_t persianYear, int32_t persianMonth, int32_t persianDay) {
  if (occasionFlag(persianOccasion(persianMonth, persianDay)) == 1) return 1;
  const JulianDay jd = jalaliToJd(persianYear, persianMonth, persianDay);
  const CalendarDate hijri = jdToHijri(jd);
  if (occasionFlag(hijriOccasion(hijri.year, hijri.month, hijri.day)) == 1) return 1;
  // The user's own occasions with flag 1 are red like the official holidays.
  return isPersonalHoliday(jd);
}
