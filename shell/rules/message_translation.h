// The English messages of the calendar, files and updates code in the
// language of the interface, found in the table of shell/rules/ui_texts.h.
#pragma once
#include <string>
#include <string_view>

#include "shell/rules/ui_language.h"

// A message made in English by the calendar, the files or the updates code,
// in language: the entry of shell/rules/ui_texts.h it was made from, with
// what was put into it translated in turn (numbers in Persian digits, Latin
// runs isolated). A message no entry matches comes back as it is.
std::u16string translateMessage(UiLanguage language, std::u16string_view english);
// Whether an entry matches the whole of english.
bool hasTranslation(std::u16string_view english);
