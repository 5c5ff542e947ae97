// The project's profile-file reader: parses an INI file once and keeps it
// while its size and modification time stay the same.
//
// Semantics follow the platform's profile reader (docs/windows.md lists
// where and why they differ):
// - Encoding: UTF-16 LE or BE after their byte-order mark; UTF-8 after its
//   mark, each ill-formed sequence becoming U+FFFD; without a mark, UTF-8
//   when the whole file is valid UTF-8, else Windows-1256.
// - A line ends at CR, LF or CRLF. Blanks are tab, LF, VT, FF, CR, space and
//   Ctrl-Z (0x1A); every line is stripped of them at both ends.
// - "[name]" starts a section; the name runs to the last ']' of the line,
//   blanks stripped. A '[' line without ']' is ignored.
// - "key=value": the key is the text before the first '=', the value the
//   text after it, both without surrounding blanks; a value of two or more
//   units that starts and ends with the same quote (" or ') loses them.
//   A NUL ends a section name, a key and a value (it is kept by nothing).
// - Lines starting with ';', lines without '=', lines with an empty key and
//   lines before the first section are ignored.
// - Names are compared without regard to ASCII case; the first of two equal
//   sections (the whole later one is invisible) or keys wins.
// - Strings: at most 79 units (an 80-unit buffer). Integers: an empty or
//   missing value gives the caller's default; otherwise see
//   parseProfileInteger.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/data_file_reader.h"

// Names to values in flat storage: every name and value lies in one of two
// buffers, and an open-addressed table of indexes finds them. A file of a
// million lines so costs a few dozen bytes a line and no allocation per line.
class FlatNameTable {
 public:
  // Adds name -> value unless name is there already (the first one wins).
  bool add(std::u16string_view name, std::u16string_view value);
  // Stores name -> value without looking it up, for loading in bulk;
  // indexAll() then files every stored pair, the first of equal names
  // winning. Lookups see appended pairs only after indexAll().
  void append(std::u16string_view name, std::u16string_view value);
  void indexAll();
  std::optional<std::u16string_view> find(std::u16string_view name) const {
    return find(name, hashOf(name));
  }
  // The same with the name's hash already known (hashOf, or NameHasher).
  std::optional<std::u16string_view> find(std::u16string_view name, uint64_t hash) const;
  void reserve(size_t entries);

  // FNV-1a over the UTF-16 units, fed one unit at a time.
  struct NameHasher {
    uint64_t h = 14695981039346656037ull;
    void add(char16_t c) {
      h ^= c;
      h *= 1099511628211ull;
    }
    uint64_t value() const { return h ^ (h >> 29); }
  };
  static uint64_t hashOf(std::u16string_view name) {
    NameHasher hasher;
    for (char16_t c : name) hasher.add(c);
    return hasher.value();
  }

 private:
  struct Entry {
    uint32_t nameAt, nameLength, valueAt, valueLength;
  };
  // A slot keeps half of the hash beside the index, so that a probe past
  // another name rarely has to look at that name's entry.
  struct Slot {
    uint32_t tag;
    uint32_t index;  // 1 + index into entries_; 0 is a free slot
  };
  static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
  std::u16string_view nameOf(const Entry& e) const { return {names_.data() + e.nameAt, e.nameLength}; }
  // The slot holding name, or the free slot where it belongs.
  size_t slotOf(uint64_t hash, std::u16string_view name) const;
  // Files entry index (from 1) under hash unless its name is there already.
  bool insert(uint32_t index, uint64_t hash);
  void rebuildSlots(size_t count);
  std::u16string names_;
  std::u16string values_;
  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
};

// One parsed file. Every value is filed under its folded section and key
// name joined by a line feed (which no name can hold), so a lookup is one probe.
class ProfileContent {
 public:
  static ProfileContent parse(std::string_view bytes);
  // Nothing when section or key is missing.
  std::optional<std::u16string_view> find(std::u16string_view section,
                                          std::u16string_view key) const;

 private:
  FlatNameTable values_;
  FlatNameTable sections_;  // the sections seen, so that the first of two wins
};

// Text to UTF-16 by the encoding rules above.
std::u16string decodeProfileText(std::string_view bytes);
// UTF-8 to UTF-16 with the same decoder, U+FFFD for each ill-formed byte
// (for the command-line tools, tests and the program's own path).
std::u16string fromUtf8(std::string_view text);
// Integer parse of the platform reader over the first 29 units of text:
// units up to the space skipped, one sign, then "0x", "0o" or "0b"
// (lowercase) for base 16, 8 or 2, else decimal; digits up to the first unit
// that is none; no digit gives 0. Beyond the 32-bit range the result
// saturates (the platform wraps).
int32_t parseProfileInteger(std::u16string_view text);
// The integer lookup of a value found (nothing when the key is missing):
// the fallback when it is missing or empty, else parseProfileInteger.
int32_t profileIntegerOf(std::optional<std::u16string_view> value, int32_t fallback);
// The string lookup of a value found: empty when missing, else cut to 79 units.
std::u16string profileStringOf(std::optional<std::u16string_view> value);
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
  // Generations change only in refresh(), which announces them.
  bool announcesChanges() const override { return true; }
  void refresh() override;
  bool mayHoldValues(DataFile file) override;

  // Whether a data file exists but could not be read (tools report this).
  bool unreadable(DataFile file);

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
  // The personal file is wherever personalFilePath() says, the others in directory_.
  std::u16string pathOf(DataFile file) const;
  std::u16string directory_;
  std::u16string loadedPersonalPath_;
  Slot slots_[DataFileCount];
};
