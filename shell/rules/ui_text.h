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
// Persian text keeps its own order.
inline constexpr char16_t LeftToRightIsolate = u'\u2066';
inline constexpr char16_t PopDirectionalIsolate = u'\u2069';

// text in language, each %n replaced by the n-th of args (already in that
// language; see the helpers below). A %n without an argument stays as it is.
std::u16string say(UiLanguage language, const UiText& text,
                   std::initializer_list<std::u16string_view> args = {});
// n in Persian digits in Persian, in ASCII digits in English.
std::u16string numberIn(UiLanguage language, int64_t n);
// ASCII digits of text as Persian digits.
std::u16string persianDigits(std::u16string_view text);
// A file name, an address, a version: isolated left to right in Persian.
std::u16string latinRun(UiLanguage language, std::u16string_view text);

// A message made in English by the calendar, the files or the updates code,
// in language: the entry of shell/rules/ui_texts.h it was made from, with
// what was put into it translated in turn (numbers in Persian digits, Latin
// runs isolated). A message no entry matches comes back as it is.
std::u16string translateMessage(UiLanguage language, std::u16string_view english);
// Whether an entry matches the whole of english.
bool hasTranslation(std::u16string_view english);
