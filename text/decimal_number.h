// A decimal integer read as std::from_chars reads it in base 10: an optional
// '-', then digits; the same result, end and errors. Written here because
// libstdc++'s generic from_chars costs about 2 KB of code in every tool.
#pragma once
#include <charconv>
#include <cstdint>

std::from_chars_result readDecimal(const char* first, const char* last, int32_t& value);
std::from_chars_result readDecimal(const char* first, const char* last, int64_t& value);
