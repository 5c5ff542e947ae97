// Data files held in memory for tests: installs itself as the reader in
// force and restores the default reader when it goes out of scope.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/data_files.h"
#include "calendar/hijri_calendar.h"
#include "calendar/profile_file.h"

class MemoryDataFiles final : public DataFileReader {
 public:
  // The text is the file's bytes; nullopt means the file is missing.
  explicit MemoryDataFiles(std::optional<std::string_view> calendarIni = std::nullopt,
                           std::optional<std::string_view> eventsIni = std::nullopt) {
    setCalendar(calendarIni);
    setEvents(eventsIni);
    setDataFileReader(this);
    loadHijriLimits();
  }
  ~MemoryDataFiles() override {
    setDataFileReader(nullptr);
    setHijriLimits({});
  }
  MemoryDataFiles(const MemoryDataFiles&) = delete;
  MemoryDataFiles& operator=(const MemoryDataFiles&) = delete;

  void setCalendar(std::optional<std::string_view> text) { set(calendar_, text); }
  void setEvents(std::optional<std::string_view> text) { set(events_, text); }
  void setPersonal(std::optional<std::string_view> text) { set(personal_, text); }
  int lookups = 0;

  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    ++lookups;
    const std::optional<std::u16string_view> v = find(file, section, key);
    return profileIntegerOf(v, fallback);  // as the program's reader: empty gives the fallback
  }
  std::u16string readString(DataFile file, std::u16string_view section,
                            std::u16string_view key) override {
    ++lookups;
    const std::optional<std::u16string_view> v = find(file, section, key);
    return profileStringOf(v);
  }
  uint64_t generation(DataFile) override { return generation_; }
  bool announcesChanges() const override { return true; }
  // As the program's reader: no personal file, nothing to ask it.
  bool mayHoldValues(DataFile file) override { return file != DataFile::Personal || personal_.has_value(); }
  void refresh() override {}

 private:
  void set(std::optional<ProfileContent>& slot, std::optional<std::string_view> text) {
    slot.reset();
    if (text) slot = ProfileContent::parse(*text);
    // Unique across instances: a later instance at the same address must
    // not pass for the earlier one in the calendar's caches.
    generation_ = ++lastGeneration();
    announceDataFileChange();
  }
  static uint64_t& lastGeneration() {
    static uint64_t last = 1;
    return last;
  }
  std::optional<std::u16string_view> find(DataFile file, std::u16string_view section,
                                          std::u16string_view key) const {
    const auto& slot = file == DataFile::Calendar ? calendar_
                       : file == DataFile::Events ? events_
                                                  : personal_;
    return slot ? slot->find(section, key) : std::nullopt;
  }
  std::optional<ProfileContent> calendar_;
  std::optional<ProfileContent> events_;
  std::optional<ProfileContent> personal_;
  uint64_t generation_ = 1;
};
