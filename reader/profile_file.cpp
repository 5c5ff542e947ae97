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

struct PieceParser final : FilePieceTaker {
  ProfilePieces pieces;
  bool take(std::string_view piece) override { return pieces.add(piece); }
};

// The file parsed as it is read, a piece at a time; read whole when its
// form needs that. Nothing as readWholeFile gives nothing.
std::optional<ProfileContent> parsedFile(const std::u16string& path, bool& unreadable) {
  const FileStamp stamp = fileStamp(path);
  unreadable = false;
  if (stamp.size < 0) return std::nullopt;
  unreadable = true;
  if (!stamp.regular || stamp.size > MaxDataFileBytes) return std::nullopt;
  {
    // Gone before a whole read: a part parsed is no use to it.
    PieceParser parser;
    if (!readFilePieces(path, stamp.size, parser)) return std::nullopt;
    if (std::optional<ProfileContent> content = parser.pieces.finish()) {
      unreadable = false;
      return content;
    }
  }
  const std::optional<std::string> bytes = readWholeFile(path, stamp, MaxDataFileBytes, unreadable);
  if (!bytes) return std::nullopt;
  return ProfileContent::parse(*bytes);
}
}  // namespace

DataFileFacts dataFileFacts(const std::u16string& path) {
  const FileStamp stamp = fileStamp(path);
  if (stamp.size < 0) return {};
  return {true, stamp.size, stamp.modified};
}

// Drops the flag, so a missing file and an unreadable one look the same to the caller.
std::optional<std::string> readDataFileBytes(const std::u16string& path, int64_t maxBytes) {
  bool unreadable = false;
  return readWholeFile(path, fileStamp(path), maxBytes, unreadable);
}

ParsedDataFiles::Contents ProfileFileReader::readAll(const std::u16string& directory,
                                                     const std::u16string& personalPath,
                                                     std::array<bool, DataFileCount>& unreadable) {
  ParsedDataFiles::Contents contents;
  for (const DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    const std::u16string path =
        file == DataFile::Personal ? personalPath : directory + std::u16string(dataFileName(file));
    if (path.empty()) continue;
    contents[static_cast<size_t>(file)] = parsedFile(path, unreadable[static_cast<size_t>(file)]);
  }
  return contents;
}

ProfileFileReader::ProfileFileReader(const std::u16string& directory, const std::u16string& personalPath,
                                     SectionReads reads)
    : parsed_(readAll(directory, personalPath, unreadable_), reads) {}
