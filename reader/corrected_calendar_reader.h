// The user's Hijri corrections as a layer over the data files: a reader that
// answers calendar.ini's month lengths and year flags as corrected and
// passes every other lookup to the reader beneath, so the conversions, the
// occasions and everything drawn from them follow the corrections.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calendar/hijri_corrections.h"
#include "reader/data_file_reader.h"

class CorrectedCalendarReader final : public DataFileReader {
 public:
  CorrectedCalendarReader(DataFileReader& base, const CorrectedHijriTable& table);
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override;
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override;
  // calendar.ini's sections with the years of the corrected months added,
  // so that a year the file does not list is read with its corrections.
  std::vector<std::u16string> sectionNames(DataFile file) override;
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override;
  // The reader beneath, then the corrected values of the section's numbers.
  void readNumberedIntegers(DataFile file, std::u16string_view section, int32_t first,
                            std::span<int32_t> values) override;
  void doneWithSection(DataFile file, std::u16string_view section) override {
    base_.doneWithSection(file, section);
  }

 private:
  static std::u16string correctedSectionName(std::u16string_view section);
  const int32_t* overrideOf(DataFile file, std::u16string_view section, std::u16string_view key) const;
  DataFileReader& base_;
  std::vector<int32_t> correctedYears_;
  std::map<std::pair<std::u16string, std::u16string>, int32_t, std::less<>> values_;
};
