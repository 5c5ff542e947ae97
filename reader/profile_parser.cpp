// The line rules over the file's own units, decoding only names and values.
#include "reader/profile_parser.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "reader/text_decoding.h"

namespace {
// The decoders of text_decoding.h as the parser's template arguments.
struct CopyUnits {
  size_t operator()(std::u16string_view text, char16_t* out) const { return copyUtf16Units(text, out); }
};
struct Windows1256Units {
  size_t operator()(std::string_view text, char16_t* out) const { return windows1256Units(text, out); }
};
struct Utf8Units {
  size_t operator()(std::string_view text, char16_t* out) const { return utf8Units(text, out); }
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
  for (size_t i = 0; i < n; ++i) p[i] = foldNameCase(p[i]);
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
      if (i - at + 1 >= BlockUnits && (c == u'\n' || c == u'\r')) {
        ++i;
        break;
      }
    }
    at = i;
    parser.parse(block);
  }
}
}  // namespace

// Bytes enough to settle the form (utf16FormOf looks at no more).
constexpr size_t FormBytes = 256;

struct ProfilePieces::State {
  enum class Form { Unsettled, Marked, Unmarked, Whole };
  ProfileContent content;
  LineParser<char, Utf8Units> parser{content.values_, Utf8Units{}};
  std::string pending;  // bytes after the last whole line parsed
  Form form = Form::Unsettled;

  void settle() {
    const std::string_view head(pending);
    if (head.substr(0, FormBytes).find('\0') != std::string_view::npos) {
      form = Form::Whole;  // maybe UTF-16, with its mark or without
    } else if (head.size() >= 3 && byteAt(head, 0) == 0xEF && byteAt(head, 1) == 0xBB &&
               byteAt(head, 2) == 0xBF) {
      form = Form::Marked;
      pending.erase(0, 3);
    } else {
      form = Form::Unmarked;
    }
  }
  // Parses bytes, checking them first when the file has no mark.
  bool parse(std::string_view bytes) {
    if (form == Form::Unmarked && !isValidUtf8(bytes)) {
      form = Form::Whole;
      return false;
    }
    parser.parse(bytes);
    return true;
  }
  // The whole lines pending: a line end is ASCII, so a UTF-8 sequence never
  // straddles the cut, and a CRLF cut in two only adds an empty line.
  bool parseWholeLines() {
    const size_t end = pending.find_last_of("\r\n");
    if (end == std::string::npos) return true;
    if (!parse(std::string_view(pending).substr(0, end + 1))) return false;
    pending.erase(0, end + 1);
    return true;
  }
};

ProfilePieces::ProfilePieces() : state_(std::make_unique<State>()) {}
ProfilePieces::~ProfilePieces() = default;

bool ProfilePieces::add(std::string_view piece) {
  State& s = *state_;
  if (s.form == State::Form::Whole) return false;
  s.pending.append(piece);
  if (s.form == State::Form::Unsettled) {
    if (s.pending.size() < FormBytes) return true;
    s.settle();
    if (s.form == State::Form::Whole) return false;
  }
  return s.parseWholeLines();
}

std::optional<ProfileContent> ProfilePieces::finish() {
  State& s = *state_;
  if (s.form == State::Form::Unsettled) s.settle();
  if (s.form == State::Form::Whole || !s.parse(s.pending)) return std::nullopt;
  s.pending = std::string();
  s.content.values_.finish();
  return std::move(s.content);
}

ProfileContent ProfileContent::parse(std::string_view bytes) {
  ProfileContent content;
  FlatNameTable& table = content.values_;
  // Every section line holds a '[': room for that many at most.
  table.reserveSections(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '[')));
  if (const Utf16Form form = utf16FormOf(bytes); form.utf16) {
    parseUtf16(table, bytes.substr(form.markBytes), form.bigEndian);
  } else if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xEF && byteAt(bytes, 1) == 0xBB &&
             byteAt(bytes, 2) == 0xBF) {
    parseBytes(table, bytes.substr(3), Utf8Units{});
  } else if (isValidUtf8(bytes)) {
    parseBytes(table, bytes, Utf8Units{});
  } else {
    parseBytes(table, bytes, Windows1256Units{});
  }
  table.finish();
  return content;
}
