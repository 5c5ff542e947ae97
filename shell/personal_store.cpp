#include "shell/personal_store.h"

#include <shlobj.h>

#include "calendar/numerals_and_names.h"

#include "files/file_system.h"
#include "reader/data_file_reader.h"
#include "shell/wide_text.h"

namespace {
// Larger files are no personal occasions file of ours.
constexpr int64_t MaxPersonalFileBytes = 4 << 20;

PlatformFileSystem personalFiles() { return PlatformFileSystem(MaxPersonalFileBytes, u"an occasions file"); }

std::wstring personalFolder() {
  wchar_t base[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) return {};
  return std::wstring(base) + L"\\Velmora";
}

bool isUtf16(std::string_view bytes) {
  return bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0;
}

Rewrite rewriteFor(const PersonalEdit& edit, std::string_view current) {
  const PersonalEditResult result = applyPersonalEdit(current, edit);
  Rewrite w;
  w.ok = result.ok;
  w.refusal = result.message;
  w.bytes = result.fileBytes;
  w.keepOriginal = result.keepOriginal;
  w.utf8 = !result.keepOriginal && !isUtf16(current);
  return w;
}

std::u16string readOnlyProblem(FileSystem& files, const std::wstring& path) {
  if (files.stamp(u16(path)).readOnly) return u"The file is read-only. Nothing was saved.";
  return {};
}
}  // namespace

std::wstring personalFilePathOnDisk() {
  const std::wstring folder = personalFolder();
  return folder.empty() ? std::wstring{} : folder + L"\\events.ini";
}

bool readPersonalFile(std::string& bytes, std::u16string& message) {
  bytes.clear();
  const std::wstring path = personalFilePathOnDisk();
  if (path.empty()) {
    message = u"The folder for your own files is unknown.";
    return false;
  }
  PlatformFileSystem files = personalFiles();
  const FileStep step = files.read(u16(path), bytes);
  if (step.ok() || step.fault == FileFault::Missing) return true;
  bytes.clear();
  message = u"Cannot read your occasions file: " + step.reason + u".";
  return false;
}

std::u16string writeFileSafely(const std::wstring& path, const std::string& bytes, bool keepBackup) {
  PlatformFileSystem files = personalFiles();
  if (std::u16string problem = readOnlyProblem(files, path); !problem.empty()) return problem;
  if (keepBackup) {
    const ReplaceOutcome outcome = replaceChecked(files, u16(path), [&](std::string_view) {
      Rewrite w;
      w.ok = true;
      w.bytes = bytes;
      return w;
    });
    return outcome.saved ? std::u16string{} : outcome.message;
  }
  const std::u16string temporary = u16(path) + u".new";
  FileStep step = files.create(temporary, bytes);
  if (!step.ok()) {
    files.remove(temporary);
    return u"Cannot write the file: " + step.reason + u". Nothing was saved.";
  }
  step = files.rename(temporary, u16(path), true);
  if (!step.ok()) {
    files.remove(temporary);
    return u"Cannot replace the file: " + step.reason + u". Nothing was saved.";
  }
  return {};
}

ReplaceOutcome savePersonalEdit(const PersonalEdit& edit) {
  const std::wstring path = personalFilePathOnDisk();
  if (path.empty()) return {false, u"The folder for your own files is unknown. Nothing was saved."};
  PlatformFileSystem files = personalFiles();
  const FileStep made = files.makeFolder(u16(path.substr(0, path.rfind(L'\\'))));
  if (!made.ok() && made.fault != FileFault::Exists) {
    return {false, u"Cannot make the folder for your occasions: " + made.reason + u". Nothing was saved."};
  }
  if (std::u16string problem = readOnlyProblem(files, path); !problem.empty()) return {false, problem};
  return replaceChecked(files, u16(path),
                        [&](std::string_view current) { return rewriteFor(edit, current); });
}
