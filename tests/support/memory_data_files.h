// Data files held in memory for tests, read as the program's reader reads
// them, and the values built from them: built when first asked for after a
// change of a file, as the program rebuilds its value when a file's stamp
// changes. hijri() needs the calendar library only, data() the occasions.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/data_file_reader.h"
#include "calendar/hijri_calendar.h"
#include "reader/hijri_months_file.h"
#include "reader/profile_file.h"
#include "occasions/calendar_data_loader.h"

class MemoryDataFiles final : public DataFileReader {
 public:
  // The text is the file's bytes; nullopt means the file is missing.
  explicit MemoryDataFiles(std::optional<std::string_view> calendarIni = std::nullopt,
                           std::optional<std::string_view> eventsIni = std::nullopt) {
    put(calendar_, calendarIni);
    put(events_, eventsIni);
  }
  MemoryDataFiles(const MemoryDataFiles&) = delete;
  MemoryDataFiles& operator=(const MemoryDataFiles&) = delete;

  void setCalendar(std::optional<std::string_view> text) { set(calendar_, text); }
  void setEvents(std::optional<std::string_view> text) { set(events_, text); }
  void setPersonal(std::optional<std::string_view> text) { set(personal_, text); }
  // Builds the value with these limits instead of the file's.
  void setLimits(const HijriLimits& limits) {
    limits_ = limits;
    changed();
  }
  // The values of the files as they are now.
  const CalendarData& data() {
    if (!data_) data_ = limits_ ? loadCalendarData(*this, *limits_) : loadCalendarData(*this);
    return *data_;
  }
  const HijriMonths& hijri() {
    if (!hijri_) hijri_ = limits_ ? loadHijriMonths(*this, *limits_) : loadHijriMonths(*this);
    return *hijri_;
  }
  int lookups = 0;

  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    ++lookups;
    const std::optional<std::u16string_view> v = find(file, section, key);
    return profileIntegerOf(v, fallback);  // as the program's reader: empty gives the fallback
  }
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override {
    ++lookups;
    const std::optional<std::u16string_view> v = find(file, section, key);
    return profileStringOf(v);
  }
  std::vector<std::u16string> sectionNames(DataFile file) override {
    const std::optional<ProfileContent>& slot = slotOf(file);
    return slot ? slot->sectionNames() : std::vector<std::u16string>{};
  }
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override {
    const std::optional<ProfileContent>& slot = slotOf(file);
    return slot ? slot->keyNames(section) : std::vector<std::u16string>{};
  }

 private:
  static void put(std::optional<ProfileContent>& slot, std::optional<std::string_view> text) {
    slot.reset();
    if (text) slot = ProfileContent::parse(*text);
  }
  void set(std::optional<ProfileContent>& slot, std::optional<std::string_view> text) {
    put(slot, text);
    changed();
  }
  void changed() {
    hijri_.reset();
    data_.reset();
  }
  const std::optional<ProfileContent>& slotOf(DataFile file) const {
    return file == DataFile::Calendar ? calendar_ : file == DataFile::Events ? events_ : personal_;
  }
  std::optional<std::u16string_view> find(DataFile file, std::u16string_view section,
                                          std::u16string_view key) const {
    const std::optional<ProfileContent>& slot = slotOf(file);
    return slot ? slot->find(section, key) : std::nullopt;
  }
  std::optional<ProfileContent> calendar_;
  std::optional<ProfileContent> events_;
  std::optional<ProfileContent> personal_;
  std::optional<HijriLimits> limits_;
  std::optional<HijriMonths> hijri_;
  std::optional<CalendarData> data_;
};
