/*
 * Fills and shapes the interface texts for one of two languages. A caller turns its values into
 * pieces first, numbers through numberIn and Latin names through latinRun, and say then sets them
 * into the pattern that UiText::in picks. The finished sentence can go through shownRightToLeft,
 * which adds direction controls line by line. For a language other than Persian the digit and
 * direction steps leave the text as it is, so callers need no language test of their own. The
 * functions share no state, and each text is returned as a new string.
 */
#include "shell/rules/ui_text.h"

#include <algorithm>

namespace {
// A mark counts as a placeholder only together with the digit after it. There is no escape for it:
// a literal percent sign in a pattern survives as long as no digit with a matching argument
// follows it.
constexpr char16_t PlaceholderMark = u'%';
// The ten Persian digits are consecutive code units from U+06F0 to U+06F9, so a digit's value can
// simply be added to this one.
constexpr char16_t PersianZero = u'\u06F0';

// Tests the range directly, so the answer depends on no locale. Persian digits fail it, which
// means that text already converted passes through persianDigits unchanged.
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
}  // namespace

// The caller must keep i below text.size(), because text[i] is read before any length is compared;
// say does so through its loop bound. The result 0 can serve as "no placeholder" because argument
// numbers start at 1.
int placeholderAt(std::u16string_view text, size_t i) {
  // A mark that is the last character has no digit after it. The length test keeps the next read
  // inside the view, so "100%" gives 0 for its final character.
  if (text[i] != PlaceholderMark || i + 1 >= text.size()) return 0;
  const char16_t digit = text[i + 1];
  // One digit is read and no more: "%12" is argument 1 followed by a plain 2. "%0" gives 0 and so
  // stays ordinary text.
  return digit >= u'1' && digit <= u'9' ? digit - u'0' : 0;
}

// Copies the pattern from left to right in a single pass and puts arguments in as it meets their
// placeholders. Replacement goes by number, not by position, so the two languages may order their
// placeholders differently, and a number may occur twice or not at all. With the pattern "%1/%2
// (%3)" and the arguments "5", "8" and "Hijri" the result is "5/8 (Hijri)". The arguments are
// views, so the strings behind them must live until the call returns.
std::u16string say(UiLanguage language, const UiText& text, std::initializer_list<std::u16string_view> args) {
  const std::u16string_view pattern = text.in(language);
  std::u16string out;
  // This is only a starting size; the string grows by itself when the arguments are longer than
  // their placeholders.
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const int n = placeholderAt(pattern, i);
    // The comparison with args.size() comes before the list is indexed. With two arguments, "%3"
    // fails it and is copied as two ordinary characters, the mark in this round and the digit in
    // the next.
    if (n != 0 && static_cast<size_t>(n) <= args.size()) {
      // Argument numbers start at 1 and the list at 0, hence n - 1. The argument goes straight to
      // the output and is not scanned again, so a file name that itself contains "%2" appears
      // unaltered.
      out += *(args.begin() + (n - 1));
      // Steps over the digit, while the loop's own increment steps over the mark. Without it "%1"
      // would leave a stray 1 behind its argument.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// Works on a copy and swaps one code unit for another, so the length and each position stay the
// same. Signs, letters, separators and direction marks are kept.
std::u16string persianDigits(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // For u'7' the difference is 7 and the result U+06F7. The cast is needed because the sum is
    // computed as an int.
    if (isAsciiDigit(c)) c = static_cast<char16_t>(PersianZero + (c - u'0'));
  }
  return out;
}

// Builds the ASCII form first and converts it at the end, so both languages share one algorithm.
// No thousands separators are added: 1405 becomes four digits in either language.
std::u16string numberIn(UiLanguage language, int64_t n) {
  std::u16string ascii;
  const bool negative = n < 0;
  // Negating in unsigned arithmetic also covers the smallest int64_t, whose positive counterpart
  // does not fit in int64_t. There the conversion gives 2^63, and 0 minus that wraps around to
  // 2^63 again, the right magnitude. Negating n itself would overflow, which is undefined for
  // signed integers.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  // The test stands at the end so that zero still passes through once and yields "0" instead of an
  // empty string.
  do {
    // The remainder delivers the last digit first, so each new digit goes in front. For 120 the
    // string grows as "0", "20", "120".
    ascii.insert(ascii.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  // The sign has to wait until the digits are complete, since each of them is inserted at the
  // front.
  if (negative) ascii.insert(ascii.begin(), u'-');
  // The minus is no digit, so persianDigits leaves it where it is: -12 becomes an ASCII minus
  // followed by two Persian digits.
  return language == UiLanguage::Persian ? persianDigits(ascii) : ascii;
}

// Meant for a finished sentence, after say has filled it. Isolated runs from latinRun may lie
// inside a line: they open and close within the embedding, so the two kinds of control stay
// properly nested. In Persian a second call would wrap every non-empty line once more, so it
// should be applied once.
std::u16string shownRightToLeft(UiLanguage language, std::u16string_view text) {
  constexpr char16_t RightToLeftEmbedding = u'\u202B';
  constexpr char16_t PopDirectionalFormatting = u'\u202C';
  // The early return leaves other languages free of invisible controls.
  if (language != UiLanguage::Persian) return std::u16string(text);
  // A line break ends an embedding, so each line gets its own.
  std::u16string out;
  // start is the first character of the current line, and end below is the position of its line
  // break or the end of the text. For "ab\ncd" the rounds cover 0 to 2 and then 3 to 5.
  size_t start = 0;
  // Equality is allowed so that a text ending in a line break gets a last round with an empty
  // line. The loop is left through the break below, once no further line break is found.
  while (start <= text.size()) {
    // find returns npos when no line break is left, and the minimum turns that into the end of the
    // text. It also handles a start equal to the size.
    const size_t end = std::min(text.find(u'\n', start), text.size());
    // Empty lines get no controls, so a blank line between two paragraphs stays truly empty and an
    // empty text gives an empty result.
    if (end > start) {
      out += RightToLeftEmbedding;
      out += text.substr(start, end - start);
      out += PopDirectionalFormatting;
    }
    // This must come before the line break is added; otherwise a text without a final line break
    // would gain one.
    if (end == text.size()) break;
    // The break goes between two embeddings, after the closing control of one line and before the
    // opening control of the next.
    out += u'\n';
    // Here end is below text.size(), so start can reach the size but not pass it, which keeps the
    // later find and substr in range.
    start = end + 1;
  }
  return out;
}

// Use it on a value before handing it to say; wrapping the finished Persian sentence would set the
// whole of it left to right. The value should be a single line, since a line break ends an isolate
// just as it ends an embedding.
std::u16string latinRun(UiLanguage language, std::u16string_view text) {
  if (language != UiLanguage::Persian) return std::u16string(text);
  std::u16string out;
  // The 4 covers the two controls before the text and the two after it, each a single UTF-16 code
  // unit.
  out.reserve(text.size() + 4);
  // The order is mirrored around the text: the isolate is outermost and the marks lie inside it.
  // The same sequence is written out by hand in the Persian entries of the text table, so fixed
  // and inserted Latin runs behave alike.
  out += LeftToRightIsolate;
  out += LeftToRightMark;
  out += text;
  out += LeftToRightMark;
  out += PopDirectionalIsolate;
  return out;
}
