// The project's profile-file reader. A file is parsed once, decoding only its
// names and values; lookups are then hash probes (or a short scan).
// refresh() compares each file's size and modification time and drops a
// parse whose file has changed.
#include "calendar/profile_file.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "calendar/numerals_and_names.h"

namespace {

constexpr char16_t Windows1256High[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Files larger than this are not read at all (they are no data file of ours).
constexpr int64_t MaxFileBytes = 256 << 20;

uint8_t byteAt(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// The range the second byte of a sequence must lie in, by its lead byte, so
// that no sequence is overlong, a surrogate or beyond U+10FFFF.
void secondByteRange(uint8_t lead, uint8_t& low, uint8_t& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

// One UTF-8 sequence from position i: its code point and its length, or, when
// it is ill-formed, the length of its maximal ill-formed part (the lead byte
// and the continuation bytes that could still have completed it, as the
// platform's converter counts them).
struct Utf8Sequence {
  uint32_t codePoint;
  size_t length;
  bool ok;
};

Utf8Sequence nextUtf8Sequence(std::string_view s, size_t i) {
  const uint8_t b = byteAt(s, i);
  uint32_t c = 0;
  size_t n = 0;
  if (b < 0x80) return {b, 1, true};
  if (b >= 0xC2 && b <= 0xDF) { c = b & 0x1F; n = 1; }
  else if (b >= 0xE0 && b <= 0xEF) { c = b & 0x0F; n = 2; }
  else if (b >= 0xF0 && b <= 0xF4) { c = b & 0x07; n = 3; }
  else return {0, 1, false};
  uint8_t low = 0, high = 0;
  secondByteRange(b, low, high);
  for (size_t k = 1; k <= n; ++k) {
    if (i + k >= s.size()) return {0, k, false};
    const uint8_t t = byteAt(s, i + k);
    if (t < low || t > high) return {0, k, false};
    c = (c << 6) | (t & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return {c, n + 1, true};
}

// Writes code point c as one or two UTF-16 units; returns the end.
char16_t* putUtf16(uint32_t c, char16_t* out) {
  if (c >= 0x10000) {
    c -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    *out++ = static_cast<char16_t>(c);
  }
  return out;
}

// Decodes UTF-8; returns false at the first ill-formed sequence when strict,
// otherwise puts one U+FFFD for each maximal ill-formed part and goes on.
bool decodeUtf8(std::string_view s, std::u16string& out, bool strict) {
  out.clear();
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const Utf8Sequence q = nextUtf8Sequence(s, i);
    i += q.length;
    if (!q.ok && strict) return false;
    char16_t units[2];
    out.append(units, putUtf16(q.ok ? q.codePoint : 0xFFFD, units));
  }
  return true;
}

std::u16string decodeUtf16(std::string_view s, bool bigEndian) {
  std::u16string out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const uint16_t hi = byteAt(s, bigEndian ? i : i + 1);
    const uint16_t lo = byteAt(s, bigEndian ? i + 1 : i);
    out.push_back(static_cast<char16_t>((hi << 8) | lo));
  }
  return out;  // a trailing odd byte is half a unit and is dropped
}

std::u16string decodeWindows1256(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t b = byteAt(s, i);
    out.push_back(b < 0x80 ? char16_t{b} : Windows1256High[b - 0x80]);
  }
  return out;
}

char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

}  // namespace

std::u16string decodeProfileText(std::string_view bytes) {
  if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE)
    return decodeUtf16(bytes.substr(2), false);
  if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFE && byteAt(bytes, 1) == 0xFF)
    return decodeUtf16(bytes.substr(2), true);
  std::u16string text;
  if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xEF && byteAt(bytes, 1) == 0xBB &&
      byteAt(bytes, 2) == 0xBF) {
    // The mark says UTF-8: a bad sequence is one replacement character, and
    // the rest of the file keeps its meaning.
    decodeUtf8(bytes.substr(3), text, false);
    return text;
  }
  // Without a mark the platform reads the file in the ANSI code page, which
  // on a Persian system is Windows-1256, and so a UTF-8 file (as Notepad
  // writes it and as events.ini ships) would turn into mojibake. A text that
  // is valid UTF-8 is almost never meant as Windows-1256 (its Persian letters
  // are bytes 0xC1-0xFE, which rarely form UTF-8 sequences), so valid UTF-8
  // is read as UTF-8 and anything else as Windows-1256.
  if (decodeUtf8(bytes, text, true)) return text;
  return decodeWindows1256(bytes);
}

std::u16string fromUtf8(std::string_view text) {
  std::u16string out;
  decodeUtf8(text, out, false);
  return out;
}

namespace {
// The value of c as a digit of any base up to 36, or 36 when it is none.
int digitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  return 36;
}
}  // namespace

int32_t parseProfileInteger(std::u16string_view text) {
  text = text.substr(0, std::min(text.size(), MaxProfileIntegerLength));
  size_t i = 0;
  while (i < text.size() && text[i] <= u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == u'0') {
    const char16_t prefix = text[i + 1];
    base = prefix == u'x' ? 16 : prefix == u'o' ? 8 : prefix == u'b' ? 2 : 10;
    if (base != 10) i += 2;
  }
  // The platform wraps around 2^32; a saturated value is safer, and every
  // integer the program reads is bounded far below.
  int64_t value = 0;
  for (; i < text.size() && digitValue(text[i]) < base; ++i) {
    value = std::min<int64_t>(value * base + digitValue(text[i]), int64_t{INT32_MAX} + 1);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t profileIntegerOf(std::optional<std::u16string_view> value, int32_t fallback) {
  if (!value || value->empty()) return fallback;
  return parseProfileInteger(*value);
}

std::u16string profileStringOf(std::optional<std::u16string_view> value) {
  return value ? cutProfileValue(*value) : std::u16string{};
}

std::u16string cutProfileValue(std::u16string_view value) {
  return std::u16string(value.substr(0, std::min(value.size(), MaxProfileValueLength)));
}

namespace {
uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

template <typename Name>
uint64_t foldedHash(Name name) {
  FlatNameTable::NameHasher hasher;
  for (char16_t c : name) hasher.add(foldCase(c));
  return hasher.value();
}

// Whether stored (folded) equals name folded.
bool equalFolded(std::u16string_view stored, std::u16string_view name) {
  if (stored.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (stored[i] != foldCase(name[i])) return false;
  return true;
}
}  // namespace

FlatNameTable::Record FlatNameTable::recordAt(uint32_t ref) const {
  const char16_t* p = blocks_[ref >> BlockBits].get() + (ref & (BlockUnits - 1));
  size_t keyLength = 0, valueLength = 0, header = 1;
  if ((p[0] & 0x8000) == 0) {
    keyLength = p[0] >> 8;
    valueLength = p[0] & 0xFF;
  } else {
    keyLength = size_t{p[1]} | (size_t{p[2]} << 16);
    valueLength = size_t{p[3]} | (size_t{p[4]} << 16);
    header = 5;
  }
  return {{p + header, keyLength}, {p + header + keyLength, valueLength},
          header + keyLength + valueLength};
}

uint32_t FlatNameTable::nextRef(uint32_t ref, size_t units) const {
  const size_t block = ref >> BlockBits;
  const size_t at = (ref & (BlockUnits - 1)) + units;
  if (at < blockUsed_[block]) return static_cast<uint32_t>((block << BlockBits) | at);
  // A block's records end where the next block's begin (empty blocks are
  // skipped over).
  size_t next = block + 1;
  while (next < blockUsed_.size() && blockUsed_[next] == 0) ++next;
  return static_cast<uint32_t>(next << BlockBits);
}

void FlatNameTable::reserveSections(size_t sections) {
  sections_.reserve(sections);
  size_t size = 16;
  while (size * 2 < sections * 3) size *= 2;
  sectionSlots_.assign(size, SectionSlot{0, 0});
}

char16_t* FlatNameTable::recordSpace(size_t keyBound, size_t valueBound) {
  pendingHeader_ = keyBound < 128 && valueBound < 256 ? 1 : 5;
  const size_t need = pendingHeader_ + keyBound + valueBound;
  size_t used = blocks_.empty() ? 0 : blockUsed_.back();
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
  blockUsed_.back() += static_cast<uint32_t>(pendingHeader_ + keyLength + valueLength);
  if (open_) ++sections_.back().count;
}

// Slots at most two thirds full for the first sections of sections_.
void FlatNameTable::growSectionSlots(size_t sections) {
  size_t size = std::max<size_t>(16, sectionSlots_.size());
  while (size * 2 < sections * 3) size *= 2;
  std::vector<SectionSlot> slots(size, SectionSlot{0, 0});
  const size_t mask = size - 1;
  for (size_t i = 0; i + 1 < sections; ++i) {
    const uint64_t hash = foldedHash(recordAt(sections_[i].nameRef).key);
    size_t slot = static_cast<size_t>(hash) & mask;
    while (slots[slot].index != 0) slot = (slot + 1) & mask;
    slots[slot] = {tagOf(hash), static_cast<uint32_t>(i + 1)};
  }
  sectionSlots_ = std::move(slots);
}

void FlatNameTable::beginSection(std::u16string_view name) {
  settleSection();
  char16_t* out = recordSpace(name.size(), 0);
  std::copy(name.begin(), name.end(), out);
  const uint32_t ref = pendingRef_;
  open_ = false;
  commitRecord(name.size(), 0);
  sections_.push_back({ref, 0, NoTable});
  openHash_ = foldedHash(name);
  openCapacity_ = capacity_;
  open_ = true;
  if (!sectionSlots_.empty())
    __builtin_prefetch(&sectionSlots_[static_cast<size_t>(openHash_) & (sectionSlots_.size() - 1)]);
}

void FlatNameTable::settleSection() {
  if (!open_) return;
  open_ = false;
  if (sections_.size() * 3 > sectionSlots_.size() * 2)
    growSectionSlots(sections_.size());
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
      if (recordAt(table[slot] - 1).key == r.key) { seen = true; break; }  // the first one wins
    }
    if (!seen) table[slot] = ref + 1;
  }
  s.table = static_cast<uint32_t>(tables_.size());
  tables_.push_back(std::move(table));
}

void FlatNameTable::finish() { settleSection(); }

std::optional<std::u16string_view> FlatNameTable::find(std::u16string_view section,
                                                       std::u16string_view key) const {
  if (sectionSlots_.empty()) return std::nullopt;
  const uint64_t hash = foldedHash(section);
  const uint32_t tag = tagOf(hash);
  const size_t mask = sectionSlots_.size() - 1;
  const Section* found = nullptr;
  for (size_t slot = static_cast<size_t>(hash) & mask; sectionSlots_[slot].index != 0;
       slot = (slot + 1) & mask) {
    if (sectionSlots_[slot].tag != tag) continue;
    const Section& s = sections_[sectionSlots_[slot].index - 1];
    if (equalFolded(recordAt(s.nameRef).key, section)) { found = &s; break; }
  }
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

namespace {
// Text units to UTF-16 written at out; returns the units written (at most
// text.size() for every decoder).
struct CopyUnits {
  size_t operator()(std::u16string_view text, char16_t* out) const {
    std::copy(text.begin(), text.end(), out);
    return text.size();
  }
};

struct Windows1256Units {
  size_t operator()(std::string_view text, char16_t* out) const {
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t b = byteAt(text, i);
      out[i] = b < 0x80 ? char16_t{b} : Windows1256High[b - 0x80];
    }
    return text.size();
  }
};

// The decoder of decodeUtf8 without strictness, writing in place.
struct Utf8Units {
  size_t operator()(std::string_view s, char16_t* out) const {
    char16_t* const start = out;
    size_t i = 0;
    while (i < s.size()) {
      const uint8_t b = byteAt(s, i);
      if (b < 0x80) {  // the common case, without the sequence's bookkeeping
        *out++ = b;
        ++i;
        continue;
      }
      const Utf8Sequence q = nextUtf8Sequence(s, i);
      i += q.length;
      out = putUtf16(q.ok ? q.codePoint : 0xFFFD, out);
    }
    return static_cast<size_t>(out - start);
  }
};

template <typename Unit>
bool isBlankUnit(Unit u) {
  const auto c = static_cast<std::make_unsigned_t<Unit>>(u);
  return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20;
}

template <typename Unit>
inline std::basic_string_view<Unit> trimUnits(std::basic_string_view<Unit> s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlankUnit(s[b])) ++b;
  while (e > b && isBlankUnit(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The first c in s, or s.size() (a plain loop: names and values are short).
template <typename Unit>
size_t firstOf(std::basic_string_view<Unit> s, Unit c) {
  size_t i = 0;
  while (i < s.size() && s[i] != c) ++i;
  return i;
}

template <typename Unit>
std::basic_string_view<Unit> beforeNulUnits(std::basic_string_view<Unit> s) {
  return s.substr(0, firstOf(s, Unit{0}));
}

template <typename Unit>
std::basic_string_view<Unit> unquoteUnits(std::basic_string_view<Unit> v) {
  if (v.size() >= 2 && (v.front() == Unit{'"'} || v.front() == Unit{'\''}) && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

void foldInPlace(char16_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) p[i] = foldCase(p[i]);
}

// The line rules over text in its own units (bytes of UTF-8 or Windows-1256,
// whose ASCII bytes are always the characters they look like, or UTF-16
// units), decoding only names and values.
template <typename Unit, typename Decode>
class LineParser {
 public:
  LineParser(FlatNameTable& table, Decode decode) : table_(table), decode_(decode) {}

  // Whole lines only: a block ends after a line end or at the end of the text.
  void parse(std::basic_string_view<Unit> text) {
    const Unit* p = text.data();
    const Unit* const end = p + text.size();
    while (p < end) {
      // A line ends at CR, LF or CRLF; the empty lines this makes are skipped.
      const Unit* e = p;
      while (e < end && *e != Unit{'\n'} && *e != Unit{'\r'}) ++e;
      line(std::basic_string_view<Unit>(p, static_cast<size_t>(e - p)));
      p = e < end ? e + 1 : e;
    }
  }

 private:
  using View = std::basic_string_view<Unit>;
  void line(View line) {
    line = trimUnits(line);
    if (line.empty() || line.front() == Unit{';'}) return;
    if (line.front() == Unit{'['}) {
      // The name runs to the last ']' of the line, so it may hold a ']'.
      const size_t close = line.rfind(Unit{']'});
      if (close == View::npos) return;
      const View name = beforeNulUnits(trimUnits(line.substr(1, close - 1)));
      name_.resize(name.size());
      const size_t n = decode_(name, name_.data());
      foldInPlace(name_.data(), n);
      table_.beginSection(std::u16string_view(name_.data(), n));
      inSection_ = true;
      return;
    }
    // A line without '=' holds no value and is ignored, even where the
    // platform would let it hide a later line of the same name.
    if (!inSection_) return;
    const size_t equals = firstOf(line, Unit{'='});
    if (equals == line.size()) return;
    const View key = beforeNulUnits(trimUnits(line.substr(0, equals)));
    if (key.empty()) return;
    const View value = unquoteUnits(beforeNulUnits(trimUnits(line.substr(equals + 1))));
    char16_t* out = table_.recordSpace(key.size(), value.size());
    const size_t keyLength = decode_(key, out);
    foldInPlace(out, keyLength);
    const size_t valueLength = decode_(value, out + keyLength);
    table_.commitRecord(keyLength, valueLength);
  }

  FlatNameTable& table_;
  Decode decode_;
  std::u16string name_;
  bool inSection_ = false;  // false before any section
};

// Whether s is well-formed UTF-8 (the rules of decodeUtf8).
bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    // Eight ASCII bytes at a time.
    while (i + 8 <= s.size()) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      if (w & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= s.size()) break;
    const uint8_t b = byteAt(s, i);
    if (b < 0x80) { ++i; continue; }
    size_t n = 0;
    if (b >= 0xC2 && b <= 0xDF) n = 1;
    else if (b >= 0xE0 && b <= 0xEF) n = 2;
    else if (b >= 0xF0 && b <= 0xF4) n = 3;
    else return false;
    if (i + n >= s.size()) return false;
    uint8_t low = 0, high = 0;
    secondByteRange(b, low, high);
    for (size_t k = 1; k <= n; ++k) {
      const uint8_t t = byteAt(s, i + k);
      if (t < low || t > high) return false;
      low = 0x80;
      high = 0xBF;
    }
    i += n + 1;
  }
  return true;
}

template <typename Decode>
void parseBytes(FlatNameTable& table, std::string_view text, Decode decode) {
  LineParser<char, Decode> parser(table, decode);
  parser.parse(text);
}

// UTF-16 is put in native units a block of lines at a time.
void parseUtf16(FlatNameTable& table, std::string_view s, bool bigEndian) {
  LineParser<char16_t, CopyUnits> parser(table, CopyUnits{});
  std::u16string block;
  const size_t units = s.size() / 2;  // a trailing odd byte is half a unit and is dropped
  const auto unitAt = [&](size_t i) {
    const uint16_t hi = byteAt(s, bigEndian ? 2 * i : 2 * i + 1);
    const uint16_t lo = byteAt(s, bigEndian ? 2 * i + 1 : 2 * i);
    return static_cast<char16_t>((hi << 8) | lo);
  };
  constexpr size_t BlockUnits = 1 << 15;
  size_t at = 0;
  while (at < units) {
    block.clear();
    size_t i = at;
    for (; i < units; ++i) {
      const char16_t c = unitAt(i);
      block.push_back(c);
      if (i - at + 1 >= BlockUnits && (c == u'\n' || c == u'\r')) { ++i; break; }
    }
    at = i;
    parser.parse(block);
  }
}
}  // namespace

ProfileContent ProfileContent::parse(std::string_view bytes) {
  ProfileContent content;
  FlatNameTable& table = content.values_;
  // Every section line holds a '[': room for that many at most.
  table.reserveSections(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '[')));
  if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE) {
    parseUtf16(table, bytes.substr(2), false);
  } else if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFE && byteAt(bytes, 1) == 0xFF) {
    parseUtf16(table, bytes.substr(2), true);
  } else if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xEF && byteAt(bytes, 1) == 0xBB &&
             byteAt(bytes, 2) == 0xBF) {
    parseBytes(table, bytes.substr(3), Utf8Units{});
  } else if (validUtf8(bytes)) {
    parseBytes(table, bytes, Utf8Units{});
  } else {
    parseBytes(table, bytes, Windows1256Units{});
  }
  table.finish();
  return content;
}

ProfileFileReader::ProfileFileReader(std::u16string directory) : directory_(std::move(directory)) {}

ProfileFileReader::Slot& ProfileFileReader::slot(DataFile file) {
  Slot& s = slots_[static_cast<int>(file)];
  if (!s.loaded) load(file, s);
  return s;
}

namespace {
struct FileStamp {
  int64_t size = -1;  // -1: no such file
  int64_t modified = 0;
  bool regular = false;
};

// Reading goes through the platform's own calls: the C++ streams and
// std::filesystem would bring their locale machinery into Velmora.exe.
#ifdef _WIN32
const wchar_t* widePath(const std::u16string& path) {
  return reinterpret_cast<const wchar_t*>(path.c_str());
}

// One system call per file: the check runs once per message.
FileStamp stampOf(const std::u16string& path) {
  FileStamp stamp;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(widePath(path), GetFileExInfoStandard, &data)) return stamp;
  stamp.size = (int64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  stamp.modified = (int64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                   data.ftLastWriteTime.dwLowDateTime;
  stamp.regular = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return stamp;
}

// At most size bytes of the file, fewer when it has shrunk meanwhile.
bool readBytes(const std::u16string& path, std::string& bytes) {
  const HANDLE file = CreateFileW(widePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    if (!ReadFile(file, bytes.data() + done, want, &got, nullptr)) { ok = false; break; }
    if (got == 0) break;
    done += got;
  }
  CloseHandle(file);
  bytes.resize(done);
  return ok;
}
#else
FileStamp stampOf(const std::u16string& path) {
  FileStamp stamp;
  struct stat info;
  if (::stat(toUtf8(path).c_str(), &info) != 0) return stamp;
  stamp.size = static_cast<int64_t>(info.st_size);
  stamp.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.regular = S_ISREG(info.st_mode);
  return stamp;
}

bool readBytes(const std::u16string& path, std::string& bytes) {
  const int file = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
    if (got < 0) { ok = false; break; }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  ::close(file);
  bytes.resize(done);
  return ok;
}
#endif

// The whole file, or nothing: missing (unreadable false), or not a regular
// file, too large or failing to read (unreadable true).
std::optional<std::string> readWholeFile(const std::u16string& path, const FileStamp& stamp,
                                         bool& unreadable) {
  unreadable = false;
  if (stamp.size < 0) return std::nullopt;
  unreadable = true;
  if (!stamp.regular || stamp.size > MaxFileBytes) return std::nullopt;
  std::string bytes(static_cast<size_t>(stamp.size), '\0');
  if (!readBytes(path, bytes)) return std::nullopt;
  unreadable = false;
  return bytes;
}
}  // namespace

DataFileFacts dataFileFacts(const std::u16string& path) {
  const FileStamp stamp = stampOf(path);
  if (stamp.size < 0) return {};
  return {true, stamp.size, stamp.modified};
}

std::optional<std::string> readDataFileBytes(const std::u16string& path) {
  bool unreadable = false;
  return readWholeFile(path, stampOf(path), unreadable);
}

std::u16string ProfileFileReader::pathOf(DataFile file) const {
  if (file == DataFile::Personal) return personalFilePath();
  return directory_ + std::u16string(dataFileName(file));
}

void ProfileFileReader::load(DataFile file, Slot& s) {
  const std::u16string name = pathOf(file);
  if (file == DataFile::Personal) loadedPersonalPath_ = name;
  const FileStamp stamp = name.empty() ? FileStamp{} : stampOf(name);
  bool unreadable = false;
  std::optional<std::string> bytes;
  if (!name.empty()) bytes = readWholeFile(name, stamp, unreadable);
  s.content.reset();
  if (bytes) s.content = ProfileContent::parse(*bytes);
  s.unreadable = unreadable;
  s.size = stamp.size;
  s.modified = stamp.modified;
  s.loaded = true;
}

void ProfileFileReader::refresh() {
  for (DataFile file : {DataFile::Calendar, DataFile::Events, DataFile::Personal}) {
    Slot& s = slots_[static_cast<int>(file)];
    if (!s.loaded) continue;
    const std::u16string path = pathOf(file);
    const bool moved = file == DataFile::Personal && path != loadedPersonalPath_;
    const FileStamp stamp = path.empty() ? FileStamp{} : stampOf(path);
    if (moved || stamp.size != s.size || stamp.modified != s.modified) {
      s.loaded = false;
      ++s.generation;
      announceDataFileChange();
    }
  }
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

uint64_t ProfileFileReader::generation(DataFile file) { return slot(file).generation; }

bool ProfileFileReader::unreadable(DataFile file) { return slot(file).unreadable; }

bool ProfileFileReader::mayHoldValues(DataFile file) { return slot(file).content.has_value(); }

