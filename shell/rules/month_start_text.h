// The texts of the Hijri Month Start dialog. They mix a Persian month name
// (right to left, Persian digits) with Latin words and dates; each run is
// isolated so that the line keeps its order in a left-to-right dialog and
// in a right-to-left one alike.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "shell/rules/ui_text.h"  // LeftToRightIsolate

inline constexpr char16_t RightToLeftIsolate = u'\u2067';
inline constexpr char16_t PopIsolate = u'\u2069';

std::u16string isolatedRightToLeft(std::u16string_view text);
std::u16string isolatedLeftToRight(std::u16string_view text);

// "‹۱ شوال ۱۴۴۸› is ‹2027-03-10›" and what follows it.
std::u16string monthStartLine(CalendarDate hijriFirst, CalendarDate gregorianFirst,
                              std::u16string_view state);

// After a saved correction: which month got longer or shorter, and by how
// much it now counts (the month before the one moved).
std::u16string correctionSavedText(CalendarDate monthBefore, bool longer, int32_t days);
