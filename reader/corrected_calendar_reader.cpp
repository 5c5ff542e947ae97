/*
 * Lays a table of corrected values over a base reader. The constructor turns the table into a map
 * keyed by section and key text, the form in which lookups arrive. Single lookups try the map
 * first and fall back to the base, while listings and numbered reads take the base's answer and
 * then add to it or overwrite it. The base is held by reference and must outlive this reader.
 */
#include "reader/corrected_calendar_reader.h"

#include <algorithm>
#include <optional>

#include "calendar/numerals_and_names.h"

namespace {
constexpr int32_t CommonYearDays = 354;
constexpr std::u16string_view ValueSection = u"value";

// Folds ASCII letters only; names of different lengths are unequal, because std::equal is given
// both ends.
bool sameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    return lower(x) == lower(y);
  });
}
}  // namespace

CorrectedCalendarReader::CorrectedCalendarReader(DataFileReader& base, const CorrectedHijriTable& table)
    : base_(base) {
  for (const HijriMonthLength& m : table.months) {
    values_[{itow(m.year), itow(m.month)}] = m.length;
    // A year with several corrected months is added once for each of them; sectionNames drops the
    // repeats.
    correctedYears_.push_back(m.year);
  }
  for (const HijriYearLength& y : table.years) {
    // The year flag is the number of days beyond 354, so a year of 355 days is stored as 1 and one
    // of 354 as 0.
    values_[{std::u16string(ValueSection), itow(y.year)}] = y.length - CommonYearDays;
  }
}

// Section names are compared without regard to case; "value" is the only
// one with letters.
std::u16string CorrectedCalendarReader::correctedSectionName(std::u16string_view section) {
  return sameNameIgnoringCase(section, ValueSection) ? std::u16string(ValueSection) : std::u16string(section);
}

// Returns a pointer so that a correction to 0 stays distinct from no correction, which is null. It
// points into the map, which does not change after construction.
const int32_t* CorrectedCalendarReader::overrideOf(DataFile file, std::u16string_view section,
                                                   std::u16string_view key) const {
  if (file != DataFile::Calendar) return nullptr;
  const auto found = values_.find(std::make_pair(correctedSectionName(section), std::u16string(key)));
  return found == values_.end() ? nullptr : &found->second;
}

int32_t CorrectedCalendarReader::readInteger(DataFile file, std::u16string_view section,
                                             std::u16string_view key, int32_t fallback) {
  if (const int32_t* v = overrideOf(file, section, key)) return *v;
  return base_.readInteger(file, section, key, fallback);
}

std::u16string CorrectedCalendarReader::readString(DataFile file, std::u16string_view section,
                                                   std::u16string_view key) {
  if (const int32_t* v = overrideOf(file, section, key)) return itow(*v);
  return base_.readString(file, section, key);
}

std::vector<std::u16string> CorrectedCalendarReader::sectionNames(DataFile file) {
  std::vector<std::u16string> names = base_.sectionNames(file);
  if (file != DataFile::Calendar) return names;
  for (const int32_t year : correctedYears_) {
    const std::u16string name = itow(year);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

std::vector<std::u16string> CorrectedCalendarReader::keyNames(DataFile file, std::u16string_view section) {
  std::vector<std::u16string> keys = base_.keyNames(file, section);
  if (file != DataFile::Calendar) return keys;
  // Keys the base lists keep their places; missing ones follow in the map's text order, so "10"
  // comes before "2".
  for (const auto& [name, value] : values_) {
    if (name.first == section && std::find(keys.begin(), keys.end(), name.second) == keys.end()) {
      keys.push_back(name.second);
    }
  }
  return keys;
}

void CorrectedCalendarReader::readNumberedIntegers(DataFile file, std::u16string_view section, int32_t first,
                                                   std::span<int32_t> values) {
  base_.readNumberedIntegers(file, section, first, values);
  if (file != DataFile::Calendar) return;
  const std::u16string name = correctedSectionName(section);
  // The map sorts by section first and an empty key sorts before all others, so this starts at the
  // section's first entry and its entries follow without a gap.
  for (auto it = values_.lower_bound(std::make_pair(name, std::u16string()));
       it != values_.end() && it->first.first == name; ++it) {
    const std::optional<int32_t> number = numberOfItowText(it->first.second);
    if (!number) continue;
    // With first 1440, key 1442 goes to index 2. The subtraction is done in 64 bits so that it
    // cannot overflow, and numbers outside the span are skipped.
    const int64_t i = int64_t{*number} - first;
    if (i >= 0 && i < static_cast<int64_t>(values.size())) values[static_cast<size_t>(i)] = it->second;
  }
}
