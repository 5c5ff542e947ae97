// The interface in English and in Persian: Option > Language, the menus,
// the dialogs, the page drawn the same, and their screenshots.
#pragma once
#include <string>

#include "tests/e2e/velmora_client.h"

// Shows each language in turn on the running program v, saving pictures of
// the menus and dialogs into folder (none when empty), and leaves it as
// Windows has it, with no choice stored.
void checkLanguages(const Velmora& v, const std::wstring& folder);
