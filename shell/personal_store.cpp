#include "shell/personal_store.h"

#include <shlobj.h>

#include <algorithm>

#include "calendar/numerals_and_names.h"

#include "calendar/data_files.h"
#include "shell/window_state.h"

namespace {
// Larger files are no personal occasions file of ours.
constexpr LONGLONG MaxPersonalFileBytes = 4 << 20;

std::u16string u16(const std::wstring& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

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
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return u"the disk is full";
    default: return u"Windows error " + itow(static_cast<int32_t>(error));
  }
}

std::u16string failed(std::u16string_view what, DWORD error) {
  return std::u16string(what) + u": " + reasonOf(error) + u". Nothing was saved.";
}

bool writeAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}
}  // namespace

std::wstring personalFilePathOnDisk() {
  const std::wstring folder = personalFolder();
  return folder.empty() ? std::wstring{} : folder + L"\\events.ini";
}

void usePersonalFile() { setPersonalFilePath(u16(personalFilePathOnDisk())); }

bool readPersonalFile(std::string& bytes, std::u16string& message) {
  bytes.clear();
  const std::wstring path = personalFilePathOnDisk();
  if (path.empty()) {
    message = u"The folder for your own files is unknown.";
    return false;
  }
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    message = failed(u"Cannot read your occasions file", error);
    return false;
  }
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= MaxPersonalFileBytes;
  if (ok) {
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    ok = bytes.empty() ||
         (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
          read == bytes.size());
  }
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (!ok) message = failed(u"Cannot read your occasions file", error);
  return ok;
}

std::u16string writeFileSafely(const std::wstring& path, const std::string& bytes, bool keepBackup) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
    return u"The file is read-only. Nothing was saved.";
  }
  const std::wstring temporary = path + L".new";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed(u"Cannot write beside the file", GetLastError());
  const bool written = writeAll(file, bytes) && FlushFileBuffers(file);
  const DWORD writeError = GetLastError();
  CloseHandle(file);
  if (!written) {
    DeleteFileW(temporary.c_str());
    return failed(u"Cannot write the file", writeError);
  }
  if (exists && keepBackup && !CopyFileW(path.c_str(), (path + L".bak").c_str(), FALSE)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return failed(u"Cannot keep the previous version", error);
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return failed(u"Cannot replace the file", error);
  }
  return {};
}

std::u16string savePersonalEdit(const PersonalEdit& edit) {
  const std::wstring path = personalFilePathOnDisk();
  if (path.empty()) return u"The folder for your own files is unknown. Nothing was saved.";
  const std::wstring folder = path.substr(0, path.rfind(L'\\'));
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return failed(u"Cannot make the folder for your occasions", GetLastError());
  }
  std::string bytes;
  std::u16string message;
  if (!readPersonalFile(bytes, message)) return message;
  const PersonalEditResult result = applyPersonalEdit(bytes, edit);
  if (!result.ok) return result.message;
  return writeFileSafely(path, result.fileBytes, true);
}
