#include "shell/platform_profile_reader.h"

#ifdef VELMORA_PLATFORM_PROFILE_READER
#include <windows.h>

#include <string>

#include "calendar/data_files.h"
#include "calendar/program_directory.h"

namespace {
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
    return std::u16string(reinterpret_cast<const char16_t*>(value), length < 80 ? length : 79);
  }
  // Nothing derived from the files may be kept: every call is a new generation.
  uint64_t generation(DataFile) override { return ++generation_; }
  bool keepsGenerations() const override { return false; }
  // Without a personal file the platform must not be asked: an empty name
  // would make it read win.ini.
  bool mayHoldValues(DataFile file) override {
    return file != DataFile::Personal || !personalFilePath().empty();
  }
  void refresh() override {}

 private:
  static std::wstring text(std::u16string_view s) {
    return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size());
  }
  static std::wstring path(DataFile file) {
    if (file == DataFile::Personal) return text(personalFilePath());
    return text(programDirectory()) + text(dataFileName(file));
  }
  uint64_t generation_ = 1;
};
}  // namespace

void installPlatformProfileReaderIfBuilt() {
  static PlatformProfileReader reader;
  setDataFileReader(&reader);
}
#else
void installPlatformProfileReaderIfBuilt() {}
#endif
