// Windows version of the file calls. Names go to the wide-character API (the
// output calls' UTF-8 names converted), so any folder name works; a long
// absolute output name gets the "\\?\" prefix, so names up to the system's
// limit work too.
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "files/file_system.h"

namespace {

// Each try uses a new serial, so running out takes this many names in a row that already exist.
constexpr int TemporaryNameTries = 100;

// The Windows error code that lastErrorText puts into words. It is held here because later calls,
// such as a CloseHandle during cleanup, may overwrite the system's own last error. While it is 0,
// lastErrorText falls back to errno.
DWORD lastFailure = 0;

// The first call only measures and the second converts. The length is passed explicitly, so no
// terminator is counted, and with flags 0 malformed UTF-8 becomes replacement characters instead
// of failing. Empty text gives an empty string.
std::wstring wideOf(std::string_view text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

// The name for the wide API: absolute, and with the prefix that lifts the
// MAX_PATH limit when it is that long.
std::wstring systemName(const std::string& path) {
  const std::wstring wide = wideOf(path);
  const DWORD units = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (units == 0) return wide;
  // The measuring call counts the terminator and the filling call does not: for "C:\out.txt" they
  // return 11 and 10, and the resize drops the extra unit.
  std::wstring full(units, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), units, full.data(), nullptr);
  full.resize(written);
  if (full.size() < MAX_PATH || full.compare(0, 4, L"\\\\?\\") == 0) return full;
  // A network name takes a different prefix: "\\server\share\f" becomes "\\?\UNC\server\share\f",
  // its two leading backslashes replaced.
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// Must run straight after the failed call, before any cleanup can change the system's last error.
// It returns false so that callers can write "return fail(reason)".
bool fail(std::string& reason) {
  lastFailure = GetLastError();
  reason = lastErrorText();
  return false;
}

bool writeAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    // WriteFile counts in a DWORD, so a large text goes out in pieces of at most 1 GiB: 2.5 GiB
    // takes at least three calls. A short write only shortens the rest, and the loop goes on from
    // there.
    const DWORD chunk = text.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(text.size());
    DWORD written = 0;
    if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  // The slash stays when it makes the name a root: "C:\out.txt" gives "C:\", since "C:" alone
  // means the current folder of that drive. "a\b.txt" gives "a".
  return slash == 0 || path[slash - 1] == ':' ? path.substr(0, slash + 1) : path.substr(0, slash);
}

// Fixed at eight digits, filled from the right: 0x2A gives "0000002a".
std::wstring hexOf(DWORD value) {
  static constexpr wchar_t Digits[] = L"0123456789abcdef";
  std::wstring out(8, L'0');
  for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = Digits[value & 0xF];
  return out;
}

// A new temporary file in folder (short, so that it fits wherever the
// file's own name does), opened for writing; its name in name.
HANDLE createTemporary(const std::string& folder, std::wstring& name) {
  const std::wstring base = systemName(folder + "\\");
  DWORD serial = GetTickCount() ^ (GetCurrentProcessId() << 16);
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt, serial = serial * 1103515245u + 12345u) {
    name = base + L"~vel" + hexOf(serial) + L".tmp";
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// GetConsoleMode succeeds only for console handles, so a redirected file or pipe answers false.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::string lastErrorText() {
  if (lastFailure == 0) return errno != 0 ? std::strerror(errno) : "the write failed";
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, lastFailure, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                 reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = "error " + std::to_string(lastFailure);
  // Without a system text, for instance when the English messages are not installed, the plain
  // number stays: "error 5".
  if (text != nullptr) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length -1 makes the count include the terminator, hence one less here. The loop below
    // then strips the system's ending, so "Access is denied." and its line break become "Access is
    // denied".
    message.assign(static_cast<size_t>(bytes > 0 ? bytes - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, message.data(), bytes, nullptr, nullptr);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.')) {
      message.pop_back();
    }
  }
  return message;
}

// Windows has no FIFOs in the file system; its devices ("NUL", "CON", a
// named pipe) answer as no regular file and are written in place.
OutputPath examineOutputPath(const std::string& path) {
  const std::wstring wide = systemName(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return {OutputPathKind::Missing, path, false, 0, {}};
    HANDLE device = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (device != INVALID_HANDLE_VALUE) {
      const DWORD type = GetFileType(device);
      CloseHandle(device);
      if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE)
        return {OutputPathKind::Stream, path, false, 0, {}};
    }
    lastFailure = error;
    return {OutputPathKind::Unknown, path, false, 0, lastErrorText()};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {OutputPathKind::Directory, path, false, 0, {}};
  OutputPath regular{OutputPathKind::Regular, path, (attributes & FILE_ATTRIBUTE_READONLY) == 0, 0, {}};
  HANDLE file =
      CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION facts{};
    if (GetFileInformationByHandle(file, &facts)) regular.linked = facts.nNumberOfLinks > 1;
    CloseHandle(file);
  }
  return regular;
}

// ReplaceFileW keeps the replaced file's owner, access rights and
// attributes; a new file gets its folder's.
bool replaceWholeFile(const OutputPath& target, std::string_view text, std::string& reason) {
  std::wstring temporary;
  HANDLE file = createTemporary(folderOf(target.resolved), temporary);
  if (file == INVALID_HANDLE_VALUE) return fail(reason);
  bool ok = writeAll(file, text) && FlushFileBuffers(file);
  if (!ok) fail(reason);
  if (!CloseHandle(file) && ok) ok = fail(reason);
  const std::wstring name = systemName(target.resolved);
  if (ok && target.kind == OutputPathKind::Regular) {
    if (!ReplaceFileW(name.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                      nullptr)) {
      ok = fail(reason);
    }
  } else if (ok && !MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH)) {
    ok = fail(reason);
  }
  if (!ok) DeleteFileW(temporary.c_str());
  return ok;
}

bool rewriteInPlace(const std::string& path, std::string_view text, std::string& reason) {
  HANDLE file = CreateFileW(systemName(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(reason);
  // SetEndOfFile cuts at the current position, so it must follow the write: 400 bytes written over
  // a file of 1000 leave 400. Cutting last also means that a failed write does not shorten the
  // file.
  bool ok = writeAll(file, text) && SetEndOfFile(file) && FlushFileBuffers(file);
  if (!ok) fail(reason);
  if (!CloseHandle(file) && ok) ok = fail(reason);
  return ok;
}

bool writeInPlace(const std::string& path, std::string_view text, std::string& reason) {
  HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(reason);
  // No cut and no flush, unlike rewriteInPlace: a device or pipe has no length to set.
  bool ok = writeAll(file, text);
  if (!ok) fail(reason);
  if (!CloseHandle(file) && ok) ok = fail(reason);
  return ok;
}

bool writeToDescriptor(int descriptor, std::string_view text, std::string& reason) {
  // Writing through the system handle bypasses the C runtime's text mode, so line ends go out
  // unchanged. The handle still belongs to the descriptor and is not closed here.
  const intptr_t handle = _get_osfhandle(descriptor);
  if (handle == -1 || !writeAll(reinterpret_cast<HANDLE>(handle), text)) return fail(reason);
  return true;
}

bool writeStandardStream(int stream, std::string_view text, std::string& reason) {
  const HANDLE handle = GetStdHandle(stream == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (!isConsole(handle)) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !writeAll(handle, text)) return fail(reason);
    return true;
  }
  const std::wstring wide = wideOf(text);
  DWORD written = 0;
  if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
    return fail(reason);
  return true;
}

long readStandardInput(char* buffer, size_t size) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD got = 0;
  // The cap also keeps the count within long, which has 32 bits on Windows.
  const DWORD wanted = size > 1u << 30 ? 1u << 30 : static_cast<DWORD>(size);
  if (ReadFile(input, buffer, wanted, &got, nullptr)) return static_cast<long>(got);
  // The writer of a pipe closing it is its end, not an error.
  return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

bool closeStandardOutputDescriptor(std::string& reason) {
  // A descriptor that is not open has nothing left to report, so EBADF counts as success.
  if (_close(1) == 0 || errno == EBADF) return true;
  reason = lastErrorText();
  return false;
}

namespace {
const wchar_t* widePath(const std::u16string& path) { return reinterpret_cast<const wchar_t*>(path.c_str()); }
// Reads of at most this many bytes at a time.
constexpr size_t ReadChunkBytes = size_t{1} << 24;
}  // namespace

FileStamp fileStamp(const std::u16string& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(widePath(path), GetFileExInfoStandard, &data)) return stamp;
  stamp.size = (int64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  stamp.modified = (int64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
  stamp.regular = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  stamp.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return stamp;
}

int64_t fileModifiedSeconds(const std::u16string& path) {
  constexpr int64_t TicksPerSecond = 10000000;
  constexpr int64_t SecondsFrom1601To1970 = 11644473600;
  const FileStamp stamp = fileStamp(path);
  // Division first, then the shift of epoch: 116444736010000000 ticks are 11644473601 seconds,
  // which gives 1.
  return stamp.size < 0 ? 0 : stamp.modified / TicksPerSecond - SecondsFrom1601To1970;
}

bool readFileBytes(const std::u16string& path, std::string& bytes) {
  const HANDLE file = CreateFileW(widePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, ReadChunkBytes));
    if (!ReadFile(file, bytes.data() + done, want, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    done += got;
  }
  CloseHandle(file);
  bytes.resize(done);
  return ok;
}

bool readFilePieces(const std::u16string& path, int64_t limit, FilePieceTaker& taker) {
  const HANDLE file = CreateFileW(widePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string piece(FilePieceBytes, '\0');
  int64_t done = 0;
  bool ok = true;
  while (done < limit) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<int64_t>(limit - done, FilePieceBytes));
    if (!ReadFile(file, piece.data(), want, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0 || !taker.take(std::string_view(piece.data(), got))) break;
    done += got;
  }
  CloseHandle(file);
  return ok;
}

bool isDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(systemName(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so it has to be ruled
  // out first or a missing name would pass as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isRegularFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(systemName(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

namespace {
// The volume and file number of an existing file or folder.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE file =
      CreateFileW(systemName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}
}  // namespace

bool isSameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  return fileIdentity(a, first) && fileIdentity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

namespace {
// Whole-file writes go in chunks of at most this many bytes.
constexpr DWORD WriteChunkBytes = 1 << 20;
// The wait before another try when another program holds the file.
constexpr DWORD RetryPauseMilliseconds = 10;

std::u16string numberText(DWORD n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string reasonOf(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return u"the file is in use by another program";
    case ERROR_ACCESS_DENIED: return u"access is denied";
    // A name that another program still holds open stays taken, even once
    // it is deleted, until that program lets go of it.
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return u"a file of the name it needs beside yours is still there, held open by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return u"the disk is full";
    default: return u"Windows error " + numberText(error);
  }
}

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

FileStep lastStep() { return stepOf(GetLastError()); }

bool writeWhole(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, WriteChunkBytes));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

FileStep writeTo(const std::u16string& path, const std::string& bytes, DWORD access, DWORD share,
                 DWORD disposition) {
  HANDLE file =
      CreateFileW(widePath(path), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastStep();
  const bool written = writeWhole(file, bytes) && FlushFileBuffers(file);
  const FileStep step = written ? FileStep{} : lastStep();
  CloseHandle(file);
  return step;
}
}  // namespace

FileStamp PlatformFileSystem::stamp(const std::u16string& path) { return fileStamp(path); }

FileStep PlatformFileSystem::read(const std::u16string& path, std::string& bytes) {
  return readShared(path, bytes, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

// Shared with readers only: the open fails while a writer holds the file,
// and no writer can open it until the read is done.
FileStep PlatformFileSystem::readUnwritten(const std::u16string& path, std::string& bytes) {
  return readShared(path, bytes, FILE_SHARE_READ);
}

// Reads to the end, whatever the size said: another program may be writing.
FileStep PlatformFileSystem::readShared(const std::u16string& path, std::string& bytes, unsigned long share) {
  HANDLE file = CreateFileW(widePath(path), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastStep();
  FileStep step;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    step = lastStep();
  } else if (size.QuadPart > readLimit_) {
    step = tooLarge(size.QuadPart);
  } else {
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
        step = lastStep();
        break;
      }
      if (got == 0) break;
      bytes.append(buffer, got);
      if (static_cast<int64_t>(bytes.size()) > readLimit_) {
        step = tooLarge(-1);
        break;
      }
    }
  }
  CloseHandle(file);
  return step;
}

FileStep PlatformFileSystem::create(const std::u16string& path, const std::string& bytes) {
  return writeTo(path, bytes, GENERIC_WRITE, 0, CREATE_ALWAYS);
}

FileStep PlatformFileSystem::append(const std::u16string& path, const std::string& bytes) {
  // No other writer while it appends: where appends of two programs are
  // not one step each (Wine), one line could land on top of the other.
  return writeTo(path, bytes, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_EXISTING);
}

FileStep PlatformFileSystem::link(const std::u16string& existing, const std::u16string& name) {
  // A file another program holds without letting it be deleted can be
  // neither replaced nor rid of a second name: found out before the link.
  HANDLE probe =
      CreateFileW(widePath(existing), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return lastStep();
  CloseHandle(probe);
  if (CreateHardLinkW(widePath(name), widePath(existing), nullptr)) return {};
  // FAT volumes and some network shares have no hard links, and say so
  // in more than one way: the caller then keeps a copy instead.
  // The caller removed the second name just before, so a name still there
  // is one that another program holds open (a deleted name stays until it
  // lets go): the file itself is in use, which is worth another try.
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
    return {FileFault::InUse, reasonOf(ERROR_SHARING_VIOLATION)};
  }
  return {FileFault::Unsupported, reasonOf(error)};
}

FileStep PlatformFileSystem::rename(const std::u16string& from, const std::u16string& to, bool replace) {
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(widePath(from), widePath(to), flags)) return {};
  const DWORD error = GetLastError();
  // A replace refused because the target "exists" (Wine says so while
  // another program has it open) is one worth another try.
  if (replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
    return {FileFault::InUse, reasonOf(ERROR_SHARING_VIOLATION)};
  }
  return stepOf(error);
}

void PlatformFileSystem::remove(const std::u16string& path) { DeleteFileW(widePath(path)); }

FileStep PlatformFileSystem::makeFolder(const std::u16string& path) {
  if (CreateDirectoryW(widePath(path), nullptr)) return {};
  return lastStep();
}

void PlatformFileSystem::removeFolder(const std::u16string& path) { RemoveDirectoryW(widePath(path)); }

void PlatformFileSystem::pause() { Sleep(RetryPauseMilliseconds); }

namespace {
constexpr DWORD LockRetryMilliseconds = 10;
}  // namespace

FileLock::FileLock(const std::u16string& path, int32_t waitMilliseconds) {
  for (int32_t waited = 0;; waited += static_cast<int32_t>(LockRetryMilliseconds)) {
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<intptr_t>(file);
      return;
    }
    const DWORD error = GetLastError();
    busy_ = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
    if (!busy_ || waited >= waitMilliseconds) return;
    Sleep(LockRetryMilliseconds);
  }
}

FileLock::~FileLock() {
  if (held()) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}
