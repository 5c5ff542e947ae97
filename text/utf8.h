// UTF-16 to UTF-8, the one text conversion every layer may need (file names
// on POSIX, the tools' output, recorded drawing operations); the other way is
// fromUtf8, beside the reader's decoding (reader/text_decoding.h).
#pragma once
#include <string>
#include <string_view>

std::string toUtf8(std::u16string_view text);
