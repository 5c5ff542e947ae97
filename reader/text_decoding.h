// The text of a data file to UTF-16, by the rules of the profile reader:
// UTF-16 LE or BE after their byte-order mark (or, without one, by its NUL
// bytes, see utf16FormOf); UTF-8 after its mark, each
// ill-formed sequence becoming U+FFFD; without a mark, UTF-8 when the whole
// file is valid UTF-8, else Windows-1256.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline uint8_t byteAt(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// A UTF-16 text: after its byte-order mark, or without one by its NUL
// bytes, which an ASCII character (every '[', '=' and line end) has in
// UTF-16 and a UTF-8 or Windows-1256 text has none of: two or more NULs in
// the first bytes, all in the high half of a unit of one byte order, and
// nearly every unit there a letter or sign of the scripts a calendar file
// is written in (so that an 8-bit file with a few NULs stays 8-bit).
struct Utf16Form {
  bool utf16 = false;
  bool bigEndian = false;
  size_t markBytes = 0;  // 2 after a mark, else 0
};
Utf16Form utf16FormOf(std::string_view bytes);

// Text to UTF-16 by the encoding rules above.
std::u16string decodeProfileText(std::string_view bytes);
// UTF-8 to UTF-16 with the same decoder, U+FFFD for each ill-formed byte
// (for the command-line tools, tests and the program's own path).
std::u16string fromUtf8(std::string_view text);
// Whether s is well-formed UTF-8 (no overlong form, surrogate or code point
// beyond U+10FFFF).
bool isValidUtf8(std::string_view s);

// Bytes 0x80 to 0xFF of Windows-1256 as UTF-16.
extern const char16_t Windows1256High[128];
// One UTF-8 sequence from position i: its code point and its length, or, when
// it is ill-formed, the length of its maximal ill-formed part (the lead byte
// and the continuation bytes that could still have completed it, as the
// platform's converter counts them).
struct Utf8Sequence {
  uint32_t codePoint;
  size_t length;
  bool ok;
};
// The range the second byte of a sequence must lie in, by its lead byte, so
// that no sequence is overlong, a surrogate or beyond U+10FFFF.
inline void secondByteRange(uint8_t lead, uint8_t& low, uint8_t& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
}

inline Utf8Sequence nextUtf8Sequence(std::string_view s, size_t i) {
  const uint8_t b = byteAt(s, i);
  uint32_t c = 0;
  size_t n = 0;
  if (b < 0x80) return {b, 1, true};
  if (b >= 0xC2 && b <= 0xDF) {
    c = b & 0x1F;
    n = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    c = b & 0x0F;
    n = 2;
  } else if (b >= 0xF0 && b <= 0xF4) {
    c = b & 0x07;
    n = 3;
  } else return {0, 1, false};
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
inline char16_t* putUtf16(uint32_t c, char16_t* out) {
  if (c >= 0x10000) {
    c -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    *out++ = static_cast<char16_t>(c);
  }
  return out;
}

// One run of text units (the bytes of a name or value) to UTF-16 written at
// out, which has room for text.size() units; each returns the units written.
// Inline, with the sequence rules above: the parser calls them for every
// name and value, and the sequence rules for every non-ASCII character.
inline size_t copyUtf16Units(std::u16string_view text, char16_t* out) {
  std::copy(text.begin(), text.end(), out);
  return text.size();
}

inline size_t windows1256Units(std::string_view text, char16_t* out) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t b = byteAt(text, i);
    out[i] = b < 0x80 ? char16_t{b} : Windows1256High[b - 0x80];
  }
  return text.size();
}

// The decoder of fromUtf8, writing in place.
inline size_t utf8Units(std::string_view s, char16_t* out) {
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
