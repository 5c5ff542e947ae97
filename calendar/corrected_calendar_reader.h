// The user's Hijri corrections as a layer over the data files: a reader that
// answers calendar.ini's month lengths and year flags as corrected and
// passes every other lookup to the reader beneath, so the conversions, the
// occasions and everything drawn from them follow the corrections.
#pragma once
#include <map>
#include <span>
#include <string>
#include <utility>

#include "calendar/data_file_reader.h"
#include "calendar/hijri_corrections.h"

class CorrectedCalendarReader final : public DataFileReader {
 public:
  CorrectedCalendarReader(DataFileReader& base, const CorrectedHijriTable& table, uint64_t revision);
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override;
  std::u16string readString(DataFile file, std::u16string_view section,
                            std::u16string_view key) override;
  uint64_t generation(DataFile file) override;
  bool keepsGenerations() const override { return base_.keepsGenerations(); }
  bool announcesChanges() const override { return base_.announcesChanges(); }
  void refresh() override { base_.refresh(); }
  bool mayHoldValues(DataFile file) override { return base_.mayHoldValues(file); }
  DataFileReader& base() const { return base_; }

 private:
  const int32_t* overrideOf(DataFile file, std::u16string_view section, std::u16string_view key) const;
  DataFileReader& base_;
  uint64_t revision_;
  std::map<std::pair<std::u16string, std::u16string>, int32_t, std::less<>> values_;
};

// Puts the corrections in force over base (the reader of the data in use):
// the reader in force becomes a CorrectedCalendarReader over base, or base
// itself when there is nothing to correct or the set is refused; the Hijri
// limits are reloaded, and the corrected months are no longer predicted.
CorrectedHijriTable putHijriCorrectionsInForce(DataFileReader* base,
                                               std::span<const HijriMonthCorrection> corrections);
// The reader beneath the corrections (the reader in force when there are none).
DataFileReader* uncorrectedDataReader();
