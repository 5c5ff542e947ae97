#include "shell/stores/personal_store.h"

#include <shlobj.h>

#include "calendar/numerals_and_names.h"

#include "files/file_system.h"
#include "reader/data_file_reader.h"
#include "shell/platform/wide_text.h"
#include "text/utf8.h"

namespace {
// Larger files are no personal occasions file of ours.
constexpr int64_t MaxPersonalFileBytes = 4 << 20;

PlatformFileSystem personalFiles() { return PlatformFileSystem(MaxPersonalFileBytes, u"an occasions file"); }

std::wstring personalFolder() {
  wchar_t base[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) return {};
  return std::wstring(base) + L"\\Velmora";
}

// A save takes a fraction of a second; one that holds the lock longer
// waits for a full disk or a slow share.
constexpr int32_t SaveLockWaitMilliseconds = 10000;

Rewrite rewriteFor(const PersonalEdit& edit, std::string_view current) {
  const PersonalEditResult result = applyPersonalEdit(current, edit);
  Rewrite w;
  w.ok = result.ok;
  w.refusal = result.message;
  w.bytes = result.fileBytes;
  w.keepOriginal = result.keepOriginal;
  if (result.keepOriginal) w.originalEncoding = result.originalEncoding;
  // Every file kept in its encoding is UTF-8 (UTF-16 and Windows-1256 are
  // converted, with their original kept).
  w.utf8 = !result.keepOriginal;
  return w;
}

// Every save holds this name while it runs, so that two saves (two
// Velmoras of the user in two sessions) never work on the file's temporary
// names at the same time.
std::u16string lockName(const std::wstring& path) { return u16(path) + u".lock"; }

bool exists(FileSystem& files, const std::u16string& path) { return files.stamp(path).size >= 0; }

// What a save killed midway left beside the file, found while this save
// holds the lock (so no other save is running): a new text not yet moved
// in (.new, .orig.new) never replaced anything and goes; the second name
// of the file (.old) goes when it is the file itself, and otherwise is the
// version the killed save replaced, which becomes the backup as that save
// would have made it.
void removeLeftovers(FileSystem& files, const std::wstring& path) {
  const std::u16string file = u16(path);
  files.remove(file + u".new");
  files.remove(file + u".orig.new");
  const std::u16string held = file + u".old";
  if (!exists(files, held)) return;
  if (isSameFile(toUtf8(held), toUtf8(file))) {
    files.remove(held);
  } else if (exists(files, file)) {
    files.rename(held, file + u".bak", true);
  }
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
  const FileLock lock(lockName(path), SaveLockWaitMilliseconds);
  if (lock.busy()) {
    return {false,
            u"Another Velmora is saving your occasions file and has not finished. Nothing "
            u"was saved; try again in a moment."};
  }
  if (lock.held()) removeLeftovers(files, path);
  return replaceChecked(files, u16(path),
                        [&](std::string_view current) { return rewriteFor(edit, current); });
}

void removePersonalLeftovers() {
  const std::wstring path = personalFilePathOnDisk();
  if (path.empty()) return;
  // Only while no save runs; a save that runs cleans up itself.
  const FileLock lock(lockName(path), 0);
  if (!lock.held()) return;
  PlatformFileSystem files = personalFiles();
  removeLeftovers(files, path);
}
