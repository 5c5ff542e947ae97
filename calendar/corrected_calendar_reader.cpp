/*
 * Lays a table of corrected Hijri month lengths and year flags over a data reader and swaps that
 * layer in and out as the reader in force. A lookup tries the corrected values first and falls
 * through to the reader beneath. The installed layer is owned here, while the reader beneath is
 * only referenced and must outlive it. Installing takes two passes: the bare reader first, then
 * the layer, with the limits loaded after each.
 */
#include "calendar/corrected_calendar_reader.h"

#include <memory>

#include "calendar/data_files.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"

namespace {
constexpr int32_t CommonYearDays = 354;
// The corrections' revision in the generation's upper bits, so that a new set
// over the same files is a new generation.
constexpr int RevisionShift = 40;

std::unique_ptr<CorrectedCalendarReader> inForce;
uint64_t correctionRevision = 0;
}  // namespace

CorrectedCalendarReader::CorrectedCalendarReader(DataFileReader& base,
                                                 const CorrectedHijriTable& table, uint64_t revision)
    : base_(base), revision_(revision) {
  for (const HijriMonthLength& m : table.months) values_[{itow(m.year), itow(m.month)}] = m.length;
  for (const HijriYearLength& y : table.years) {
    // A year is stored as its difference from 354 days, the form the file uses: 355 becomes 1, 353
    // becomes -1.
    values_[{u"value", itow(y.year)}] = y.length - CommonYearDays;
  }
}

const int32_t* CorrectedCalendarReader::overrideOf(DataFile file, std::u16string_view section,
                                                   std::u16string_view key) const {
  if (file != DataFile::Calendar) return nullptr;
  // Section names are compared without regard to case; "value" is the only
  // one with letters.
  const std::u16string name = section.size() == 5 && (section[0] == u'V' || section[0] == u'v')
                                  ? std::u16string(u"value")
                                  : std::u16string(section);
  const auto found = values_.find(std::make_pair(name, std::u16string(key)));
  return found == values_.end() ? nullptr : &found->second;
}

int32_t CorrectedCalendarReader::readInteger(DataFile file, std::u16string_view section,
                                             std::u16string_view key, int32_t fallback) {
  if (const int32_t* v = overrideOf(file, section, key)) return *v;
  return base_.readInteger(file, section, key, fallback);
}

std::u16string CorrectedCalendarReader::readString(DataFile file, std::u16string_view section,
                                                   std::u16string_view key) {
  // The same number as text, so both kinds of lookup agree on a corrected key.
  if (const int32_t* v = overrideOf(file, section, key)) return itow(*v);
  return base_.readString(file, section, key);
}

uint64_t CorrectedCalendarReader::generation(DataFile file) {
  const uint64_t g = base_.generation(file);
  // Revision 1 adds 2^40, while the lower bits still follow the file's own changes.
  return file == DataFile::Calendar ? g + (revision_ << RevisionShift) : g;
}

DataFileReader* uncorrectedDataReader() {
  return inForce ? &inForce->base() : &dataFiles();
}

CorrectedHijriTable putHijriCorrectionsInForce(DataFileReader* base,
                                               std::span<const HijriMonthCorrection> corrections) {
  // The table beneath first: the corrections are measured against it.
  std::unique_ptr<CorrectedCalendarReader> old = std::move(inForce);
  // Until this call the old layer is still the installed reader, so old keeps it alive until the
  // function returns.
  setDataFileReader(base);
  loadHijriLimits();
  CorrectedHijriTable table = applyHijriCorrections(
      corrections, [](int32_t year, int32_t month) { return hijriToJd(year, month, 1); });
  if (table.ok && !corrections.empty()) {
    // With a null base, dataFiles() gives the default reader here, because the call above has
    // already uninstalled the old layer.
    inForce = std::make_unique<CorrectedCalendarReader>(base != nullptr ? *base : dataFiles(), table,
                                                        ++correctionRevision);
    setDataFileReader(inForce.get());
    loadHijriLimits();
    setHijriSetMonths(table.setMonths);
  } else {
    // An empty or refused set leaves the bare reader installed, so months set by an earlier call
    // are cleared.
    setHijriSetMonths({});
  }
  return table;
}
