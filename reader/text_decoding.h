// The text of a data file to UTF-16, by the rules of the profile reader:
// UTF-16 LE or BE after their byte-order mark; UTF-8 after its mark, each
// ill-formed sequence becoming U+FFFD; without a mark, UTF-8 when the whole
// file is valid UTF-8, else Windows-1256.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline uint8_t byteAt(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// Text to UTF-16 by the encoding rules above.
std::u16string decodeProfileText(std::string_view bytes);
// UTF-8 to UTF-16 with the same decoder, U+FFFD for each ill-formed byte
// (for the command-line tools, tests and the program's own path).
std::u16string fromUtf8(std::string_view text);
// Whether s is well-formed UTF-8 (no overlong form, surrogate or code point
// beyond U+10FFFF).
bool isValidUtf8(std::string_view s);

// One run of text units (the bytes of a name or value) to UTF-16 written at
// out, which has room for text.size() units; each returns the units written.
size_t copyUtf16Units(std::u16string_view text, char16_t* out);
size_t windows1256Units(std::string_view text, char16_t* out);
size_t utf8Units(std::string_view text, char16_t* out);
