/*
 * Reads and writes the user's Hijri month corrections, kept beside the personal file. Both
 * directions start from correctionsPath, whose empty result means that the folder is unknown:
 * reading then gives no corrections, and writing gives a message. The text format itself belongs
 * to parseHijriCorrections and hijriCorrectionsText.
 */
#include "shell/hijri_corrections_store.h"

#include <windows.h>

#include "shell/personal_store.h"

namespace {

constexpr DWORD MaxCorrectionsBytes = 1 << 20;
constexpr const wchar_t* FileName = L"hijri-months.ini";

std::wstring correctionsPath() {
  const std::wstring personal = personalFilePathOnDisk();
  if (personal.empty()) return {};
  // Swaps the file name after the last backslash, so C:\Data\own.ini would give
  // C:\Data\hijri-months.ini.
  return personal.substr(0, personal.rfind(L'\\')) + L"\\" + FileName;
}

bool readCorrectionsFile(std::string& bytes) {
  HANDLE file = CreateFileW(correctionsPath().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // Checked before the buffer is sized: 1048576 bytes still pass, one more is refused.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= MaxCorrectionsBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    // An empty file counts as read; a short read does not.
    ok = bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
          read == bytes.size());
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

std::u16string hijriCorrectionsPath() {
  const std::wstring path = correctionsPath();
  return std::u16string(reinterpret_cast<const char16_t*>(path.data()), path.size());
}

std::vector<HijriMonthCorrection> storedHijriCorrections() {
  std::string bytes;
  if (correctionsPath().empty() || !readCorrectionsFile(bytes)) return {};
  return parseHijriCorrections(bytes);
}

std::u16string writeHijriCorrections(const std::vector<HijriMonthCorrection>& corrections) {
  const std::wstring path = correctionsPath();
  if (path.empty()) return u"The folder for your own files is unknown. Nothing was saved.";
  const std::wstring folder = path.substr(0, path.rfind(L'\\'));
  // Makes the last folder of the path only; one that already exists is no error.
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return u"Cannot make the folder for your own files. Nothing was saved.";
  }
  const std::u16string problem = writeFileSafely(path, hijriCorrectionsText(corrections), true);
  return problem;
}
