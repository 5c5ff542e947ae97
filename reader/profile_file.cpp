// The project's profile-file reader. refresh() compares each file's size
// and modification time and drops a parse whose file has changed.
#include "reader/profile_file.h"

#include "files/file_system.h"

ProfileFileReader::ProfileFileReader(std::u16string directory) : directory_(std::move(directory)) {}

ProfileFileReader::Slot& ProfileFileReader::slot(DataFile file) {
  Slot& s = slots_[static_cast<int>(file)];
  if (!s.loaded) load(file, s);
  return s;
}

namespace {
// The whole file, or nothing: missing (unreadable false), or not a regular
// file, larger than maxBytes or failing to read (unreadable true).
std::optional<std::string> readWholeFile(const std::u16string& path, const FileStamp& stamp,
                                         int64_t maxBytes, bool& unreadable) {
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

std::u16string ProfileFileReader::pathOf(DataFile file) const {
  if (file == DataFile::Personal) return personalPath_;
  return directory_ + std::u16string(dataFileName(file));
}

void ProfileFileReader::load(DataFile file, Slot& s) {
  const std::u16string name = pathOf(file);
  if (file == DataFile::Personal) loadedPersonalPath_ = name;
  const FileStamp stamp = name.empty() ? FileStamp{} : fileStamp(name);
  bool unreadable = false;
  std::optional<std::string> bytes;
  if (!name.empty()) bytes = readWholeFile(name, stamp, MaxDataFileBytes, unreadable);
  s.content.reset();
  if (bytes) s.content = ProfileContent::parse(*bytes);
  s.unreadable = unreadable;
  s.size = stamp.size;
  s.modified = stamp.modified;
  s.loaded = true;
}

// Another file is read at the next look, refresh or not: the value built
// right after this call (the window's first) must hold its occasions.
void ProfileFileReader::setPersonalPath(std::u16string path) {
  if (path == personalPath_) return;
  personalPath_ = std::move(path);
  slots_[static_cast<int>(DataFile::Personal)].loaded = false;
  personalPathChanged_ = true;
}

bool ProfileFileReader::refresh() {
  bool changed = personalPathChanged_;
  personalPathChanged_ = false;
  for (DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    Slot& s = slots_[static_cast<int>(file)];
    if (!s.loaded) continue;
    const std::u16string path = pathOf(file);
    const bool moved = file == DataFile::Personal && path != loadedPersonalPath_;
    const FileStamp stamp = path.empty() ? FileStamp{} : fileStamp(path);
    if (moved || stamp.size != s.size || stamp.modified != s.modified) {
      s.loaded = false;
      changed = true;
    }
  }
  return changed;
}

int32_t ProfileFileReader::readInteger(DataFile file, std::u16string_view section,
                                       std::u16string_view key, int32_t fallback) {
  const Slot& s = slot(file);
  if (!s.content) return fallback;
  return profileIntegerOf(s.content->find(section, key), fallback);
}

std::u16string ProfileFileReader::readString(DataFile file, std::u16string_view section,
                                             std::u16string_view key) {
  const Slot& s = slot(file);
  if (!s.content) return {};
  return profileStringOf(s.content->find(section, key));
}

bool ProfileFileReader::unreadable(DataFile file) { return slot(file).unreadable; }

std::vector<std::u16string> ProfileFileReader::keyNames(DataFile file,
                                                        std::u16string_view section) {
  const Slot& s = slot(file);
  return s.content ? s.content->keyNames(section) : std::vector<std::u16string>{};
}

std::vector<std::u16string> ProfileFileReader::sectionNames(DataFile file) {
  const Slot& s = slot(file);
  return s.content ? s.content->sectionNames() : std::vector<std::u16string>{};
}

