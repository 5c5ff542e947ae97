/*
 * Keeps the user's Hijri month corrections in an ini file that lies in the same folder as the
 * personal occasions file. Both readers parse the same text, one for the corrections and one for
 * the removals. A write first reads the stored text, works out the removals from the change, and
 * then replaces the file with both parts.
 */
#include "shell/stores/hijri_corrections_store.h"

#include <windows.h>

#include <ctime>
#include <optional>

#include "files/file_system.h"
#include "reader/profile_file.h"
#include "shell/stores/personal_store.h"
#include "shell/platform/wide_text.h"

namespace {

constexpr int64_t MaxCorrectionsBytes = 1 << 20;
constexpr const wchar_t* FileName = L"hijri-months.ini";

std::wstring correctionsPath() {
  const std::wstring personal = personalFilePathOnDisk();
  if (personal.empty()) return {};
  return personal.substr(0, personal.rfind(L'\\')) + L"\\" + FileName;
}

}  // namespace

std::u16string hijriCorrectionsPath() { return u16(correctionsPath()); }

// Nothing when it is missing, unreadable or larger than any set of corrections.
std::string storedText() {
  const std::u16string path = hijriCorrectionsPath();
  if (path.empty()) return {};
  return readDataFileBytes(path, MaxCorrectionsBytes).value_or(std::string());
}

std::vector<HijriMonthCorrection> storedHijriCorrections() { return parseHijriCorrections(storedText()); }

std::vector<HijriCorrectionRemoval> storedHijriRemovals() { return parseHijriRemovals(storedText()); }

std::u16string writeHijriCorrections(const std::vector<HijriMonthCorrection>& corrections) {
  const std::wstring path = correctionsPath();
  if (path.empty()) return u"The folder for your own files is unknown. Nothing was saved.";
  PlatformFileSystem files;
  // A folder that is already there comes back as the fault Exists, which is as good as having made
  // it.
  const FileStep made = files.makeFolder(u16(path.substr(0, path.rfind(L'\\'))));
  if (!made.ok() && made.fault != FileFault::Exists) {
    return u"Cannot make the folder for your own files. Nothing was saved.";
  }
  // Read before the file is replaced: the old corrections are what the new set is compared with,
  // and the removals recorded so far go into the same step.
  const std::string before = storedText();
  const std::vector<HijriCorrectionRemoval> removals =
      removalsAfterChange(parseHijriCorrections(before), corrections, parseHijriRemovals(before),
                          static_cast<int64_t>(std::time(nullptr)));
  return writeFileSafely(path, hijriCorrectionsText(corrections, removals), true);
}
