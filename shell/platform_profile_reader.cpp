/*
 * Answers every lookup with a fresh call to the Windows profile functions and keeps no parsed data
 * of its own. Lookups pass mayHoldValues first; then path and text turn the file and the UTF-16
 * views into the zero-ended wide strings the platform takes. The state held between calls is the
 * personal file's path and the sizes and times that refresh last saw. Without the build option all
 * that remains is a factory returning nullptr.
 */
#include "shell/platform_profile_reader.h"

#ifdef VELMORA_PLATFORM_PROFILE_READER
#include <windows.h>

#include <string>
#include <vector>

#include "reader/program_directory.h"

namespace {
// What a file's size and last write time were when last looked at.
struct FileTimes {
  // Keeps a missing file apart from an empty one, so that a file appearing or vanishing counts as
  // a change.
  bool present = false;
  uint64_t size = 0;
  uint64_t written = 0;
  bool operator==(const FileTimes&) const = default;
};

class PlatformProfileReader final : public DataFileReader {
 public:
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    if (!mayHoldValues(file)) return fallback;
    return static_cast<int32_t>(GetPrivateProfileIntW(text(section).c_str(), text(key).c_str(),
                                                      fallback, path(file).c_str()));
  }
  std::u16string readString(DataFile file, std::u16string_view section,
                            std::u16string_view key) override {
    if (!mayHoldValues(file)) return {};
    wchar_t value[80] = {};
    const DWORD length = GetPrivateProfileStringW(text(section).c_str(), text(key).c_str(), L"",
                                                  value, 80, path(file).c_str());
    // The platform cuts a longer value to 79 units and a zero, so the copy never takes more than
    // that.
    return std::u16string(reinterpret_cast<const char16_t*>(value), length < 80 ? length : 79);
  }
  std::vector<std::u16string> sectionNames(DataFile file) override {
    if (!mayHoldValues(file)) return {};
    return listOf([&](wchar_t* buffer, DWORD size) {
      return GetPrivateProfileSectionNamesW(buffer, size, path(file).c_str());
    });
  }
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override {
    if (!mayHoldValues(file)) return {};
    const std::wstring name = text(section);
    return listOf([&](wchar_t* buffer, DWORD size) {
      // A null key asks for the names of the section's keys instead of one value.
      return GetPrivateProfileStringW(name.c_str(), nullptr, L"", buffer, size, path(file).c_str());
    });
  }
  bool refresh() override {
    bool changed = false;
    // No early exit at the first change: a file left unrecorded would be reported again by the
    // next call. The first call reports a change when one of the files exists, since the stored
    // states start as absent.
    for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
      const FileTimes now = timesOf(file);
      FileTimes& last = times_[static_cast<int>(file)];
      if (!(now == last)) changed = true;
      last = now;
    }
    return changed;
  }
  void setPersonalPath(std::u16string path) override { personalPath_ = std::move(path); }

 private:
  static constexpr size_t MaxNamesUnits = size_t{1} << 24;
  // A list of names each ending in a zero, the list in two, as call writes
  // it; a buffer too small is filled to its size less two, so it grows
  // until that is not so.
  template <typename Call>
  static std::vector<std::u16string> listOf(Call call) {
    constexpr size_t FirstUnits = size_t{1} << 12;
    std::vector<wchar_t> buffer(FirstUnits);
    DWORD length = 0;
    for (;;) {
      length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
      // With 4096 units a cut list returns 4094, and 4094 + 2 is not below 4096, so the buffer
      // doubles to 8192. At MaxNamesUnits the list is taken as far as it fits.
      if (length + 2 < buffer.size() || buffer.size() >= MaxNamesUnits) break;
      buffer.resize(buffer.size() * 2);
    }
    std::vector<std::u16string> names;
    for (DWORD at = 0; at < length;) {
      // The view ends at the name's zero, and the step below passes both: "ab" and "c" are found
      // at 0 and 3.
      const std::wstring_view name(buffer.data() + at);
      if (name.empty()) break;
      names.emplace_back(reinterpret_cast<const char16_t*>(name.data()), name.size());
      at += static_cast<DWORD>(name.size()) + 1;
    }
    return names;
  }
  // Without a personal file the platform must not be asked: an empty name
  // would make it read win.ini.
  bool mayHoldValues(DataFile file) const {
    return file != DataFile::Personal || !personalPath_.empty();
  }
  FileTimes timesOf(DataFile file) const {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!mayHoldValues(file) ||
        !GetFileAttributesExW(path(file).c_str(), GetFileExInfoStandard, &data)) {
      return {};
    }
    return {true, (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow,
            (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                data.ftLastWriteTime.dwLowDateTime};
  }
  static std::wstring text(std::u16string_view s) {
    return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size());
  }
  std::wstring path(DataFile file) const {
    if (file == DataFile::Personal) return text(personalPath_);
    // No separator is added between the two, so one of them has to bring it.
    return text(programDirectory()) + text(dataFileName(file));
  }
  std::u16string personalPath_;
  FileTimes times_[DataFileCount];
};
}  // namespace

std::unique_ptr<DataFileReader> platformProfileReaderIfBuilt() {
  return std::make_unique<PlatformProfileReader>();
}
#else
std::unique_ptr<DataFileReader> platformProfileReaderIfBuilt() { return nullptr; }
#endif
