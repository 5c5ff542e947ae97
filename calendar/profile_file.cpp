// The project's profile-file reader. A file is decoded and parsed once into
// hash maps; lookups are then hash probes. refresh() compares each file's
// size and modification time and drops a parse whose file has changed.
#include "calendar/profile_file.h"

#include <algorithm>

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

// Decodes UTF-8; returns false at the first ill-formed sequence when strict,
// otherwise puts one U+FFFD for each maximal ill-formed part (the lead byte
// and the continuation bytes that could still have completed it, as the
// platform's converter does) and goes on.
bool decodeUtf8(std::string_view s, std::u16string& out, bool strict) {
  out.clear();
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t b = byteAt(s, i);
    uint32_t c = 0;
    size_t n = 0;
    if (b < 0x80) { c = b; n = 0; }
    else if (b >= 0xC2 && b <= 0xDF) { c = b & 0x1F; n = 1; }
    else if (b >= 0xE0 && b <= 0xEF) { c = b & 0x0F; n = 2; }
    else if (b >= 0xF0 && b <= 0xF4) { c = b & 0x07; n = 3; }
    else { n = SIZE_MAX; }
    size_t taken = 1;  // bytes of the sequence that are well-formed so far
    bool ok = n != SIZE_MAX;
    if (ok && n > 0) {
      uint8_t low = 0, high = 0;
      secondByteRange(b, low, high);
      for (size_t k = 1; ok && k <= n; ++k) {
        const uint8_t t = i + k < s.size() ? byteAt(s, i + k) : 0;
        if (i + k >= s.size() || t < low || t > high) {
          ok = false;
        } else {
          c = (c << 6) | (t & 0x3F);
          ++taken;
        }
        low = 0x80;
        high = 0xBF;
      }
    }
    if (!ok) {
      if (strict) return false;
      out.push_back(0xFFFD);
      i += taken;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i += n + 1;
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

// The platform's blanks: tab, line feed, vertical tab, form feed, carriage
// return, space, and Ctrl-Z (the old end-of-file mark).
bool isBlank(char16_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == u' '; }

bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

// A name or value ends at its first NUL, as the platform's C strings do.
std::u16string_view beforeNul(std::u16string_view s) { return s.substr(0, s.find(u'\0')); }

std::u16string_view trim(std::u16string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

std::u16string_view unquote(std::u16string_view v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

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

size_t FlatNameTable::slotOf(uint64_t hash, std::u16string_view name) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = tagOf(hash);
  for (size_t slot = static_cast<size_t>(hash) & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.index == 0) return slot;
    if (s.tag == tag && nameOf(entries_[s.index - 1]) == name) return slot;
  }
}

bool FlatNameTable::insert(uint32_t index, uint64_t hash) {
  Slot& s = slots_[slotOf(hash, nameOf(entries_[index - 1]))];
  if (s.index != 0) return false;
  s = {tagOf(hash), index};
  return true;
}

// Slots for count entries at most half full, then every entry filed in
// order. A large table is filed one cache-sized region of slots after
// another: the entries are first put in the order of the region their slot
// lies in (stably, so the first of equal names, which share a slot, is
// still filed first). Filing them in file order would make nearly every
// slot a cache and TLB miss.
void FlatNameTable::rebuildSlots(size_t count) {
  size_t size = 64;
  while (size < count * 2) size *= 2;
  slots_.assign(size, Slot{0, 0});
  const size_t mask = size - 1;
  const size_t n = entries_.size();
  constexpr int RegionBits = 15;  // 32768 slots of 8 bytes
  if (size <= (size_t{1} << RegionBits)) {
    for (size_t i = 0; i < n; ++i) insert(static_cast<uint32_t>(i + 1), hashOf(nameOf(entries_[i])));
    return;
  }
  const auto regionOf = [&](uint64_t hash) { return (static_cast<size_t>(hash) & mask) >> RegionBits; };
  std::vector<uint32_t> start((size >> RegionBits) + 1, 0);
  for (size_t i = 0; i < n; ++i) ++start[regionOf(hashOf(nameOf(entries_[i]))) + 1];
  for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
  struct Pending {
    uint64_t hash;
    uint32_t index;
  };
  std::vector<Pending> pending(n);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t hash = hashOf(nameOf(entries_[i]));
    pending[start[regionOf(hash)]++] = {hash, static_cast<uint32_t>(i + 1)};
  }
  for (const Pending& p : pending) insert(p.index, p.hash);
}

void FlatNameTable::reserve(size_t entries) { entries_.reserve(entries); }

void FlatNameTable::append(std::u16string_view name, std::u16string_view value) {
  entries_.push_back({static_cast<uint32_t>(names_.size()),
                      static_cast<uint32_t>(name.size()), static_cast<uint32_t>(values_.size()),
                      static_cast<uint32_t>(value.size())});
  names_ += name;
  values_ += value;
}

void FlatNameTable::indexAll() { rebuildSlots(entries_.size()); }

bool FlatNameTable::add(std::u16string_view name, std::u16string_view value) {
  if ((entries_.size() + 1) * 2 > slots_.size()) rebuildSlots(entries_.size() + 1);
  const uint64_t hash = hashOf(name);
  const size_t slot = slotOf(hash, name);
  if (slots_[slot].index != 0) return false;
  append(name, value);
  slots_[slot] = {tagOf(hash), static_cast<uint32_t>(entries_.size())};
  return true;
}

std::optional<std::u16string_view> FlatNameTable::find(std::u16string_view name,
                                                       uint64_t hash) const {
  if (slots_.empty()) return std::nullopt;
  const uint32_t index = slots_[slotOf(hash, name)].index;
  if (index == 0) return std::nullopt;
  const Entry& e = entries_[index - 1];
  return std::u16string_view(values_.data() + e.valueAt, e.valueLength);
}

namespace {
// Writes folded section, a line feed and folded key into buffer when they
// fit, otherwise into spill, hashing them on the way.
std::u16string_view joinedName(std::u16string_view section, std::u16string_view key,
                               char16_t (&buffer)[96], std::u16string& spill, uint64_t& hash) {
  const size_t length = section.size() + 1 + key.size();
  char16_t* out = buffer;
  if (length > std::size(buffer)) {
    spill.resize(length);
    out = spill.data();
  }
  FlatNameTable::NameHasher hasher;
  size_t p = 0;
  const auto put = [&](char16_t c) {
    out[p++] = c;
    hasher.add(c);
  };
  for (char16_t c : section) put(foldCase(c));
  put(u'\n');
  for (char16_t c : key) put(foldCase(c));
  hash = hasher.value();
  return {out, length};
}
}  // namespace

ProfileContent ProfileContent::parse(std::string_view bytes) {
  ProfileContent content;
  const std::u16string text = decodeProfileText(bytes);
  // Every value line holds an '=': an upper bound of the entries.
  content.values_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), u'=')));
  std::u16string_view rest = text;
  std::u16string name;  // folded section, a line feed, then the folded key
  size_t sectionLength = 0;
  bool inSection = false;  // false before any section and in a repeated section
  while (!rest.empty()) {
    // A line ends at CR, LF or CRLF; the empty lines this makes are skipped.
    size_t end = 0;
    while (end < rest.size() && !isLineEnd(rest[end])) ++end;
    std::u16string_view line = trim(rest.substr(0, end));
    rest = end == rest.size() ? std::u16string_view{} : rest.substr(end + 1);
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      // The name runs to the last ']' of the line, so it may hold a ']'.
      const size_t close = line.rfind(u']');
      if (close == std::u16string_view::npos) continue;
      name.clear();
      for (char16_t c : beforeNul(trim(line.substr(1, close - 1)))) name.push_back(foldCase(c));
      sectionLength = name.size();
      inSection = content.sections_.add(name, {});  // the first one wins
      name.push_back(u'\n');
      continue;
    }
    // A line without '=' holds no value and is ignored, even where the
    // platform would let it hide a later line of the same name.
    const size_t equals = line.find(u'=');
    if (!inSection || equals == std::u16string_view::npos) continue;
    const std::u16string_view key = beforeNul(trim(line.substr(0, equals)));
    if (key.empty()) continue;
    name.resize(sectionLength + 1);
    for (char16_t c : key) name.push_back(foldCase(c));
    content.values_.append(name, unquote(beforeNul(trim(line.substr(equals + 1)))));
  }
  content.values_.indexAll();
  return content;
}

std::optional<std::u16string_view> ProfileContent::find(std::u16string_view section,
                                                        std::u16string_view key) const {
  char16_t buffer[96];
  std::u16string spill;
  uint64_t hash = 0;
  const std::u16string_view name = joinedName(section, key, buffer, spill, hash);
  return values_.find(name, hash);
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

