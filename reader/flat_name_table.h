// The parsed names and values of one profile file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Names are compared without regard to ASCII case: each is stored folded.
inline char16_t foldNameCase(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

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
  std::optional<std::u16string_view> find(std::u16string_view section, std::u16string_view key) const;
  // Gives up section (its name, records and table): a later lookup finds it
  // missing. A block goes once no section still held has records in it.
  void forgetSection(std::u16string_view section);
  // The (folded) names of the sections, in file order.
  std::vector<std::u16string> sectionNames() const;
  // The (folded) keys of section, in file order; none when it is missing.
  std::vector<std::u16string> keyNames(std::u16string_view section) const;
  // visit(key, value) for each record of section in file order, the key
  // folded, a repeated key as often as the file has it; nothing when the
  // section is missing. One pass where a lookup a key would search again.
  template <typename Visit>
  void forEachRecord(std::u16string_view section, Visit&& visit) const {
    const Section* found = findSection(section);
    if (!found) return;
    uint32_t ref = found->nameRef;
    size_t units = recordAt(ref).units;
    for (uint32_t i = 0; i < found->count; ++i) {
      ref = nextRef(ref, units);
      const Record r = recordAt(ref);
      visit(r.key, r.value);
      units = r.units;
    }
  }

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
  // The name reference of a section given up.
  static constexpr uint32_t Forgotten = UINT32_MAX;
  // Sections of more records than this get a table; smaller ones are scanned.
  static constexpr uint32_t ScannedRecords = 16;
  Record recordAt(uint32_t ref) const;
  const Section* findSection(std::u16string_view section) const;
  uint32_t nextRef(uint32_t ref, size_t units) const;
  // Files the last section, or drops it when its name is there already.
  void settleSection();
  void indexRecords(Section& s);
  void growSectionSlots(size_t sections);
  // The first and the last block that hold the section's name or records.
  std::pair<size_t, size_t> blockRange(const Section& s) const;
  void countBlockSections();
  std::vector<std::unique_ptr<char16_t[]>> blocks_;
  std::vector<uint32_t> blockUsed_;
  size_t capacity_ = 0;  // of the last block
  uint32_t pendingRef_ = 0;
  size_t pendingHeader_ = 0;
  std::vector<Section> sections_;
  std::vector<SectionSlot> sectionSlots_;
  std::vector<std::vector<uint32_t>> tables_;  // 1 + record reference; 0 is free
  std::vector<uint32_t> blockSections_;        // sections held per block; empty before a section is given up
  bool open_ = false;                          // the last section takes the records appended
  uint64_t openHash_ = 0;                      // of the last section's name
  size_t openCapacity_ = 0;                    // capacity_ when the last section started
};
