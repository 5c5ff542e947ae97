// The project's profile-file reader: parses each data file once
// (profile_parser.h) and keeps it while its size and modification time stay
// the same; the files are read through the file-system seam of files/.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/data_file_reader.h"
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
std::optional<std::string> readDataFileBytes(const std::u16string& path,
                                             int64_t maxBytes = MaxDataFileBytes);

// Reader over the files of one folder (the program directory or --data-dir).
class ProfileFileReader final : public DataFileReader {
 public:
  explicit ProfileFileReader(std::u16string directory);
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override;
  std::u16string readString(DataFile file, std::u16string_view section,
                            std::u16string_view key) override;
  std::vector<std::u16string> sectionNames(DataFile file) override;
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override;
  bool refresh() override;
  void setPersonalPath(std::u16string path) override;

  // Whether a data file exists but could not be read (tools report this).
  bool unreadable(DataFile file);

 private:
  struct Slot {
    bool loaded = false;
    bool unreadable = false;
    std::optional<ProfileContent> content;
    int64_t size = -1;
    int64_t modified = 0;
  };
  Slot& slot(DataFile file);
  void load(DataFile file, Slot& s);
  // The personal file is at personalPath_, the others in directory_.
  std::u16string pathOf(DataFile file) const;
  std::u16string directory_;
  std::u16string personalPath_;
  std::u16string loadedPersonalPath_;
  bool personalPathChanged_ = false;  // since the last refresh
  Slot slots_[DataFileCount];
};
