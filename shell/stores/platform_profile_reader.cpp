/*
 * Reads data files through the Windows profile functions, behind the same interface as the other
 * data-file readers. Each call turns the file into a path and the names into wide strings, then
 * asks the platform afresh. Single values go through a fixed buffer, while lists of sections and
 * keys share one growing buffer loop. Without the build option the factory gives a null pointer.
 */
#include "shell/stores/platform_profile_reader.h"

#ifdef VELMORA_PLATFORM_PROFILE_READER
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "reader/program_directory.h"

namespace {
class PlatformProfileReader final : public DataFileReader {
 public:
  explicit PlatformProfileReader(std::u16string personalPath) : personalPath_(std::move(personalPath)) {}
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    if (!mayHoldValues(file)) return fallback;
    // The platform returns an unsigned number; the cast gives a negative fallback back as it was,
    // so -1 does not become 4294967295.
    return static_cast<int32_t>(
        GetPrivateProfileIntW(text(section).c_str(), text(key).c_str(), fallback, path(file).c_str()));
  }
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override {
    if (!mayHoldValues(file)) return {};
    wchar_t value[80] = {};
    const DWORD length = GetPrivateProfileStringW(text(section).c_str(), text(key).c_str(), L"", value, 80,
                                                  path(file).c_str());
    // A value is cut to 79 units, since the last of the 80 is the closing zero: one of 100
    // characters comes back as its first 79.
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
      // A null key asks for the names of all keys in the section instead of one value.
      return GetPrivateProfileStringW(name.c_str(), nullptr, L"", buffer, size, path(file).c_str());
    });
  }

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
      // A list cut at 4096 units reports 4094, and 4094 + 2 is not below 4096, so the buffer
      // doubles to 8192 and the call is repeated. At MaxNamesUnits the growth ends and the list is
      // taken as far as it goes.
      if (length + 2 < buffer.size() || buffer.size() >= MaxNamesUnits) break;
      buffer.resize(buffer.size() * 2);
    }
    std::vector<std::u16string> names;
    for (DWORD at = 0; at < length;) {
      const std::wstring_view name(buffer.data() + at);
      if (name.empty()) break;
      names.emplace_back(reinterpret_cast<const char16_t*>(name.data()), name.size());
      // Steps over the name and its zero: after "ab" at 0 the next name starts at 3.
      at += static_cast<DWORD>(name.size()) + 1;
    }
    return names;
  }
  // Without a personal file the platform must not be asked: an empty name
  // would make it read win.ini.
  bool mayHoldValues(DataFile file) const { return file != DataFile::Personal || !personalPath_.empty(); }
  static std::wstring text(std::u16string_view s) {
    // Both types are 16-bit UTF-16 units on Windows, so the text is copied without conversion.
    return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size());
  }
  std::wstring path(DataFile file) const {
    if (file == DataFile::Personal) return text(personalPath_);
    return text(programDirectory()) + text(dataFileName(file));
  }
  std::u16string personalPath_;
};
}  // namespace

std::unique_ptr<DataFileReader> platformProfileReaderIfBuilt(const std::u16string& personalPath) {
  return std::make_unique<PlatformProfileReader>(personalPath);
}
#else
std::unique_ptr<DataFileReader> platformProfileReaderIfBuilt(const std::u16string&) { return nullptr; }
#endif
