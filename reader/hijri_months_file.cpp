/*
 * Lets buildHijriMonths draw its data from a DataFileReader: a small adapter passes each question
 * on with DataFile::Calendar filled in, and narrows the section names to those that read as
 * numbers, in the order the reader gives them.
 */
#include "reader/hijri_months_file.h"

#include <optional>

#include "calendar/numerals_and_names.h"

namespace {

// calendar.ini as the Hijri calendar asks for it.
class CalendarFile final : public HijriMonthsSource {
 public:
  // Only a reference is kept, so the reader must outlive this object; both loaders make it as a
  // temporary that ends with their one call.
  explicit CalendarFile(DataFileReader& files) : files_(files) {}
  int32_t integer(std::u16string_view section, std::u16string_view key, int32_t fallback) const override {
    return files_.readInteger(DataFile::Calendar, section, key, fallback);
  }
  void numberedIntegers(std::u16string_view section, int32_t first,
                        std::span<int32_t> values) const override {
    files_.readNumberedIntegers(DataFile::Calendar, section, first, values);
  }
  // Only a name that is a year's own decimal text is found by its lookups.
  std::vector<int32_t> yearSections() const override {
    std::vector<int32_t> years;
    for (const std::u16string& name : files_.sectionNames(DataFile::Calendar)) {
      const std::optional<int32_t> year = numberOfItowText(name);
      if (year) years.push_back(*year);
    }
    return years;
  }

 private:
  DataFileReader& files_;
};

}  // namespace

HijriMonths loadHijriMonths(DataFileReader& files) { return buildHijriMonths(CalendarFile(files)); }

HijriMonths loadHijriMonths(DataFileReader& files, const HijriLimits& limits) {
  return buildHijriMonths(CalendarFile(files), limits);
}
