// Texts of one date for copying elsewhere: the forms the tray menu offers.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "calendar/hijri_calendar.h"

// "۱ دی ۱۴۰۵": Persian day, month name and year in Persian digits.
std::u16string persianDateInWords(CalendarDate persian);
// "۱۴۰۵/۱۰/۰۱" in Persian digits, or "1405/10/01" in ASCII digits.
std::u16string persianDateNumeric(CalendarDate persian, bool persianDigits);
// "2026-12-22" (ISO 8601).
std::u16string gregorianDateText(CalendarDate gregorian);
// The day of a typed "2027-05-17" (ASCII, Persian or Arabic-Indic digits, blanks around it
// allowed); nothing when the text is not a real Gregorian date in that form.
std::optional<JulianDay> parseGregorianDateText(std::u16string_view text);
// "۱ رجب ۱۴۴۸": Hijri day, month name and year in Persian digits.
std::u16string hijriDateInWords(CalendarDate hijri);

// The forms of the tray menu's "Copy Today's Date", in its order.
enum class DateForm { PersianWords, PersianDigits, PersianAscii, Gregorian, Hijri };
// The day in that form.
std::u16string dateText(const HijriMonths& hijri, DateForm form, JulianDay jd);
