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

// Sections and their names to values in flat storage. Every section name,
// key and value is UTF-16 in blocks of a few dozen kilobytes (no allocation
// per line, no copy of the whole text); a record is one unit holding both
// lengths (five units for long ones), the folded key, then the value. The
// records of a section follow its name, so a section is its name, its count
// and, when it is large, an open-addressed table of its records. Sections
// are filed in order and found through their own table.
class FlatNameTable {
 public:
  FlatNameTable() = default;
  FlatNameTable(FlatNameTable&&) = default;
  FlatNameTable& operator=(FlatNameTable&&) = default;
  // Room for about this many sections (a cheap count from the caller).
  void reserveSections(size_t sections);
  // Starts section name (already folded); its lines follow. Whether it is
  // the first of its name is settled when the next section starts or at
  // finish(): a repeated section is then dropped with its records (the first
  // one wins). Settling late hides the wait for the section table's memory.
  void beginSection(std::u16string_view name);
  // A record of the open section: room for keyBound + valueBound units, the
  // key and value written by the caller, then committed with their lengths.
  char16_t* recordSpace(size_t keyBound, size_t valueBound);
  void commitRecord(size_t keyLength, size_t valueLength);
  // Ends the open section (files its records when it is large).
  void finish();
  // The value of the first key equal to key, both names folded on the fly.
  std::optional<std::u16string_view> find(std::u16string_view section,
                                          std::u16string_view key) const;

  // FNV-1a over the folded UTF-16 units, fed one unit at a time.
  struct NameHasher {
    uint64_t h = 14695981039346656037ull;
    void add(char16_t c) {
      h ^= c;
      h *= 1099511628211ull;
    }
    uint64_t value() const { return h ^ (h >> 29); }
  };

 private:
  // A record reference: block << BlockBits | unit offset in the block.
  static constexpr int BlockBits = 12;
  static constexpr size_t BlockUnits = size_t{1} << BlockBits;
  struct Record {
    std::u16string_view key, value;
    size_t units;  // header, key and value
  };
  struct Section {
    uint32_t nameRef;  // the section's name is a record without value
    uint32_t count;    // records that follow it
    uint32_t table;    // index into tables_, or NoTable
  };
  // The upper half of the name's hash beside 1 + the index into sections_
  // (0 is a free slot), so that a probe past another section rarely has to
  // look at that section.
  struct SectionSlot {
    uint32_t tag;
    uint32_t index;
  };
  static constexpr uint32_t NoTable = UINT32_MAX;
  // Sections of more records than this get a table; smaller ones are scanned.
  static constexpr uint32_t ScannedRecords = 16;
  Record recordAt(uint32_t ref) const;
  uint32_t nextRef(uint32_t ref, size_t units) const;
  // Files the last section, or drops it when its name is there already.
  void settleSection();
  void indexRecords(Section& s);
  void growSectionSlots(size_t sections);
  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  std::vector<uint32_t> blockUsed_;
  size_t capacity_ = 0;  // of the last block
  uint32_t pendingRef_ = 0;
  size_t pendingHeader_ = 0;
  std::vector<Section> sections_;
  std::vector<SectionSlot> sectionSlots_;
  std::vector<std::vector<uint32_t>> tables_;  // 1 + record reference; 0 is free
  bool open_ = false;      // the last section takes the records appended
  uint64_t openHash_ = 0;  // of the last section's name
  size_t openCapacity_ = 0;  // capacity_ when the last section started
};

// One parsed file.
class ProfileContent {
 public:
  static ProfileContent parse(std::string_view bytes);
  // Nothing when section or key is missing.
  std::optional<std::u16string_view> find(std::u16string_view section,
                                          std::u16string_view key) const {
    return values_.find(section, key);
  }

 private:
  FlatNameTable values_;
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

// A file's size and time of last change as the reader sees them (present
// false when there is no such file), and its whole bytes (nothing when it is
// missing, no regular file, larger than the reader's limit of 256 MB, or
// fails to read), through the platform's own calls: the C++ streams and
// std::filesystem would bring their locale machinery into Velmora.exe.
struct DataFileFacts {
  bool present = false;
  int64_t size = 0;
  int64_t modified = 0;
};
DataFileFacts dataFileFacts(const std::u16string& path);
std::optional<std::string> readDataFileBytes(const std::u16string& path);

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
