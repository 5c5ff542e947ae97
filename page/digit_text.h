// A number rendered in the digits of one calendar, copied out of the shared
// digit buffers so that later renderings cannot change it.
#pragma once
#include <cstdint>
#include <string_view>

#include "calendar/numerals_and_names.h"

enum class Digits { Ascii, Persian, Arabic };

struct DigitText {
  char16_t text[DigitBufferSize];
  size_t length;
  std::u16string_view view() const { return {text, length}; }
  int32_t size() const { return static_cast<int32_t>(length); }
};

inline DigitText renderNumber(int32_t n, Digits digits) {
  const std::u16string_view v = digits == Digits::Persian  ? toPersianDigits(n)
                                : digits == Digits::Arabic ? toArabicDigits(n)
                                                           : writeDecimal(n);
  DigitText out{};
  out.length = v.size() < DigitBufferSize ? v.size() : DigitBufferSize;
  for (size_t i = 0; i < out.length; ++i) out.text[i] = v[i];
  return out;
}
