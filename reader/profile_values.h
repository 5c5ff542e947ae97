// The values of a profile file as the platform's lookups return them:
// integers parsed as GetPrivateProfileInt parses them (but saturating),
// strings cut to an 80-unit buffer.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Integer parse of the platform reader over the first 29 units of text:
// units up to the space skipped, one sign, then "0x", "0o" or "0b"
// (lowercase) for base 16, 8 or 2, else decimal; digits up to the first unit
// that is none; no digit gives 0. Beyond the 32-bit range the result
// saturates (the platform wraps).
int32_t parseProfileInteger(std::u16string_view text);
// The integer lookup of a value found (nothing when the key is missing):
// the fallback when it is missing or empty, else parseProfileInteger.
int32_t profileIntegerOf(std::optional<std::u16string_view> value, int32_t fallback);
// The string lookup of a value found: empty when missing, else cut to 79 units.
std::u16string profileStringOf(std::optional<std::u16string_view> value);
// The value with a string lookup's cut to 79 units applied.
std::u16string cutProfileValue(std::u16string_view value);
