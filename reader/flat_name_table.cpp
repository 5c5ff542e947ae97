// Sections and records in blocks of UTF-16 units; lookups are hash probes
// (or a short scan of a small section).
#include "reader/flat_name_table.h"

namespace {
// Slots are chosen by the hash's low bits, so the high half tells apart most names that meet in
// one probe chain without reading their records.
uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

template <typename Name>
uint64_t foldedHash(Name name) {
  FlatNameTable::NameHasher hasher;
  for (char16_t c : name) hasher.add(foldNameCase(c));
  return hasher.value();
}

// Whether stored (folded) equals name folded.
bool equalFolded(std::u16string_view stored, std::u16string_view name) {
  if (stored.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (stored[i] != foldNameCase(name[i])) return false;
  return true;
}
}  // namespace

// A ref holds the block number above BlockBits and the unit offset below. In the short form the
// first unit packs both lengths: 0x050C is a key of 5 units and a value of 12, 18 units with the
// header. The views point into the block and last only as long as it does.
FlatNameTable::Record FlatNameTable::recordAt(uint32_t ref) const {
  const char16_t* p = blocks_[ref >> BlockBits].get() + (ref & (BlockUnits - 1));
  size_t keyLength = 0, valueLength = 0, header = 1;
  if ((p[0] & 0x8000) == 0) {
    keyLength = p[0] >> 8;
    valueLength = p[0] & 0xFF;
  } else {
    // Lengths are split into 16-bit halves, low half first: 70000 is stored as 4464 and 1.
    keyLength = size_t{p[1]} | (size_t{p[2]} << 16);
    valueLength = size_t{p[3]} | (size_t{p[4]} << 16);
    header = 5;
  }
  return {{p + header, keyLength}, {p + header + keyLength, valueLength}, header + keyLength + valueLength};
}

uint32_t FlatNameTable::nextRef(uint32_t ref, size_t units) const {
  const size_t block = ref >> BlockBits;
  const size_t at = (ref & (BlockUnits - 1)) + units;
  // Blocks are often closed with room left, so the end is judged by the units used, not by the
  // block's size. Past the last record the result points at nothing readable; the walks here stop
  // by the section's record count.
  if (at < blockUsed_[block]) return static_cast<uint32_t>((block << BlockBits) | at);
  // A block's records end where the next block's begin (empty blocks are
  // skipped over).
  size_t next = block + 1;
  while (next < blockUsed_.size() && blockUsed_[next] == 0) ++next;
  return static_cast<uint32_t>(next << BlockBits);
}

// Picks a power of two that stays at most two thirds full: 100 sections get 256 slots. Assigning
// empties the slots, so this must come before any section is settled.
void FlatNameTable::reserveSections(size_t sections) {
  sections_.reserve(sections);
  size_t size = 16;
  while (size * 2 < sections * 3) size *= 2;
  sectionSlots_.assign(size, SectionSlot{0, 0});
}

// Takes upper bounds, because the text is written before its final lengths are known. The caller
// writes the key at the returned place with the value directly behind it, then calls commitRecord.
// A key bound under 128 keeps the top bit of a short header clear, which marks the form.
char16_t* FlatNameTable::recordSpace(size_t keyBound, size_t valueBound) {
  pendingHeader_ = keyBound < 128 && valueBound < 256 ? 1 : 5;
  const size_t need = pendingHeader_ + keyBound + valueBound;
  size_t used = blocks_.empty() ? 0 : blockUsed_.back();
  // A record must start below BlockUnits for its offset to fit in the ref, hence the last test,
  // which matters after an oversized block.
  if (blocks_.empty() || used + need > capacity_ || used >= BlockUnits) {
    // A record longer than a block gets a block of its own.
    capacity_ = std::max(BlockUnits, need);
    blocks_.emplace_back(new char16_t[capacity_]);
    blockUsed_.push_back(0);
    used = 0;
  }
  pendingRef_ = static_cast<uint32_t>(((blocks_.size() - 1) << BlockBits) | used);
  return blocks_.back().get() + used + pendingHeader_;
}

void FlatNameTable::commitRecord(size_t keyLength, size_t valueLength) {
  char16_t* p = blocks_.back().get() + (pendingRef_ & (BlockUnits - 1));
  if (pendingHeader_ == 1) {
    p[0] = static_cast<char16_t>((keyLength << 8) | valueLength);
  } else {
    p[0] = 0x8000;
    p[1] = static_cast<char16_t>(keyLength & 0xFFFF);
    p[2] = static_cast<char16_t>(keyLength >> 16);
    p[3] = static_cast<char16_t>(valueLength & 0xFFFF);
    p[4] = static_cast<char16_t>(valueLength >> 16);
    // The key and value were written after a five-unit header already.
  }
  // Only the units really used are counted, so the next record takes over what the bounds reserved
  // too much.
  blockUsed_.back() += static_cast<uint32_t>(pendingHeader_ + keyLength + valueLength);
  // beginSection stores the name while open_ is false, so the name's own record is not counted.
  if (open_) ++sections_.back().count;
}

// Slots at most two thirds full for the first sections of sections_.
void FlatNameTable::growSectionSlots(size_t sections) {
  size_t size = std::max<size_t>(16, sectionSlots_.size());
  while (size * 2 < sections * 3) size *= 2;
  std::vector<SectionSlot> slots(size, SectionSlot{0, 0});
  const size_t mask = size - 1;
  // Leaves out the last section, which settleSection is still checking for a repeat and files
  // itself. The earlier ones are known to differ, so no names are compared.
  for (size_t i = 0; i + 1 < sections; ++i) {
    const uint64_t hash = foldedHash(recordAt(sections_[i].nameRef).key);
    size_t slot = static_cast<size_t>(hash) & mask;
    while (slots[slot].index != 0) slot = (slot + 1) & mask;
    slots[slot] = {tagOf(hash), static_cast<uint32_t>(i + 1)};
  }
  sectionSlots_ = std::move(slots);
}

// The previous section is settled first, since dropping it as a repeat cuts the blocks back to its
// start. The name must come already folded: it is stored as given and compared with folded names.
void FlatNameTable::beginSection(std::u16string_view name) {
  settleSection();
  char16_t* out = recordSpace(name.size(), 0);
  std::copy(name.begin(), name.end(), out);
  const uint32_t ref = pendingRef_;
  open_ = false;
  commitRecord(name.size(), 0);
  sections_.push_back({ref, 0, NoTable});
  openHash_ = foldedHash(name);
  // Read after recordSpace, so it is the size of the block holding the name, to which
  // settleSection returns when it drops the section.
  openCapacity_ = capacity_;
  open_ = true;
  if (!sectionSlots_.empty())
    __builtin_prefetch(&sectionSlots_[static_cast<size_t>(openHash_) & (sectionSlots_.size() - 1)]);
}

void FlatNameTable::settleSection() {
  if (!open_) return;
  open_ = false;
  // With 16 slots the eleventh section (33 > 32) doubles them. The free slots left over are what
  // ends the probe loops.
  if (sections_.size() * 3 > sectionSlots_.size() * 2) growSectionSlots(sections_.size());
  Section& s = sections_.back();
  const std::u16string_view name = recordAt(s.nameRef).key;
  const uint32_t tag = tagOf(openHash_);
  const size_t mask = sectionSlots_.size() - 1;
  size_t slot = static_cast<size_t>(openHash_) & mask;
  for (; sectionSlots_[slot].index != 0; slot = (slot + 1) & mask) {
    const SectionSlot& other = sectionSlots_[slot];
    if (other.tag == tag && recordAt(sections_[other.index - 1].nameRef).key == name) {
      // A repeated section: it and its records go (the first one wins).
      const size_t block = s.nameRef >> BlockBits;
      blocks_.resize(block + 1);
      blockUsed_.resize(block + 1);
      // Everything from the name's offset on belongs to the dropped section. It has no table to
      // remove, as indexRecords runs only for sections that are kept.
      blockUsed_[block] = s.nameRef & (BlockUnits - 1);
      capacity_ = openCapacity_;
      sections_.pop_back();
      return;
    }
  }
  sectionSlots_[slot] = {tag, static_cast<uint32_t>(sections_.size())};
  indexRecords(s);
}

// A large section's records filed in a table of its own, the first of equal
// keys winning.
void FlatNameTable::indexRecords(Section& s) {
  // Small sections get no table; find scans them in order, which also yields the first of equal
  // keys.
  if (s.count <= ScannedRecords) return;
  size_t size = 64;
  while (size < size_t{s.count} * 2) size *= 2;
  std::vector<uint32_t> table(size, 0);
  const size_t mask = size - 1;
  uint32_t ref = s.nameRef;
  size_t units = recordAt(ref).units;
  for (uint32_t i = 0; i < s.count; ++i) {
    ref = nextRef(ref, units);
    const Record r = recordAt(ref);
    units = r.units;
    size_t slot = static_cast<size_t>(foldedHash(r.key)) & mask;
    bool seen = false;
    for (; table[slot] != 0; slot = (slot + 1) & mask) {
      if (recordAt(table[slot] - 1).key == r.key) {
        seen = true;
        break;
      }  // the first one wins
    }
    // Refs are stored plus one because 0 marks an empty slot. A repeated key stays in the blocks
    // and in the count and is only left out of the table.
    if (!seen) table[slot] = ref + 1;
  }
  s.table = static_cast<uint32_t>(tables_.size());
  tables_.push_back(std::move(table));
}

// The last section has no following beginSection to settle it; without this call lookups would not
// find it.
void FlatNameTable::finish() { settleSection(); }

const FlatNameTable::Section* FlatNameTable::findSection(std::u16string_view section) const {
  if (sectionSlots_.empty()) return nullptr;
  const uint64_t hash = foldedHash(section);
  const uint32_t tag = tagOf(hash);
  const size_t mask = sectionSlots_.size() - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask; sectionSlots_[slot].index != 0;
       slot = (slot + 1) & mask) {
    if (sectionSlots_[slot].tag != tag) continue;
    const Section& s = sections_[sectionSlots_[slot].index - 1];
    // A forgotten section keeps its slot so that probe chains running through it stay whole. The
    // mark is tested before recordAt, since the name's block may be freed.
    if (s.nameRef != Forgotten && equalFolded(recordAt(s.nameRef).key, section)) return &s;
  }
  return nullptr;
}

// An empty value is returned as an empty view, distinct from nullopt for a missing key. The view
// is valid until the block is freed by forgetSection.
std::optional<std::u16string_view> FlatNameTable::find(std::u16string_view section,
                                                       std::u16string_view key) const {
  const Section* found = findSection(section);
  if (!found) return std::nullopt;
  if (found->table != NoTable) {
    const std::vector<uint32_t>& table = tables_[found->table];
    const size_t tableMask = table.size() - 1;
    for (size_t slot = static_cast<size_t>(foldedHash(key)) & tableMask; table[slot] != 0;
         slot = (slot + 1) & tableMask) {
      const Record r = recordAt(table[slot] - 1);
      if (equalFolded(r.key, key)) return r.value;
    }
    return std::nullopt;
  }
  uint32_t ref = found->nameRef;
  size_t units = recordAt(ref).units;
  for (uint32_t i = 0; i < found->count; ++i) {
    ref = nextRef(ref, units);
    const Record r = recordAt(ref);
    if (equalFolded(r.key, key)) return r.value;
    units = r.units;
  }
  return std::nullopt;
}

std::vector<std::u16string> FlatNameTable::keyNames(std::u16string_view section) const {
  std::vector<std::u16string> keys;
  forEachRecord(section, [&keys](std::u16string_view key, std::u16string_view) { keys.emplace_back(key); });
  return keys;
}

std::vector<std::u16string> FlatNameTable::sectionNames() const {
  std::vector<std::u16string> names;
  names.reserve(sections_.size());
  for (const Section& s : sections_)
    if (s.nameRef != Forgotten) names.emplace_back(recordAt(s.nameRef).key);
  return names;
}

// The first and last block the section touches, found by walking its records; a section without
// records gives its name's block twice.
std::pair<size_t, size_t> FlatNameTable::blockRange(const Section& s) const {
  uint32_t ref = s.nameRef;
  size_t units = recordAt(ref).units;
  for (uint32_t i = 0; i < s.count; ++i) {
    ref = nextRef(ref, units);
    units = recordAt(ref).units;
  }
  return {s.nameRef >> BlockBits, ref >> BlockBits};
}

// Neighbouring sections can share a block, so each block counts the sections that reach into it.
void FlatNameTable::countBlockSections() {
  blockSections_.assign(blocks_.size(), 0);
  for (const Section& s : sections_) {
    if (s.nameRef == Forgotten) continue;
    const auto [first, last] = blockRange(s);
    for (size_t b = first; b <= last; ++b) ++blockSections_[b];
  }
}

void FlatNameTable::forgetSection(std::u16string_view section) {
  const Section* found = findSection(section);
  if (!found) return;
  // Counted once, at the first call, so all sections must have been added and settled by then.
  if (blockSections_.empty()) countBlockSections();
  Section& s = sections_[static_cast<size_t>(found - sections_.data())];
  const auto [first, last] = blockRange(s);
  // A block shared by two sections goes from 2 to 1 and stays. Freed blocks keep their place in
  // blocks_, so the refs of other sections still hold.
  for (size_t b = first; b <= last; ++b)
    if (--blockSections_[b] == 0) blocks_[b].reset();
  // Swapping with an empty vector gives the memory back, which clear would not, and leaves the
  // other tables' indices unchanged.
  if (s.table != NoTable) std::vector<uint32_t>().swap(tables_[s.table]);
  s.nameRef = Forgotten;
}
