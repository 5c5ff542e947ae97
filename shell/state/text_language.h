// The language of the texts of shell/rules/added_texts.h: Persian when the
// user's Windows display language is Persian, English otherwise.
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "shell/rules/added_texts.h"

bool persianTexts();
// The text in that language, as the window system takes it.
std::wstring shownText(const TextPair& text, std::initializer_list<std::u16string_view> parts = {});
// The flags a message box needs for it: right to left in Persian.
UINT messageBoxReading();
