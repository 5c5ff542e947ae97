#include "reader/profile_values.h"

#include <algorithm>

#include "reader/data_file_reader.h"

namespace {
// The value of c as a digit of any base up to 36, or 36 when it is none.
int digitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  return 36;
}
}  // namespace

int32_t parseProfileInteger(std::u16string_view text) {
  text = text.substr(0, std::min(text.size(), MaxProfileIntegerLength));
  size_t i = 0;
  while (i < text.size() && text[i] <= u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == u'0') {
    const char16_t prefix = text[i + 1];
    base = prefix == u'x' ? 16 : prefix == u'o' ? 8 : prefix == u'b' ? 2 : 10;
    if (base != 10) i += 2;
  }
  // The platform wraps around 2^32; a saturated value is safer, and every
  // integer the program reads is bounded far below.
  int64_t value = 0;
  for (; i < text.size() && digitValue(text[i]) < base; ++i) {
    value = std::min<int64_t>(value * base + digitValue(text[i]), int64_t{INT32_MAX} + 1);
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t profileIntegerOf(std::optional<std::u16string_view> value, int32_t fallback) {
  if (!value || value->empty()) return fallback;
  return parseProfileInteger(*value);
}

std::u16string profileStringOf(std::optional<std::u16string_view> value) {
  return value ? cutProfileValue(*value) : std::u16string{};
}

std::u16string cutProfileValue(std::u16string_view value) {
  return std::u16string(value.substr(0, std::min(value.size(), MaxProfileValueLength)));
}
