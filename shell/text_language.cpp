/*
 * Picks the text of a pair and the reading direction of message boxes by the user's Windows
 * display language.
 */
#include "shell/text_language.h"

#include "shell/wide_text.h"

bool persianTexts() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_PERSIAN; }

std::wstring shownText(const TextPair& text, std::initializer_list<std::u16string_view> parts) {
  return wide(textIn(text, persianTexts(), parts));
}

UINT messageBoxReading() { return persianTexts() ? MB_RTLREADING | MB_RIGHT : 0; }
