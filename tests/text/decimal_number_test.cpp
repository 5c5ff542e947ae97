#include "text/decimal_number.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

constexpr std::string_view Cases[] = {
    "",
    "-",
    "--1",
    "+1",
    " 1",
    "x",
    "-x",
    "0",
    "-0",
    "007",
    "-007",
    "12ab",
    "1-",
    "42\r\n",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "4294967296",
    "9223372036854775807",
    "9223372036854775808",
    "-9223372036854775808",
    "-9223372036854775809",
    "18446744073709551616",
    "99999999999999999999999999x",
    "-00000000000000000000000000001",
};

// The same end, error and value as std::from_chars, the value untouched on
// an error.
template <class T>
void expectSameAsFromChars(std::string_view text) {
  constexpr T Untouched = 77;
  T ours = Untouched;
  T theirs = Untouched;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto a = readDecimal(first, last, ours);
  const auto b = std::from_chars(first, last, theirs);
  EXPECT_EQ(a.ptr - first, b.ptr - first) << text;
  EXPECT_EQ(a.ec, b.ec) << text;
  EXPECT_EQ(ours, theirs) << text;
}

TEST(DecimalNumber, ReadsAsFromCharsDoes) {
  for (std::string_view text : Cases) {
    expectSameAsFromChars<int32_t>(text);
    expectSameAsFromChars<int64_t>(text);
  }
}

TEST(DecimalNumber, ReadsOnlyTheGivenRange) {
  constexpr std::string_view Text = "12345";
  int32_t value = 0;
  const auto result = readDecimal(Text.data(), Text.data() + 3, value);
  EXPECT_EQ(result.ptr, Text.data() + 3);
  EXPECT_EQ(value, 123);
}

}  // namespace
