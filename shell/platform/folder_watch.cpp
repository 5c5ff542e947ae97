#include "shell/platform/folder_watch.h"

#include "shell/platform/wide_text.h"

namespace {
// A new, renamed or removed file or folder, a write, a change of its size or
// of its read-only mark: whatever changes a file's stamp.
constexpr DWORD StampChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE;
}  // namespace

FolderWatch::~FolderWatch() { close(); }

void FolderWatch::close() {
  for (HANDLE handle : handles_) FindCloseChangeNotification(handle);
  handles_.clear();
}

bool FolderWatch::watch(std::span<const std::u16string> folders) {
  close();
  bool all = true;
  for (const std::u16string& folder : folders) {
    HANDLE handle = FindFirstChangeNotificationW(wide(folder).c_str(), FALSE, StampChanges);
    if (handle == INVALID_HANDLE_VALUE) {
      all = false;
    } else if (handles_.size() < MAXIMUM_WAIT_OBJECTS) {
      handles_.push_back(handle);
    } else {
      FindCloseChangeNotification(handle);
      all = false;
    }
  }
  return all;
}

bool FolderWatch::changed() const {
  if (handles_.empty()) return false;
  const DWORD result = WaitForMultipleObjects(static_cast<DWORD>(handles_.size()), handles_.data(), FALSE, 0);
  return result != WAIT_TIMEOUT;
}
