/*
 * Writes a day as text in one of several forms, and reads a typed Gregorian date back into a day
 * number. dateText converts the day number to the calendar its form needs and passes the record to
 * a text function; these share digits for the numerals and zero padding. The other way,
 * parseGregorianDateText eats its view from the front with takeNumber and takeDash, then proves
 * the date by converting it there and back. No state is kept between calls.
 */
#include "calendar/date_formats.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"

namespace {
constexpr int32_t MaxYearDigits = 4;
constexpr int32_t MaxPartDigits = 2;

// The value of an ASCII, Persian or Arabic-Indic digit, or -1.
int32_t digitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'\u06F0' && c <= u'\u06F9') return c - u'\u06F0';
  if (c >= u'\u0660' && c <= u'\u0669') return c - u'\u0660';
  return -1;
}

// One to maxDigits digits from the start of text, which then starts after them.
std::optional<int32_t> takeNumber(std::u16string_view& text, int32_t maxDigits) {
  int32_t value = 0;
  int32_t count = 0;
  // Stops at maxDigits even when more digits follow: of "20267-01-01" it takes 2026, and the 7
  // left in front makes the caller's takeDash fail. The limit of four digits also keeps value from
  // overflowing.
  while (!text.empty() && digitValue(text.front()) >= 0 && count < maxDigits) {
    value = value * 10 + digitValue(text.front());
    text.remove_prefix(1);
    ++count;
  }
  if (count == 0) return std::nullopt;
  return value;
}

bool takeDash(std::u16string_view& text) {
  if (text.empty() || text.front() != u'-') return false;
  text.remove_prefix(1);
  return true;
}

std::u16string_view trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

// The list forms of the month names end in a blank where the lists need it.
std::u16string trimmedName(std::u16string_view name) {
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  return std::u16string(name);
}

std::u16string digits(int32_t n, bool persian, size_t width) {
  std::u16string text(persian ? toPersianDigits(n).view() : decimalText(n).view());
  const char16_t zero = persian ? u'\u06F0' : u'0';
  // The width is a minimum: 7 at width 2 gains one zero, while 12345 at width 4 stays whole.
  // Negative numbers are not padded, as the zeros would go in before the sign.
  if (n >= 0 && text.size() < width) text.insert(0, width - text.size(), zero);
  return text;
}

std::u16string inWords(CalendarDate d, const NameTable12& names) {
  return digits(d.day, true, 1) + u" " + trimmedName(monthName(names, d.month)) + u" " +
         digits(d.year, true, 1);
}
}  // namespace

std::u16string persianDateInWords(CalendarDate persian) { return inWords(persian, JalaliMonthNames); }

std::u16string persianDateNumeric(CalendarDate p, bool persianDigits) {
  return digits(p.year, persianDigits, 4) + u"/" + digits(p.month, persianDigits, 2) + u"/" +
         digits(p.day, persianDigits, 2);
}

std::u16string gregorianDateText(CalendarDate g) {
  return digits(g.year, false, 4) + u"-" + digits(g.month, false, 2) + u"-" + digits(g.day, false, 2);
}

std::u16string hijriDateInWords(CalendarDate hijri) { return inWords(hijri, HijriMonthNames); }

std::u16string dateText(const HijriMonths& hijri, DateForm form, JulianDay jd) {
  switch (form) {
    case DateForm::PersianWords: return persianDateInWords(jdToJalali(jd));
    case DateForm::PersianDigits: return persianDateNumeric(jdToJalali(jd), true);
    case DateForm::PersianAscii: return persianDateNumeric(jdToJalali(jd), false);
    case DateForm::Gregorian: return gregorianDateText(jdToGregorian(jd));
    case DateForm::Hijri: return hijriDateInWords(jdToHijri(hijri, jd));
  }
  // Reached only by a form value outside the enumerators.
  return {};
}

std::optional<JulianDay> parseGregorianDateText(std::u16string_view text) {
  text = trimmed(text);
  const auto year = takeNumber(text, MaxYearDigits);
  if (!year || !takeDash(text)) return std::nullopt;
  const auto month = takeNumber(text, MaxPartDigits);
  if (!month || !takeDash(text)) return std::nullopt;
  const auto day = takeNumber(text, MaxPartDigits);
  // Anything left after the day is refused here, but a day too large for its month still passes.
  if (!day || !text.empty() || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
  const JulianDay jd = gregorianToJd(*year, *month, *day);
  // gregorianToJd carries a day past the month's end into the next month: 2026-02-30 comes back as
  // 2026-03-02, differs from the typed parts and is refused.
  if (jdToGregorian(jd) != CalendarDate{*year, *month, *day}) return std::nullopt;
  return jd;
}
