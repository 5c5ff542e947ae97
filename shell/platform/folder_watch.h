// Change notifications on a few folders: one wait without waiting, instead
// of a look at each file, says whether anything in them may have changed.
#pragma once
#include <windows.h>

#include <span>
#include <string>
#include <vector>

class FolderWatch {
 public:
  FolderWatch() = default;
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // These folders (not their subfolders) from now on, the earlier ones no
  // more: a change of a file's name, size, time or attributes in them from
  // the moment this returns is reported. False when one of them cannot be
  // watched (a share that sends no notifications); the others still are.
  bool watch(std::span<const std::u16string> folders);
  // Whether a watched folder reported a change since watch().
  bool changed() const;

 private:
  void close();
  std::vector<HANDLE> handles_;
};
