/*
 * Fills numbered parts into a text in a single pass, so a "%1" inside an inserted part stays as it
 * is.
 */
#include "shell/rules/added_texts.h"

namespace {
constexpr char16_t PartMark = u'%';
constexpr char16_t FirstStrongIsolate = u'\u2068';
constexpr char16_t PopDirectionalIsolate = u'\u2069';
}  // namespace

std::u16string textIn(const TextPair& text, bool persian, std::initializer_list<std::u16string_view> parts) {
  const std::u16string_view from = persian ? text.persian : text.english;
  std::u16string out;
  for (size_t i = 0; i < from.size(); ++i) {
    const bool numbered =
        from[i] == PartMark && i + 1 < from.size() && from[i + 1] >= u'1' && from[i + 1] <= u'9';
    // A mark without a digit gets parts.size(), which fails the next test; so does "%3" with two
    // parts (index 2), and its characters are copied unchanged.
    const size_t part = numbered ? static_cast<size_t>(from[i + 1] - u'1') : parts.size();
    if (part < parts.size()) {
      out += parts.begin()[part];
      ++i;
    } else {
      out += from[i];
    }
  }
  return out;
}

std::u16string isolated(std::u16string_view run) {
  std::u16string out(1, FirstStrongIsolate);
  out += run;
  out += PopDirectionalIsolate;
  return out;
}
