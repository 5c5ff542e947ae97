#include "occasions/calendar_data_loader.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "occasions/official_occasions.h"
#include "reader/corrected_calendar_reader.h"
#include "reader/hijri_months_file.h"
#include "calendar/numerals_and_names.h"

namespace {

// The value of day in section, appended to the section's text; any reader's
// longer value is cut as the profile reader cuts its own.
OccasionSpan appendValue(DataFileReader& files, DataFile file, std::u16string_view section, int32_t day,
                         std::u16string& text) {
  const std::u16string value = files.readString(file, section, itow(day));
  const std::u16string_view kept = std::u16string_view(value).substr(0, MaxProfileValueLength);
  const OccasionSpan span{static_cast<uint32_t>(text.size()), static_cast<uint8_t>(kept.size()),
                          static_cast<int8_t>(occasionFlag(kept))};
  text.append(kept);
  return span;
}

// Only the days the section names are looked up: a lookup of any other day
// finds nothing, and most days of the shipped file have no occasion.
void readSection(DataFileReader& files, DataFile file, std::u16string_view section, MonthOccasions& month) {
  month.days.assign(TableDays + 1, OccasionSpan{});
  const std::vector<std::u16string> keys = files.keyNames(file, section);
  for (const std::u16string& key : keys) {
    // Only a key that is the day's own decimal text is found by a lookup of that day.
    const std::optional<int32_t> day = numberOfItowText(key);
    if (!day) continue;
    const OccasionSpan span = appendValue(files, file, section, *day, month.text);
    if (*day >= 1 && *day <= TableDays) {
      month.days[static_cast<size_t>(*day)] = span;
    } else if (span.length != 0) {
      month.otherDays.push_back({*day, span});
    }
  }
  // A key named twice is found once, as its first line says.
  std::stable_sort(month.otherDays.begin(), month.otherDays.end(),
                   [](const DayOccasion& a, const DayOccasion& b) { return a.day < b.day; });
  month.otherDays.erase(
      std::unique(month.otherDays.begin(), month.otherDays.end(),
                  [](const DayOccasion& a, const DayOccasion& b) { return a.day == b.day; }),
      month.otherDays.end());
  // Held as long as the value: without the room their growth left.
  month.otherDays.shrink_to_fit();
  month.text.shrink_to_fit();
  files.doneWithSection(file, section);
}

// The user's occasions of every month and of one given year.
void readRepeats(DataFileReader& files, const std::vector<std::u16string>& names, OccasionTables& tables) {
  readSection(files, DataFile::Personal, monthlySectionName(OccasionCalendar::Persian),
              tables.persianMonthly);
  readSection(files, DataFile::Personal, monthlySectionName(OccasionCalendar::Hijri), tables.hijriMonthly);
  for (const std::u16string& name : names) {
    const std::optional<OnceMonth> once = onceSectionOf(name);
    if (!once) continue;
    OnceSection section{once->calendar, once->year, once->month, {}};
    readSection(files, DataFile::Personal, name, section.days);
    tables.once.push_back(std::move(section));
  }
  for (const std::u16string& key : files.keyNames(DataFile::Personal, LeadSection)) {
    const int32_t days = files.readInteger(DataFile::Personal, LeadSection, key, 0);
    if (days >= 1 && days <= MaxLeadDays) tables.leads.push_back({key, days});
  }
}

// A month table made only to pick the section name: 29 leads to "22a", 30 to "22b", and 0 to plain
// "22" for section 2.
HijriMonthTable safarOf(int32_t section) {
  HijriMonthTable safar{};
  safar.slot[2] = section == SafarShortSection ? 29 : section == SafarLongSection ? 30 : 0;
  return safar;
}

// A value given its months at once: a default one would first build the
// arithmetic months (five million instructions) only to replace them.
CalendarData withMonths(HijriMonths hijri) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // the others keep their defaults
  return CalendarData{.hijri = std::move(hijri)};
#pragma GCC diagnostic pop
}

CalendarData withOccasions(DataFileReader& files, HijriMonths hijri) {
  CalendarData data = withMonths(std::move(hijri));
  data.occasions = loadOccasionTables(files, DataFile::Events);
  data.personal = loadOccasionTables(files, DataFile::Personal);
  data.holidays = HolidayYears::onDemand();
  return data;
}

}  // namespace

OccasionTables loadOccasionTables(DataFileReader& files, DataFile file) {
  OccasionTables tables;
  // A missing file (the personal one mostly is) costs no lookups.
  const std::vector<std::u16string> names = files.sectionNames(file);
  if (names.empty()) return tables;
  tables.empty = false;
  const HijriMonthTable none{};
  for (int32_t month = 1; month <= MonthSections; ++month) {
    readSection(files, file, occasionSectionName(OccasionCalendar::Persian, month, none),
                tables.persian[month]);
    readSection(files, file, occasionSectionName(OccasionCalendar::Gregorian, month, none),
                tables.gregorian[month]);
  }
  for (int32_t section = 1; section <= HijriSections; ++section) {
    const int32_t month = section >= SafarShortSection ? 2 : section;
    readSection(files, file, occasionSectionName(OccasionCalendar::Hijri, month, safarOf(section)),
                tables.hijri[section]);
  }
  if (file == DataFile::Personal) readRepeats(files, names, tables);
  return tables;
}

CalendarData loadCalendarData(DataFileReader& files) { return withOccasions(files, loadHijriMonths(files)); }

CalendarData loadCalendarData(DataFileReader& files, const HijriLimits& limits) {
  return withOccasions(files, loadHijriMonths(files, limits));
}

CalendarData loadCalendarData(const CalendarDataFiles& files) {
  ParsedDataFiles parsed(files.data);
  const std::vector<HijriMonthCorrection> corrections =
      files.corrections ? parseHijriCorrections(*files.corrections) : std::vector<HijriMonthCorrection>{};
  CalendarData data = loadCorrectedCalendarData(parsed, corrections);
  if (files.official) data.official = readOfficialCalendar(*files.official);
  return data;
}

CalendarData loadCorrectedCalendarData(DataFileReader& files,
                                       std::span<const HijriMonthCorrection> corrections) {
  if (corrections.empty()) return loadCalendarData(files);
  // The table beneath first: the corrections are measured against it.
  HijriMonths table = loadHijriMonths(files);
  // The function passed in gives the day on which a Hijri month begins in the uncorrected table.
  // It refers to table, which is therefore moved only after this call.
  CorrectedHijriTable corrected = applyHijriCorrections(
      corrections, [&table](int32_t year, int32_t month) { return hijriToJd(table, year, month, 1); });
  if (!corrected.ok) {
    // Nothing of a refused set takes effect: months and occasions come from the plain files, and
    // only the result with its reason is kept.
    CalendarData data = withOccasions(files, std::move(table));
    data.hijriCorrections = std::move(corrected);
    return data;
  }
  CorrectedCalendarReader correctedFiles(files, corrected);
  HijriMonths hijri = loadHijriMonths(correctedFiles);
  hijri.setMonths = corrected.setMonths;
  CalendarData data = withOccasions(correctedFiles, std::move(hijri));
  // Moved only now, because correctedFiles was built from corrected and has been read through up
  // to the line above.
  data.hijriCorrections = std::move(corrected);
  return data;
}
