#include "shell/personal_store.h"

#include <shlobj.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "calendar/numerals_and_names.h"

#include "reader/data_file_reader.h"
#include "shell/wide_text.h"

namespace {
// Larger files are no personal occasions file of ours.
constexpr LONGLONG MaxPersonalFileBytes = 4 << 20;
constexpr DWORD WriteChunkBytes = 1 << 20;
// The wait before another try when another program holds the file.
constexpr DWORD RetryPauseMilliseconds = 10;
// A save takes a fraction of a second; one that holds the lock longer
// waits for a full disk or a slow share.
constexpr DWORD SaveLockWaitMilliseconds = 10000;

// Empty when Windows cannot name the folder; callers must test for that before using the path.
std::wstring personalFolder() {
  wchar_t base[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) return {};
  return std::wstring(base) + L"\\Velmora";
}

std::u16string reasonOf(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return u"the file is in use by another program";
    case ERROR_ACCESS_DENIED: return u"access is denied";
    // A name that another program still holds open stays taken, even once
    // it is deleted, until that program lets go of it.
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return u"a file of the name it needs beside yours is still there, held open by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return u"the disk is full";
    default: return u"Windows error " + itow(static_cast<int32_t>(error));
  }
}

std::u16string failed(std::u16string_view what, DWORD error) {
  return std::u16string(what) + u": " + reasonOf(error) + u". Nothing was saved.";
}

// Sorts Windows errors into the faults a caller decides by; the reason keeps the wording for the
// user.
FileStep stepOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return {FileFault::Missing, reasonOf(error)};
    // Replacing a file another program holds open is refused as access
    // denied, so that is worth another try too.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED: return {FileFault::InUse, reasonOf(error)};
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return {FileFault::Exists, reasonOf(error)};
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return {FileFault::Unsupported, reasonOf(error)};
    default: return {FileFault::Other, reasonOf(error)};
  }
}

// Must follow the failed call at once, as another Windows call may overwrite the error code.
FileStep lastStep() { return stepOf(GetLastError()); }

// done grows by what was really written, which may be less than asked. A write of nothing counts
// as failure, or the loop might never end.
bool writeAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, WriteChunkBytes));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

std::u16string megabytes(LONGLONG bytes) {
  constexpr LONGLONG Megabyte = 1 << 20;
  return itow(static_cast<int32_t>(bytes / Megabyte));
}

// Reads to the end, whatever the size said: another program may be writing.
FileStep readWhole(HANDLE file, std::string& bytes) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return lastStep();
  // Turns away an oversized file before any of it is read.
  if (size.QuadPart > MaxPersonalFileBytes) {
    return {FileFault::Other, u"it has " + megabytes(size.QuadPart) + u" MB, more than the " +
                                  megabytes(MaxPersonalFileBytes) + u" MB an occasions file may have"};
  }
  bytes.clear();
  char buffer[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) return lastStep();
    if (read == 0) return {};
    bytes.append(buffer, read);
    // Checked after each block, so at most one buffer of 64 KB is held beyond the limit.
    if (static_cast<LONGLONG>(bytes.size()) > MaxPersonalFileBytes) {
      return {FileFault::Other, u"it grew past the " + megabytes(MaxPersonalFileBytes) +
                                    u" MB an occasions file may have"};
    }
  }
}

// A wchar_t has 16 bits on Windows, so the units are taken over unchanged.
std::wstring wpath(const std::u16string& path) {
  return std::wstring(reinterpret_cast<const wchar_t*>(path.data()), path.size());
}

class WindowsFiles : public FileSystem {
 public:
  FileStep read(const std::u16string& path, std::string& bytes) override {
    HANDLE file = CreateFileW(wpath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastStep();
    const FileStep step = readWhole(file, bytes);
    CloseHandle(file);
    return step;
  }
  FileStep create(const std::u16string& path, const std::string& bytes) override {
    return writeTo(path, bytes, GENERIC_WRITE, 0, CREATE_ALWAYS);
  }
  FileStep append(const std::u16string& path, const std::string& bytes) override {
    return writeTo(path, bytes, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  }
  FileStep link(const std::u16string& existing, const std::u16string& name) override {
    // A file another program holds without letting it be deleted can be
    // neither replaced nor rid of a second name: found out before the link.
    HANDLE probe = CreateFileW(wpath(existing).c_str(), DELETE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return lastStep();
    CloseHandle(probe);
    if (CreateHardLinkW(wpath(name).c_str(), wpath(existing).c_str(), nullptr)) return {};
    // FAT volumes and some network shares have no hard links, and say so
    // in more than one way: the save then keeps a copy instead.
    // The save removed the second name just before, so a name still there
    // is one that another program holds open (a deleted name stays until it
    // lets go): the file itself is in use, which is worth another try.
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      return {FileFault::InUse, reasonOf(ERROR_SHARING_VIOLATION)};
    }
    return {FileFault::Unsupported, reasonOf(error)};
  }
  FileStep rename(const std::u16string& from, const std::u16string& to, bool replace) override {
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(wpath(from).c_str(), wpath(to).c_str(), flags)) return {};
    return lastStep();
  }
  void remove(const std::u16string& path) override { DeleteFileW(wpath(path).c_str()); }
  void pause() override { Sleep(RetryPauseMilliseconds); }

 private:
  static FileStep writeTo(const std::u16string& path, const std::string& bytes, DWORD access,
                          DWORD share, DWORD disposition) {
    HANDLE file = CreateFileW(wpath(path).c_str(), access, share, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return lastStep();
    // Flushed before success is reported, so that a rename that follows does not put the name on
    // data still in the cache.
    const bool written = writeAll(file, bytes) && FlushFileBuffers(file);
    // The error is fetched before CloseHandle, which could change it.
    const FileStep step = written ? FileStep{} : lastStep();
    CloseHandle(file);
    return step;
  }
};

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

// Every save holds this name open alone while it runs, so that two saves
// (two Velmoras of the user in two sessions) never work on the file's
// temporary names at the same time. Closed, it is deleted, even when the
// process is killed.
class SaveLock {
 public:
  SaveLock(const std::wstring& path, DWORD waitMilliseconds) {
    for (DWORD waited = 0;; waited += RetryPauseMilliseconds) {
      handle_ = CreateFileW((path + L".lock").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) return;
      const DWORD error = GetLastError();
      busy_ = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
      if (!busy_ || waited >= waitMilliseconds) return;
      Sleep(RetryPauseMilliseconds);
    }
  }
  ~SaveLock() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Another save holds it, past the wait.
  bool busy() const { return !held() && busy_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool busy_ = false;
};

// The volume and file number of a file, to tell two names of one file.
std::optional<std::pair<DWORD, ULONGLONG>> fileIdentity(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return std::pair{info.dwVolumeSerialNumber,
                   (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// What a save killed midway left beside the file, found while this save
// holds the lock (so no other save is running): a new text not yet moved
// in (.new, .orig.new) never replaced anything and goes; the second name
// of the file (.old) goes when it is the file itself, and otherwise is the
// version the killed save replaced, which becomes the backup as that save
// would have made it.
void removeLeftovers(const std::wstring& path) {
  DeleteFileW((path + L".new").c_str());
  DeleteFileW((path + L".orig.new").c_str());
  const std::wstring held = path + L".old";
  if (!exists(held)) return;
  const auto heldIdentity = fileIdentity(held);
  if (heldIdentity && heldIdentity == fileIdentity(path)) {
    DeleteFileW(held.c_str());
  } else if (heldIdentity && exists(path)) {
    MoveFileExW(held.c_str(), (path + L".bak").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
}

std::u16string readOnlyProblem(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // A file that does not exist has no attributes and so no problem: a first save goes on.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return u"The file is read-only. Nothing was saved.";
  }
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
  WindowsFiles files;
  const FileStep step = files.read(u16(path), bytes);
  // A missing file is no error: there are no occasions yet, and bytes stays empty.
  if (step.ok() || step.fault == FileFault::Missing) return true;
  // A read that failed midway may have left a part behind.
  bytes.clear();
  message = u"Cannot read your occasions file: " + step.reason + u".";
  return false;
}

// An empty return means success. With keepBackup the new bytes go through replaceChecked; without
// it the rename overwrites the old file and nothing of it is kept.
std::u16string writeFileSafely(const std::wstring& path, const std::string& bytes, bool keepBackup) {
  if (std::u16string problem = readOnlyProblem(path); !problem.empty()) return problem;
  WindowsFiles files;
  if (keepBackup) {
    const ReplaceOutcome outcome = replaceChecked(files, u16(path), [&](std::string_view) {
      Rewrite w;
      w.ok = true;
      w.bytes = bytes;
      return w;
    });
    return outcome.saved ? std::u16string{} : outcome.message;
  }
  // Beside the target, since MoveFileExW without MOVEFILE_COPY_ALLOWED does not move a file across
  // volumes.
  const std::u16string temporary = u16(path) + u".new";
  FileStep step = files.create(temporary, bytes);
  if (!step.ok()) {
    files.remove(temporary);
    return u"Cannot write the file: " + step.reason + u". Nothing was saved.";
  }
  // The old file stays whole until this step, so a failed write costs no more than the temporary
  // file.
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
  const std::wstring folder = path.substr(0, path.rfind(L'\\'));
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {false, failed(u"Cannot make the folder for your occasions", GetLastError())};
  }
  if (std::u16string problem = readOnlyProblem(path); !problem.empty()) return {false, problem};
  const SaveLock lock(path, SaveLockWaitMilliseconds);
  if (lock.busy()) {
    return {false, u"Another Velmora is saving your occasions file and has not finished. Nothing "
                   u"was saved; try again in a moment."};
  }
  if (lock.held()) removeLeftovers(path);
  WindowsFiles files;
  return replaceChecked(files, u16(path),
                        [&](std::string_view current) { return rewriteFor(edit, current); });
}

void removePersonalLeftovers() {
  const std::wstring path = personalFilePathOnDisk();
  if (path.empty()) return;
  // Only while no save runs; a save that runs cleans up itself.
  const SaveLock lock(path, 0);
  if (lock.held()) removeLeftovers(path);
}
