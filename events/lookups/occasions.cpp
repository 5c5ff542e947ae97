// isHoliday runs for every day of every painted month, so the occasions of
// days 1 to 31 of every Persian and Hijri section are read ahead once per
// revision of events.ini, and the holidays of the painted Persian year once
// per revision of events.ini and calendar.ini; other days, and readers that
// keep no generations, are looked up directly (section and key names built
// in stack buffers).
#include "events/lookups/occasions.h"

#include <algorithm>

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

// Sections of the table: the Persian months 1 to 12; the Hijri months 1 to
// 12 and then "22a" and "22b".
constexpr int32_t TableDays = 31;
constexpr int32_t PersianSections = 12;
constexpr int32_t HijriSections = 14;
constexpr int32_t SafarShortSection = 13;
constexpr int32_t SafarLongSection = 14;

// The table section of a Hijri month, 0 for a month outside 1 to 12.
int32_t hijriSectionIndex(int32_t hijriMonth, const HijriMonthTable& monthTable) {
  if (hijriMonth < 1 || hijriMonth > 12) return 0;
  if (hijriMonth == 2 && monthTable[2] == 29) return SafarShortSection;
  if (hijriMonth == 2 && monthTable[2] == 30) return SafarLongSection;
  return hijriMonth;
}

ShortName hijriSectionOfIndex(int32_t index) {
  HijriMonthTable safar{};
  safar.slot[2] = index == SafarShortSection ? 29 : index == SafarLongSection ? 30 : 0;
  return hijriSection(index >= SafarShortSection ? 2 : index, safar);
}

// The values and flags of days 1 to 31 of each section ([section][day], slot 0
// unused), for one reader, reader epoch and generation of events.ini.
struct OccasionTable {
  DataFileStamp stamp;  // of events.ini
  OccasionValue persian[PersianSections + 1][TableDays + 1];
  OccasionValue hijri[HijriSections + 1][TableDays + 1];
  int8_t persianFlags[PersianSections + 1][TableDays + 1] = {};
  int8_t hijriFlags[HijriSections + 1][TableDays + 1] = {};
};
OccasionTable table;

void fillSection(std::u16string_view section, OccasionValue* values, int8_t* flags) {
  for (int32_t day = 1; day <= TableDays; ++day) {
    values[day] = lookUp(section, day);
    flags[day] = static_cast<int8_t>(occasionFlag(values[day]));
  }
}

// The table of the reader in force, or nullptr when lookups must go to the
// reader itself (a reader that keeps no generations).
const OccasionTable* currentTable() {
  if (stampHolds(table.stamp, DataFile::Events)) return &table;
  if (!dataFiles().keepsGenerations()) return nullptr;
  const DataFileStamp stamp = currentDataFileStamp(DataFile::Events);
  for (int32_t month = 1; month <= PersianSections; ++month) {
    ShortName section;
    section.push(u'0');
    section.pushDecimal(month);
    fillSection(section.view(), table.persian[month], table.persianFlags[month]);
  }
  for (int32_t index = 1; index <= HijriSections; ++index) {
    fillSection(hijriSectionOfIndex(index).view(), table.hijri[index], table.hijriFlags[index]);
  }
  table.stamp = stamp;
  return &table;
}

bool inTable(int32_t section, int32_t sections, int32_t day) {
  return section >= 1 && section <= sections && day >= 1 && day <= TableDays;
}

// First characters of the runs of ten decimal digits that the run-time
// library's wide-text conversion accepts.
constexpr char16_t DigitZeros[] = {
    0x0030, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0C66,
    0x0CE6, 0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810, 0xFF10};

}  // namespace

OccasionValue persianOccasion(int32_t persianMonth, int32_t persianDay) {
  const OccasionTable* t = currentTable();
  if (t != nullptr && inTable(persianMonth, PersianSections, persianDay)) {
    return t->persian[persianMonth][persianDay];
  }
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
  const HijriMonthTable monthTable = hijriMonthTable(hijriYear);
  const OccasionTable* t = currentTable();
  const int32_t index = hijriSectionIndex(hijriMonth, monthTable);
  if (t != nullptr && inTable(index, HijriSections, hijriDay)) return t->hijri[index][hijriDay];
  return lookUp(hijriSection(hijriMonth, monthTable).view(), hijriDay);
}

namespace {
// The flags of the table where it covers the day, else the value's flag.
int32_t persianFlag(int32_t persianMonth, int32_t persianDay) {
  const OccasionTable* t = currentTable();
  if (t != nullptr && inTable(persianMonth, PersianSections, persianDay)) {
    return t->persianFlags[persianMonth][persianDay];
  }
  return occasionFlag(persianOccasion(persianMonth, persianDay));
}

int32_t hijriFlag(const CalendarDate& hijri) {
  if (hijri.year <= 0) return 0;
  const OccasionTable* t = currentTable();
  if (t != nullptr) {
    // Only Safar's section depends on the month table of its year.
    const int32_t index = hijri.month == 2 ? hijriSectionIndex(2, hijriMonthTable(hijri.year))
                                           : hijri.month;
    if (inTable(index, HijriSections, hijri.day)) return t->hijriFlags[index][hijri.day];
  }
  return occasionFlag(hijriOccasion(hijri.year, hijri.month, hijri.day));
}
}  // namespace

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

namespace {
// The shipped holidays of one Persian year by day, arranged once per
// revision of events.ini and calendar.ini and per Hijri limits, so that the
// page's test of every day is an index, not a Hijri conversion.
constexpr int32_t YearDays = 366;
constexpr int32_t LongMonths = 6;  // Farvardin to Shahrivar have 31 days
constexpr int32_t LongMonthDays = 31;
constexpr int32_t ShortMonthDays = 30;

constexpr int32_t CachedYears = 4;  // a page may show days of two years

struct HolidayYear {
  DataFileStamp events;
  DataFileStamp calendar;
  HijriLimits limits{};
  int32_t persianYear = 0;
  int32_t length = 0;
  bool filled = false;
  uint64_t lastUse = 0;
  // dataFileRevision() when last found current, for readers that announce
  // their changes (0, never a revision, for the others).
  uint64_t heldAt = 0;
  int8_t holiday[YearDays] = {};
};
HolidayYear holidayYears[CachedYears];
HolidayYear* lastHolidayYear = nullptr;  // the one the last call used
uint64_t holidayYearUses = 0;

bool sameLimits(const HijriLimits& a, const HijriLimits& b) {
  return a.minJulianday == b.minJulianday && a.maxJulianday == b.maxJulianday &&
         a.minYear == b.minYear && a.maxYear == b.maxYear && a.endHijri == b.endHijri;
}

int32_t monthOffset(int32_t month) {
  return month <= LongMonths ? (month - 1) * LongMonthDays
                             : LongMonths * LongMonthDays + (month - 1 - LongMonths) * ShortMonthDays;
}

// The day's place in its year, or -1 for a day the year does not have.
int32_t dayOfYear(const HolidayYear& y, int32_t month, int32_t day) {
  if (month < 1 || month > 12 || day < 1) return -1;
  if (day > (month <= LongMonths ? LongMonthDays : ShortMonthDays)) return -1;
  const int32_t index = monthOffset(month) + day - 1;
  return index < y.length ? index : -1;
}

// The Persian flags by month and day; the Hijri ones month by month, each
// Hijri month placed by its first day (a dozen conversions, not one a day).
void fillHolidayYear(HolidayYear& y, const OccasionTable& t, int32_t persianYear) {
  const JulianDay first = jalaliToJd(persianYear, 1, 1);
  y.persianYear = persianYear;
  y.length = std::min(YearDays, static_cast<int32_t>(jalaliToJd(persianYear + 1, 1, 1) - first));
  for (int32_t month = 1; month <= 12; ++month) {
    const int32_t offset = monthOffset(month);
    const int32_t days = month <= LongMonths ? LongMonthDays : ShortMonthDays;
    for (int32_t day = 1; day <= days && offset + day - 1 < y.length; ++day) {
      y.holiday[offset + day - 1] = t.persianFlags[month][day] == 1;
    }
  }
  const CalendarDate from = jdToHijri(first);
  const CalendarDate to = jdToHijri(first + y.length - 1);
  for (int32_t hy = std::max(1, from.year); hy <= to.year; ++hy) {
    const HijriMonthTable monthTable = hijriMonthTable(hy);
    for (int32_t hm = hy == from.year ? from.month : 1; hm <= (hy == to.year ? to.month : 12); ++hm) {
      const JulianDay start = hijriToJd(hy, hm, 1);
      const int32_t length =
          std::min(TableDays, static_cast<int32_t>(hijriToJd(hy, hm + 1, 1) - start));
      const int8_t* flags = t.hijriFlags[hijriSectionIndex(hm, monthTable)];
      for (int32_t day = 1; day <= length; ++day) {
        const int64_t index = int64_t{start} + day - 1 - first;
        if (index >= 0 && index < y.length && flags[day] == 1) y.holiday[index] = 1;
      }
    }
  }
}

__attribute__((noinline)) const HolidayYear* arrangedHolidayYear(int32_t persianYear) {
  const OccasionTable* t = currentTable();
  if (t == nullptr) return nullptr;
  HolidayYear* y = &holidayYears[0];
  for (HolidayYear& candidate : holidayYears) {
    if (candidate.lastUse < y->lastUse) y = &candidate;  // the least recently used
  }
  y->events = currentDataFileStamp(DataFile::Events);
  y->calendar = currentDataFileStamp(DataFile::Calendar);
  y->limits = hijriLimits();
  fillHolidayYear(*y, *t, persianYear);
  y->filled = true;
  y->lastUse = ++holidayYearUses;
  y->heldAt = y->events.announced && y->calendar.announced ? dataFileRevision() : 0;
  lastHolidayYear = y;
  return y;
}

bool holdsStill(HolidayYear& y) {
  const bool holds = stampHolds(y.events, DataFile::Events) &&
                     stampHolds(y.calendar, DataFile::Calendar) &&
                     sameLimits(y.limits, hijriLimits());
  y.heldAt = holds && y.events.announced && y.calendar.announced ? dataFileRevision() : 0;
  return holds;
}


const HolidayYear* holidayYearOf(int32_t persianYear) {
  // Mostly the year of the day before, with no file changed since.
  HolidayYear* last = lastHolidayYear;
  if (last != nullptr && last->persianYear == persianYear && last->filled) {
    if (last->heldAt == dataFileRevision() && sameLimits(last->limits, hijriLimits())) return last;
    if (holdsStill(*last)) return last;
  }
  for (HolidayYear& y : holidayYears) {
    if (y.filled && y.persianYear == persianYear) {
      if (holdsStill(y)) {
        y.lastUse = ++holidayYearUses;
        lastHolidayYear = &y;
        return &y;
      }
      y.filled = false;
    }
  }
  return arrangedHolidayYear(persianYear);
}
}  // namespace

int32_t isHoliday(int32_t persianYear, int32_t persianMonth, int32_t persianDay) {
  if (const HolidayYear* y = holidayYearOf(persianYear)) {
    const int32_t index = dayOfYear(*y, persianMonth, persianDay);
    if (index >= 0) {
      if (y->holiday[index] == 1) return 1;
      if (!personalOccasionsPossible()) return 0;
      return isPersonalHoliday(jalaliToJd(persianYear, persianMonth, persianDay));
    }
  }
  if (persianFlag(persianMonth, persianDay) == 1) return 1;
  const JulianDay jd = jalaliToJd(persianYear, persianMonth, persianDay);
  if (hijriFlag(jdToHijri(jd)) == 1) return 1;
  // The user's own occasions with flag 1 are red like the official holidays.
  return isPersonalHoliday(jd);
}
