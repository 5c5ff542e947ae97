// One profile (INI) file parsed into its sections, keys and values.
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
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/flat_name_table.h"

// One parsed file.
class ProfileContent {
 public:
  static ProfileContent parse(std::string_view bytes);
  // Nothing when section or key is missing.
  std::optional<std::u16string_view> find(std::u16string_view section, std::u16string_view key) const {
    return values_.find(section, key);
  }
  std::vector<std::u16string> sectionNames() const { return values_.sectionNames(); }
  std::vector<std::u16string> keyNames(std::u16string_view section) const {
    return values_.keyNames(section);
  }
  // Gives up section: a later lookup finds it missing.
  void forgetSection(std::u16string_view section) { values_.forgetSection(section); }
  // Each key of section with its value, in file order.
  template <typename Visit>
  void forEachRecord(std::u16string_view section, Visit&& visit) const {
    values_.forEachRecord(section, visit);
  }

 private:
  friend class ProfilePieces;
  FlatNameTable values_;
};

// A file parsed as its bytes arrive, a few whole lines at a time, so that a
// large file is never held whole beside its parse. Only a file whose form
// the first bytes settle (UTF-8 after its mark, or no mark and no NUL near
// the start) is parsed so; a file without a mark is checked to be UTF-8 as
// it goes. For any other (UTF-16, Windows-1256) the caller parses the whole
// bytes with ProfileContent::parse: the answers are the same either way.
class ProfilePieces {
 public:
  ProfilePieces();
  ~ProfilePieces();
  // The next bytes of the file; false once the whole bytes are needed.
  bool add(std::string_view piece);
  // The parse, or nothing when the whole bytes are needed.
  std::optional<ProfileContent> finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
