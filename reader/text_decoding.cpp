#include "reader/text_decoding.h"

#include <algorithm>
#include <cstring>

namespace {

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

}  // namespace

const char16_t Windows1256High[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

namespace {
// The high bytes of the units a calendar's text is made of: Latin, Greek,
// Cyrillic, Hebrew and Arabic letters, punctuation, Arabic presentation
// forms.
bool commonHighByte(uint8_t high) { return high <= 0x06 || high == 0x20 || (high >= 0xFB && high <= 0xFE); }

// Whether the first units, read in that byte order, look like such text.
bool readsAsUtf16(std::string_view s, bool bigEndian) {
  constexpr size_t LookedAtUnits = 128;
  const size_t units = std::min(s.size() / 2, LookedAtUnits);
  size_t common = 0;
  for (size_t i = 0; i < units; ++i) {
    if (commonHighByte(byteAt(s, bigEndian ? 2 * i : 2 * i + 1))) ++common;
  }
  // Nearly all of them: an 8-bit text with a few stray NULs has hardly any.
  return units > 0 && common * 8 >= units * 7;
}
}  // namespace

Utf16Form utf16FormOf(std::string_view bytes) {
  if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE) return {true, false, 2};
  if (bytes.size() >= 2 && byteAt(bytes, 0) == 0xFE && byteAt(bytes, 1) == 0xFF) return {true, true, 2};
  // The first bytes are enough: a personal or data file starts with ASCII
  // (a comment or a section), and the check stays off the reader's time.
  constexpr size_t LookedAtBytes = 256;
  constexpr size_t FewestNuls = 2;
  const size_t end = std::min(bytes.size(), LookedAtBytes);
  size_t evenNuls = 0, oddNuls = 0;
  for (size_t i = 0; i < end; ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? evenNuls : oddNuls);
  }
  if (evenNuls == 0 && oddNuls >= FewestNuls && readsAsUtf16(bytes, false)) return {true, false, 0};
  if (oddNuls == 0 && evenNuls >= FewestNuls && readsAsUtf16(bytes, true)) return {true, true, 0};
  return {};
}

std::u16string decodeProfileText(std::string_view bytes) {
  if (const Utf16Form form = utf16FormOf(bytes); form.utf16) {
    return decodeUtf16(bytes.substr(form.markBytes), form.bigEndian);
  }
  std::u16string text;
  if (bytes.size() >= 3 && byteAt(bytes, 0) == 0xEF && byteAt(bytes, 1) == 0xBB && byteAt(bytes, 2) == 0xBF) {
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

bool isValidUtf8(std::string_view s) {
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
    if (b < 0x80) {
      ++i;
      continue;
    }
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
