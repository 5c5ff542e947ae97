/*
 * Collects the digits in an unsigned magnitude and applies the sign last, so one routine serves
 * both widths. The 32-bit reader passes its own limit, reads into a 64-bit variable and narrows
 * only on success.
 */
#include "text/decimal_number.h"

#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value is stored only when it fits below largest (or one past it for a
// negative number); otherwise it is left as it was, as std::from_chars does.
std::from_chars_result readSigned(const char* first, const char* last, uint64_t largest, int64_t& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  const char* digits = p;
  const uint64_t limit = largest + (negative ? 1 : 0);
  const uint64_t limitTens = limit / 10;
  const auto limitUnits = static_cast<uint64_t>(limit % 10);
  uint64_t magnitude = 0;
  bool tooLarge = false;
  for (; p != last && isDigit(*p); ++p) {
    const auto digit = static_cast<uint64_t>(*p - '0');
    // Tested before multiplying, so magnitude cannot wrap. With the limit 2147483647 the tens are
    // 214748364 and the units 7: a final 8 is refused, but accepted after '-', where the units are
    // 8.
    if (magnitude > limitTens || (magnitude == limitTens && digit > limitUnits)) {
      // The loop goes on, so that the returned end lies past all the digits.
      tooLarge = true;
    } else if (!tooLarge) {
      magnitude = magnitude * 10 + digit;
    }
  }
  if (p == digits) return {first, std::errc::invalid_argument};
  if (tooLarge) return {p, std::errc::result_out_of_range};
  // Negated while unsigned, because 2^63 has no positive int64_t.
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return {p, std::errc()};
}

}  // namespace

std::from_chars_result readDecimal(const char* first, const char* last, int32_t& value) {
  int64_t wide = 0;
  const std::from_chars_result result = readSigned(first, last, std::numeric_limits<int32_t>::max(), wide);
  if (result.ec == std::errc()) value = static_cast<int32_t>(wide);
  return result;
}

std::from_chars_result readDecimal(const char* first, const char* last, int64_t& value) {
  return readSigned(first, last, std::numeric_limits<int64_t>::max(), value);
}
