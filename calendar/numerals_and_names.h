// Numbers in Persian and Arabic-Indic digits, and every month and weekday
// name table of the program (UTF-16, blanks exactly as the program shows them).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text of a number, held by value and without allocation (the page
// draws hundreds a paint): no buffer is shared, so making one text never
// changes another.
inline constexpr size_t MaxNumberTextLength = 11;  // INT32_MIN
struct NumberText {
  char16_t text[MaxNumberTextLength];
  size_t length;
  std::u16string_view view() const { return {text, length}; }
  // A copy of its own: a text that outlives the value.
  operator std::u16string() const { return std::u16string(view()); }
  int32_t size() const { return static_cast<int32_t>(length); }
};

// The ASCII decimal text of n, "-" before a negative number.
NumberText decimalText(int32_t n);
// n in Persian (U+06F0...) or Arabic-Indic (U+0660...) digits, as long as its
// decimal text; the minus sign stays '-'.
NumberText toPersianDigits(int32_t n);
NumberText toArabicDigits(int32_t n);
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
