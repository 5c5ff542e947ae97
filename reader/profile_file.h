// The data files read from disk through the file-system seam of files/: a
// file's facts, its whole bytes, and the tools' reader over a folder.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/data_file_reader.h"
#include "reader/parsed_data_files.h"
#include "reader/profile_parser.h"
#include "reader/profile_values.h"
#include "reader/text_decoding.h"

// A file's size and time of last change as the reader sees them (present
// false when there is no such file), and its whole bytes (nothing when it is
// missing, no regular file, larger than maxBytes, or fails to read), through
// the platform's own calls: the C++ streams and std::filesystem would bring
// their locale machinery into Velmora.exe.
struct DataFileFacts {
  bool present = false;
  int64_t size = 0;
  int64_t modified = 0;
};
DataFileFacts dataFileFacts(const std::u16string& path);
// The reader's own limit: no data file of ours comes near it.
inline constexpr int64_t MaxDataFileBytes = int64_t{256} << 20;
std::optional<std::string> readDataFileBytes(const std::u16string& path, int64_t maxBytes = MaxDataFileBytes);

// The data files of one folder (the program directory or --data-dir) and the
// user's own file at personalPath (empty: none), each read whole once when
// the reader is made: the tools' reader. Made with SectionReads::Once, it
// gives up each section its caller is done with. The program's data owner reads the
// bytes itself, when a stamp changes, and parses them as ParsedDataFiles.
class ProfileFileReader final : public DataFileReader {
 public:
  explicit ProfileFileReader(const std::u16string& directory, const std::u16string& personalPath = {},
                             SectionReads reads = SectionReads::Again);
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override {
    return parsed_.readInteger(file, section, key, fallback);
  }
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override {
    return parsed_.readString(file, section, key);
  }
  std::vector<std::u16string> sectionNames(DataFile file) override { return parsed_.sectionNames(file); }
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override {
    return parsed_.keyNames(file, section);
  }
  void readNumberedIntegers(DataFile file, std::u16string_view section, int32_t first,
                            std::span<int32_t> values) override {
    parsed_.readNumberedIntegers(file, section, first, values);
  }
  void doneWithSection(DataFile file, std::u16string_view section) override {
    parsed_.doneWithSection(file, section);
  }

  // Whether a data file exists but could not be read (tools report this).
  bool unreadable(DataFile file) const { return unreadable_[static_cast<size_t>(file)]; }

 private:
  static ParsedDataFiles::Contents readAll(const std::u16string& directory,
                                           const std::u16string& personalPath,
                                           std::array<bool, DataFileCount>& unreadable);
  std::array<bool, DataFileCount> unreadable_{};
  ParsedDataFiles parsed_;
};
