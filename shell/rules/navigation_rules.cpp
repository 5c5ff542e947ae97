/*
 * Turns what the user typed, picked or pressed into the next date to show. The view date is
 * Gregorian in every mode, while the month index counts in the mode's own calendar, so Jalali and
 * Hijri months are converted through a Julian day number. Where a range test fails, the year is
 * clamped and the requested move is dropped. No state is kept between calls: the caller passes the
 * last inputs in, and selectListMonth hands the updated ones back.
 */
#include "shell/rules/navigation_rules.h"

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"

namespace {
// First code unit of every run of ten decimal digits that the year edit accepts.
constexpr char16_t DigitZeros[] = {u'\u0030', u'\u0660', u'\u06F0', u'\u0966', u'\u09E6', u'\u0A66',
                                   u'\u0AE6', u'\u0B66', u'\u0C66', u'\u0CE6', u'\u0D66', u'\u0E50',
                                   u'\u0ED0', u'\u0F20', u'\u1040', u'\u17E0', u'\u1810', u'\uFF10'};

int32_t digitValue(char16_t c) {
  // The runs do not overlap, so one zero at most fits: U+06F5 less U+06F0 gives 5. Each character
  // is looked up by itself, so one year may mix digits of several runs.
  for (const char16_t zero : DigitZeros) {
    if (c >= zero && c <= zero + 9) return c - zero;
  }
  return -1;
}

bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

int32_t persianDay(CalendarDate gregorian) { return jdToJalali(gregorianToJd(gregorian)).day; }
}  // namespace

const NameTable12& monthNames(CalendarMode mode) {
  switch (mode) {
    case ModeMiladi: return MiladiMonthNames;
    case ModeHijri: return HijriMonthNames;
    default: return JalaliMonthNames;
  }
}

int32_t parseTypedYear(std::u16string_view text) {
  // Blanks and the sign use up the eight characters too: two blanks, a minus and 123456 lose the 6
  // and read as -12345.
  text = text.substr(0, YearTextBufferUnits - 1);
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  // At most eight characters, so the value stays far inside 32 bits.
  int32_t value = 0;
  for (; i < text.size(); ++i) {
    const int32_t digit = digitValue(text[i]);
    // Text after the digits is ignored rather than refused: "14x5" reads as 14.
    if (digit < 0) break;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

int32_t findMonthIndex(std::u16string_view text, const NameTable12& names) {
  for (int32_t i = 0; i < 12; ++i) {
    if (names[i] == text) return i;
  }
  return -1;
}

int32_t shownMonthIndex(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate) {
  const JulianDay jd = gregorianToJd(viewDate);
  switch (mode) {
    case ModeMiladi: return jdToGregorian(jd).month - 1;
    case ModeHijri: return jdToHijri(hijri, jd).month - 1;
    default: return jdToJalali(jd).month - 1;
  }
}

// MonthList and Enter have a range in every mode, so their callers use the result unchecked. The
// other three paths have none in Hijri Mode, so their callers must deal with that mode before they
// ask.
std::optional<YearRange> yearRange(NavigationPath path, CalendarMode mode) {
  constexpr YearRange Common{-4379, 3621};
  switch (path) {
    case NavigationPath::MonthList:
      if (mode == ModeJalali) return YearRange{-4379, 3622};
      if (mode == ModeMiladi) return YearRange{-4378, 3621};
      return YearRange{622, 3621};
    case NavigationPath::Enter: return mode == ModeHijri ? YearRange{0, 3621} : Common;
    case NavigationPath::Spin:
    case NavigationPath::NextMonth:
      if (mode == ModeHijri) return std::nullopt;
      return Common;
    case NavigationPath::PreviousMonth:
      if (mode == ModeHijri) return std::nullopt;
      // The low end is one year above Common's because January steps into the year before: from
      // -4378 the move still lands on -4379.
      return mode == ModeMiladi ? YearRange{-4378, 3621} : Common;
  }
  return std::nullopt;
}

MonthListOutcome selectListMonth(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                                 NavigationInput input, int32_t typedYear, int32_t monthIndex) {
  // The Persian day comes from the inputs held before this selection.
  const int32_t jalaliDay = gregorianToJalali(input.typedYear, input.chosenMonth, input.startDay).day;
  // This must stay below the jalaliDay line, which reads the old inputs. The typed year is kept
  // even when the range test fails; chosenMonth changes only after it passes.
  input.typedYear = typedYear;
  // The test looks at the Gregorian year on show, not at typedYear, which may be a Jalali or Hijri
  // year.
  if (!yearRange(NavigationPath::MonthList, mode)->contains(viewDate.year)) {
    viewDate.year = clampYear(hijri.limits, viewDate.year, mode);
    return {viewDate, input, true};
  }
  input.chosenMonth = monthIndex + 1;
  switch (mode) {
    case ModeJalali: viewDate = jdToGregorian(jalaliToJd(typedYear, monthIndex + 1, jalaliDay)); break;
    case ModeMiladi: viewDate = {typedYear, monthIndex + 1, input.startDay}; break;
    case ModeHijri:
      viewDate = jdToGregorian(hijriToJd(hijri, typedYear, monthIndex + 1, input.startDay));
      break;
  }
  return {viewDate, input, false};
}

CalendarDate enterTypedYear(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                            int32_t typedYear, int32_t monthIndex, CalendarDate today) {
  viewDate.year = typedYear;
  // Here the typed year itself is tested, in the mode's own calendar. When it fails, the month and
  // day on show stay and only the year is replaced.
  if (!yearRange(NavigationPath::Enter, mode)->contains(typedYear)) {
    viewDate.year = clampYear(hijri.limits, typedYear, mode);
    return viewDate;
  }
  switch (mode) {
    case ModeJalali: return jdToGregorian(jalaliToJd(typedYear, monthIndex + 1, persianDay(today)));
    case ModeMiladi:
      viewDate.month = monthIndex + 1;
      viewDate.day = today.day;
      return viewDate;
    case ModeHijri: return jdToGregorian(hijriToJd(hijri, typedYear, monthIndex + 1, persianDay(today)));
  }
  return viewDate;
}

int32_t spinStep(int32_t delta) {
  if (delta == -1) return 1;
  if (delta == 1) return -1;
  return 0;
}

CalendarDate spinYear(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate, int32_t step) {
  if (mode == ModeHijri) {
    // The clamp acts on the Gregorian year, so it has to come before the conversion to Hijri. The
    // result is the first of the month, since a day 30 may be missing from the same month of
    // another year.
    viewDate.year = clampYear(hijri.limits, viewDate.year, mode);
    const CalendarDate h = jdToHijri(hijri, gregorianToJd(viewDate));
    return jdToGregorian(hijriToJd(hijri, h.year + step, h.month, 1));
  }
  // The year is tested before the step, and a clamp uses up the press. So 3621 can still step to
  // 3622, and the next press, in either direction, only clamps.
  if (!yearRange(NavigationPath::Spin, mode)->contains(viewDate.year)) {
    viewDate.year = clampYear(hijri.limits, viewDate.year, mode);
  } else {
    viewDate.year += step;
  }
  return viewDate;
}

CalendarDate nextMonthDate(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                           int32_t typedYear, int32_t monthIndex, int32_t startDay) {
  if (mode == ModeHijri) {
    // The index is 0-based and the month 1-based, so + 2 means the month after. From the last
    // month this passes 13, and hijriToJd has to carry it into the next year.
    JulianDay jd = hijriToJd(hijri, typedYear, monthIndex + 2, startDay);
    if (jd >= hijri.limits.endHijri) jd = hijri.limits.endHijri;
    return jdToGregorian(jd);
  }
  if (!yearRange(NavigationPath::NextMonth, mode)->contains(viewDate.year)) {
    viewDate.year = clampYear(hijri.limits, viewDate.year, mode);
    return viewDate;
  }
  if (mode == ModeJalali) return jdToGregorian(jalaliToJd(typedYear, monthIndex + 2, 1));
  // Miladi Mode returns the date without a conversion that could carry month 13, so the year is
  // wrapped by hand: index 11 of 2026 gives month 1 of 2027.
  int32_t month = monthIndex + 2;
  if (month == 13) {
    month = 1;
    ++typedYear;
  }
  return {typedYear, month, startDay};
}

CalendarDate previousMonthDate(const HijriMonths& hijri, CalendarMode mode, CalendarDate viewDate,
                               int32_t typedYear, int32_t monthIndex, int32_t startDay) {
  if (mode == ModeHijri) {
    // The 0-based index of the chosen month is already the 1-based number of the month before. For
    // the first month it is 0, which hijriToJd has to take as the last month of the year before.
    JulianDay jd = hijriToJd(hijri, typedYear, monthIndex, startDay);
    if (jd < hijri.limits.minJulianday) jd = hijri.limits.minJulianday;
    return jdToGregorian(jd);
  }
  if (!yearRange(NavigationPath::PreviousMonth, mode)->contains(viewDate.year)) {
    viewDate.year = clampYear(hijri.limits, viewDate.year, mode);
    return viewDate;
  }
  int32_t month = monthIndex;
  // Unlike nextMonthDate, this wraps the year for Jalali Mode as well: index 0 of 1405 becomes
  // month 12 of 1404.
  if (monthIndex == 0) {
    month = 12;
    --typedYear;
  }
  if (mode == ModeJalali) return jdToGregorian(jalaliToJd(typedYear, month, 1));
  return {typedYear, month, startDay};
}

NeighbourMonths neighbourMonths(const HijriMonths& hijri, CalendarMode mode, int32_t jalaliListIndex,
                                CalendarDate viewDate) {
  // month is 1-based; the tables are 0-based, so entry month is the next
  // month and entry month - 2 (wrapped) the previous one.
  int32_t month = 0;
  switch (mode) {
    case ModeJalali: month = jalaliListIndex + 1; break;
    case ModeMiladi: month = viewDate.month; break;
    case ModeHijri: month = jdToHijri(hijri, gregorianToJd(viewDate)).month; break;
  }
  // A list with no selection, index -1, would give month 0 and break the table positions below, so
  // the month is taken from the view date instead.
  if (month < 1 || month > 12) month = shownMonthIndex(hijri, mode, viewDate) + 1;
  const NameTable12& names = monthNames(mode);
  // Adding 10 rather than subtracting 2 keeps the position from going negative: month 1 gives
  // entries 1 and 11, month 12 gives entries 0 and 10.
  return {names[month % 12], names[(month + 10) % 12]};
}

CalendarMode startMode(uint32_t stored) {
  switch (stored) {
    case ModeMiladi: return ModeMiladi;
    case ModeHijri: return ModeHijri;
    default: return ModeJalali;
  }
}
