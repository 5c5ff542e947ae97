#include "calendar/date_formats.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"

namespace {
// The list forms of the month names end in a blank where the lists need it.
std::u16string trimmedName(std::u16string_view name) {
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  return std::u16string(name);
}

std::u16string digits(int32_t n, bool persian, size_t width) {
  std::u16string text(persian ? toPersianDigits(n) : std::u16string_view(itow(n)));
  const char16_t zero = persian ? u'\u06F0' : u'0';
  if (n >= 0 && text.size() < width) text.insert(0, width - text.size(), zero);
  return text;
}

std::u16string inWords(CalendarDate d, const NameTable12& names) {
  return digits(d.day, true, 1) + u" " + trimmedName(monthName(names, d.month)) + u" " +
         digits(d.year, true, 1);
}
}  // namespace

std::u16string persianDateInWords(CalendarDate persian) {
  return inWords(persian, JalaliMonthNames);
}

std::u16string persianDateNumeric(CalendarDate p, bool persianDigits) {
  return digits(p.year, persianDigits, 4) + u"/" + digits(p.month, persianDigits, 2) + u"/" +
         digits(p.day, persianDigits, 2);
}

std::u16string gregorianDateText(CalendarDate g) {
  return digits(g.year, false, 4) + u"-" + digits(g.month, false, 2) + u"-" +
         digits(g.day, false, 2);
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
  return {};
}
