#include "reader/profile_file.h"

#include "files/file_system.h"

namespace {
// The whole file, or nothing: missing (unreadable false), or not a regular
// file, larger than maxBytes or failing to read (unreadable true).
std::optional<std::string> readWholeFile(const std::u16string& path, const FileStamp& stamp, int64_t maxBytes,
                                         bool& unreadable) {
  unreadable = false;
  if (stamp.size < 0) return std::nullopt;
  unreadable = true;
  if (!stamp.regular || stamp.size > maxBytes) return std::nullopt;
  std::string bytes(static_cast<size_t>(stamp.size), '\0');
  if (!readFileBytes(path, bytes)) return std::nullopt;
  unreadable = false;
  return bytes;
}
}  // namespace

DataFileFacts dataFileFacts(const std::u16string& path) {
  const FileStamp stamp = fileStamp(path);
  if (stamp.size < 0) return {};
  return {true, stamp.size, stamp.modified};
}

std::optional<std::string> readDataFileBytes(const std::u16string& path, int64_t maxBytes) {
  bool unreadable = false;
  return readWholeFile(path, fileStamp(path), maxBytes, unreadable);
}

DataFileBytes ProfileFileReader::readAll(const std::u16string& directory, const std::u16string& personalPath,
                                         std::array<bool, DataFileCount>& unreadable) {
  DataFileBytes bytes;
  for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    const std::u16string path =
        file == DataFile::Personal ? personalPath : directory + std::u16string(dataFileName(file));
    if (path.empty()) continue;
    bytes.of(file) =
        readWholeFile(path, fileStamp(path), MaxDataFileBytes, unreadable[static_cast<size_t>(file)]);
  }
  return bytes;
}

ProfileFileReader::ProfileFileReader(const std::u16string& directory, const std::u16string& personalPath)
    : parsed_(readAll(directory, personalPath, unreadable_)) {}
