// Numbers in Persian and Arabic-Indic digits, and every month and weekday
// name table of the program (UTF-16, blanks exactly as the program shows them).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Shared buffers of the page's drawing routines. They are larger than any
// number needs (INT32_MIN has 11 characters) so that no value overflows them.
inline constexpr int DigitBufferSize = 12;
extern char16_t decimalBuffer[DigitBufferSize];
extern char16_t digitBuffer[DigitBufferSize];

// Writes the ASCII decimal text of n ("-" before a negative number) to out,
// without a terminating zero, and returns its length (at most 11).
size_t formatDecimal(int32_t n, char16_t* out);
// Writes the ASCII decimal text of n into decimalBuffer ("-" before a negative
// number) and returns it.
std::u16string_view writeDecimal(int32_t n);
// n in Persian (U+06F0...) or Arabic-Indic (U+0660...) digits in digitBuffer,
// as long as its decimal text; the minus sign stays '-'.
std::u16string_view toPersianDigits(int32_t n);
std::u16string_view toArabicDigits(int32_t n);
// ASCII decimal text without leading zeros, "-" before a negative number.
std::u16string itow(int32_t n);
// The number whose itow text is text, or nothing: the one name of a number
// that a lookup by that number finds ("07" and "+7" are not 7).
std::optional<int32_t> numberOfItowText(std::u16string_view text);

using NameTable12 = std::u16string_view[12];
using HeadTable14 = std::u16string_view[14];
using WeekTable7 = std::u16string_view[7];

// List forms, entry month - 1.
extern const NameTable12 JalaliMonthNames;
extern const NameTable12 MiladiMonthNames;
extern const NameTable12 HijriMonthNames;
// Header forms, entry month (1 to 13, entry 13 = entry 1, entry 0 empty).
extern const HeadTable14 JalaliMonthHeads;
extern const HeadTable14 MiladiMonthHeads;
extern const HeadTable14 HijriMonthHeads;
// Page header weekday names, Saturday first.
extern const WeekTable7 LatinWeekdayHeads;
extern const WeekTable7 ArabicWeekdayHeads;
// Tray tooltip weekday names, Sunday first: Persian, English, Arabic.
extern const WeekTable7 TrayWeekdayNames[3];

// Bounded access for month numbers that data files may push out of range:
// an empty name instead of a read outside the table.
std::u16string_view monthName(const NameTable12& table, int32_t month);
std::u16string_view monthHead(const HeadTable14& table, int32_t month);
