/*
 * Turns one Gregorian date into three lines of text. The date becomes a Julian day number from
 * which the Persian and Hijri dates are derived, so every line describes the same day. The names
 * and numbers then pass in a fixed order through a small formatter that keeps no state between
 * calls.
 */
#include "calendar/three_calendar_text.h"

#include <iterator>

#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"

std::u16string formatText(std::u16string_view format, const FormatArgument* arguments, std::size_t count,
                          std::size_t limit) {
  std::u16string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char16_t c = format[i];
    // A '%' at the very end is copied as it stands, which keeps the read of format[++i] in range.
    if (c != u'%' || i + 1 >= format.size()) {
      out.push_back(c);
      continue;
    }
    const char16_t conversion = format[++i];
    if (conversion == u'%') {
      out.push_back(u'%');
    } else if ((conversion == u's' || conversion == u'd') && next < count) {
      // The argument's isNumber, not the letter, picks the output: a number under %s still prints
      // as digits. With the arguments used up, %s and %d add nothing; an unknown conversion is
      // dropped without taking one.
      const FormatArgument& a = arguments[next++];
      out += a.isNumber ? itow(a.number) : std::u16string(a.text);
    }
  }
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::u16string threeCalendarText(const HijriMonths& hijri, CalendarDate gregorian) {
  const JulianDay jd = gregorianToJd(gregorian);
  const CalendarDate h = jdToHijri(hijri, jd);
  const CalendarDate p = jdToJalali(jd);
  const int32_t w = sundayFirstWeekday(jalaliToJd(p.year, p.month, p.day));
  const auto text = [](std::u16string_view t) { return FormatArgument{t, 0, false}; };
  const auto number = [](int32_t n) { return FormatArgument{{}, n, true}; };
  // Twelve arguments for twelve conversions, matched by position alone: reordering
  // ThreeCalendarFormat means reordering these too.
  const FormatArgument arguments[] = {text(TrayWeekdayNames[0][w]),
                                      number(p.day),
                                      text(monthName(JalaliMonthNames, p.month)),
                                      number(p.year),
                                      text(TrayWeekdayNames[1][w]),
                                      number(gregorian.day),
                                      text(monthName(MiladiMonthNames, gregorian.month)),
                                      number(gregorian.year),
                                      text(TrayWeekdayNames[2][w]),
                                      number(h.day),
                                      text(monthName(HijriMonthNames, h.month)),
                                      number(h.year)};
  std::u16string lines =
      formatText(ThreeCalendarFormat, arguments, std::size(arguments), std::u16string::npos);
  // The Hijri line is the last: it says when its month is a prediction.
  if (isPredictedHijriDay(hijri, jd)) lines += u" " + std::u16string(PredictedHijriMark);
  return lines;
}
