// Windows version of the output file calls. Names are UTF-8 and go to the
// wide-character API, so any folder name works.
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_system.h"

namespace {

DWORD lastFailure = 0;

std::wstring wideOf(const std::string& text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

bool fail(std::string& reason) {
  lastFailure = GetLastError();
  reason = lastErrorText();
  return false;
}

bool writeAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    const DWORD chunk = text.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(text.size());
    DWORD written = 0;
    if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string lastErrorText() {
  if (lastFailure == 0) return errno != 0 ? std::strerror(errno) : "the write failed";
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, lastFailure, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                 reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = "error " + std::to_string(lastFailure);
  if (text != nullptr) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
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
  const std::wstring wide = wideOf(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return {OutputPathKind::Missing, path, false, 0, {}};
    HANDLE device = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (device != INVALID_HANDLE_VALUE) {
      const DWORD type = GetFileType(device);
      CloseHandle(device);
      if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) return {OutputPathKind::Stream, path, false, 0, {}};
    }
    lastFailure = error;
    return {OutputPathKind::Unknown, path, false, 0, lastErrorText()};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {OutputPathKind::Directory, path, false, 0, {}};
  const bool writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
  return {OutputPathKind::Regular, path, writable, 0, {}};
}

bool replaceWholeFile(const std::string& resolved, std::string_view text, bool, unsigned,
                      std::string& reason) {
  const std::wstring folder = wideOf(folderOf(resolved));
  wchar_t temporary[MAX_PATH + 1] = {};
  if (folder.size() + 14 > MAX_PATH || GetTempFileNameW(folder.c_str(), L"vel", 0, temporary) == 0) {
    return fail(reason);
  }
  HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    fail(reason);
    DeleteFileW(temporary);
    return false;
  }
  bool ok = writeAll(file, text) && FlushFileBuffers(file);
  if (!ok) fail(reason);
  if (!CloseHandle(file) && ok) ok = fail(reason);
  if (ok && !MoveFileExW(temporary, wideOf(resolved).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = fail(reason);
  }
  if (!ok) DeleteFileW(temporary);
  return ok;
}

bool writeInPlace(const std::string& path, std::string_view text, std::string& reason) {
  HANDLE file = CreateFileW(wideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(reason);
  bool ok = writeAll(file, text);
  if (!ok) fail(reason);
  if (!CloseHandle(file) && ok) ok = fail(reason);
  return ok;
}

bool closeStandardOutputDescriptor(std::string& reason) {
  if (_close(1) == 0 || errno == EBADF) return true;
  reason = lastErrorText();
  return false;
}

namespace {
const wchar_t* widePath(const std::u16string& path) {
  return reinterpret_cast<const wchar_t*>(path.c_str());
}
// Reads of at most this many bytes at a time.
constexpr size_t ReadChunkBytes = size_t{1} << 24;
}  // namespace

FileStamp fileStamp(const std::u16string& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(widePath(path), GetFileExInfoStandard, &data)) return stamp;
  stamp.size = (int64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  stamp.modified = (int64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                   data.ftLastWriteTime.dwLowDateTime;
  stamp.regular = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return stamp;
}

bool readFileBytes(const std::u16string& path, std::string& bytes) {
  const HANDLE file = CreateFileW(widePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, ReadChunkBytes));
    if (!ReadFile(file, bytes.data() + done, want, &got, nullptr)) { ok = false; break; }
    if (got == 0) break;
    done += got;
  }
  CloseHandle(file);
  bytes.resize(done);
  return ok;
}
