#include "shell/rules/shown_month.h"

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "page/grid_placement.h"
#include "shell/rules/navigation_rules.h"

namespace {
std::u16string persianNumber(int32_t n) { return std::u16string(toPersianDigits(n).view()); }

// Some names of the tables carry blanks for the page's layout; a screen
// reader gets the word alone.
std::u16string word(std::u16string_view name) {
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
  // Only the blanks at both ends are gone; one inside a name stays.
  return std::u16string(name);
}
}  // namespace

std::u16string pageName(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                        CalendarDate today) {
  const PrimaryMonth shown = primaryMonth(hijri, mode, viewDate);
  const CalendarDate persianToday = jdToJalali(gregorianToJd(today));
  // One language and one digit system: Miladi Mode's month by its Persian name.
  const std::u16string month = mode == ModeMiladi ? word(monthHead(MiladiMonthHeads, shown.month))
                                                  : word(monthNames(mode)[shown.month - 1]);
  return month + u" " + persianNumber(shown.year) + u"، امروز: " + persianNumber(persianToday.day) + u" " +
         word(JalaliMonthNames[persianToday.month - 1]) + u" " + persianNumber(persianToday.year);
}
