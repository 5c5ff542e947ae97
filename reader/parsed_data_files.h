// The data files as a reader that touches no file: the bytes of each, as
// the data's owner or a tool read them, parsed once when it is made.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "reader/data_file_reader.h"
#include "reader/profile_parser.h"

// The bytes of calendar.ini, events.ini and the user's own events.ini;
// nothing for a file that is missing or could not be read.
struct DataFileBytes {
  std::array<std::optional<std::string>, DataFileCount> files;
  std::optional<std::string>& of(DataFile file) { return files[static_cast<size_t>(file)]; }
  const std::optional<std::string>& of(DataFile file) const { return files[static_cast<size_t>(file)]; }
  bool operator==(const DataFileBytes&) const = default;
};

// How often a reader's caller reads a section: Again keeps every section as
// long as the reader lives; Once gives up each as soon as its caller is done
// with it, so that a value built from a large file does not sit beside the
// whole parse.
enum class SectionReads { Again, Once };

class ParsedDataFiles final : public DataFileReader {
 public:
  using Contents = std::array<std::optional<ProfileContent>, DataFileCount>;
  explicit ParsedDataFiles(const DataFileBytes& bytes, SectionReads reads = SectionReads::Again);
  // The files parsed already (nothing for a missing one).
  ParsedDataFiles(Contents contents, SectionReads reads);
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override;
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override;
  std::vector<std::u16string> sectionNames(DataFile file) override;
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override;
  void readNumberedIntegers(DataFile file, std::u16string_view section, int32_t first,
                            std::span<int32_t> values) override;
  void doneWithSection(DataFile file, std::u16string_view section) override;

 private:
  const std::optional<ProfileContent>& contentOf(DataFile file) const {
    return contents_[static_cast<size_t>(file)];
  }
  Contents contents_;
  SectionReads reads_;
};
