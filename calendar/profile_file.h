// The project's profile-file reader: parses an INI file once and keeps it
// while its size and modification time stay the same.
//
// Semantics follow the platform's profile reader: section and key names are
// compared without regard to case; the value is the text after the first '='
// without surrounding blanks, one pair of enclosing quotes removed; other
// lines are ignored; the first of two equal sections or keys wins. Accepted
// encodings: UTF-16 LE or BE with a byte-order mark, UTF-8 with or without
// one, and Windows-1256 for a file that is not valid UTF-8.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data_files.h"

// One parsed file. Every value sits in one hash map under its folded
// section and key name joined by a line feed (which no name can hold), so a
// lookup is one probe with no allocation.
class ProfileContent {
 public:
  static ProfileContent parse(std::string_view bytes);
  // nullptr when section or key is missing.
  const std::u16string* find(std::u16string_view section, std::u16string_view key) const;
  bool hasSection(std::u16string_view section) const;

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view name) const;
  };
  using NameMap = std::unordered_map<std::u16string, std::u16string, NameHash, std::equal_to<>>;
  NameMap values_;
  std::unordered_map<std::u16string, bool, NameHash, std::equal_to<>> sections_;
};

// Text to UTF-16 by the encoding rules above.
std::u16string decodeProfileText(std::string_view bytes);
// Integer parse of the platform reader: blanks, one sign, digits; no digit gives 0.
int32_t parseProfileInteger(std::u16string_view text);
// The value with a string lookup's cut to 79 units applied.
std::u16string cutProfileValue(std::u16string_view value);

// Reader over the files of one folder (the program directory or --data-dir).
class ProfileFileReader final : public DataFileReader {
 public:
  explicit ProfileFileReader(std::u16string directory);
  int32_t readInteger(DataFile file, std::u16string_view section, std::u16string_view key,
                      int32_t fallback) override;
  std::u16string readString(DataFile file, std::u16string_view section,
                            std::u16string_view key) override;
  uint64_t generation(DataFile file) override;
  void refresh() override;

  // Whether a data file exists but could not be read (tools report this).
  bool unreadable(DataFile file);
  const ProfileContent* content(DataFile file);

 private:
  struct Slot {
    bool loaded = false;
    bool unreadable = false;
    std::optional<ProfileContent> content;
    int64_t size = -1;
    int64_t modified = 0;
    uint64_t generation = 1;
  };
  Slot& slot(DataFile file);
  void load(DataFile file, Slot& s);
  std::u16string directory_;
  Slot slots_[2];
};
