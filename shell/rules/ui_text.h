// Texts of the interface in both languages. Every text is one entry of
// shell/rules/ui_texts.h holding its English and its Persian form; %1 to %9
// stand for what is put in at run time. See docs/interface-texts.md.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/rules/ui_language.h"

struct UiText {
  std::u16string_view english;
  std::u16string_view persian;
  std::u16string_view in(UiLanguage language) const {
    return language == UiLanguage::Persian ? persian : english;
  }
};

// Left-to-right isolate and pop directional isolate: a Latin run inside
// Persian text keeps its own order. A left-to-right mark inside each keeps
// it where a renderer knows no isolates (Wine's): a number after Persian
// letters would otherwise read as Arabic and its parts swap places.
inline constexpr char16_t LeftToRightIsolate = u'\u2066';
inline constexpr char16_t PopDirectionalIsolate = u'\u2069';
inline constexpr char16_t LeftToRightMark = u'\u200E';

// text in language, each %n replaced by the n-th of args (already in that
// language; see the helpers below). A %n without an argument stays as it is.
std::u16string say(UiLanguage language, const UiText& text,
                   std::initializer_list<std::u16string_view> args = {});
// n in Persian digits in Persian, in ASCII digits in English.
std::u16string numberIn(UiLanguage language, int64_t n);
// The argument number (1 to 9) of a placeholder "%n" at text[i], else 0.
int placeholderAt(std::u16string_view text, size_t i);
// ASCII digits of text as Persian digits.
std::u16string persianDigits(std::u16string_view text);
// A text for a control or a message box, in Persian each line one
// right-to-left embedding (RLE line PDF): a control whose paragraph reads
// left to right (Wine's, or one without WS_EX_RTLREADING) then keeps the
// sentence's order, a leading number before its words.
std::u16string shownRightToLeft(UiLanguage language, std::u16string_view text);
// A file name, an address, a version: isolated left to right in Persian
// (LRI LRM text LRM PDI).
std::u16string latinRun(UiLanguage language, std::u16string_view text);
