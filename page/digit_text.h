// A number rendered in the digits of one calendar, as a value.
#pragma once
#include <cstdint>

#include "calendar/numerals_and_names.h"

enum class Digits { Ascii, Persian, Arabic };

inline NumberText renderNumber(int32_t n, Digits digits) {
  return digits == Digits::Persian  ? toPersianDigits(n)
         : digits == Digits::Arabic ? toArabicDigits(n)
                                    : decimalText(n);
}
