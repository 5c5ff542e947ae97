/*
 * Checks the date arithmetic behind moving the calendar view by month buttons, month list, typed
 * year and spin control in the Jalali, Miladi and Hijri modes. View dates go in and come out as
 * Gregorian dates, so results are converted back through day numbers to compare them with a Jalali
 * or Hijri date. Month indexes passed in count from 0, while the months in dates and in
 * chosenMonth count from 1. Hijri months and limits come from the table held by each test's
 * MemoryDataFiles. A list selection also returns the input for the next selection, so those calls
 * form a chain.
 */
#include "shell/rules/navigation_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"

namespace {

// The shipped month table, so that Hijri dates are the observed ones.
std::string shippedCalendarIni() {
  // If the file cannot be opened, the stream yields no characters and the result is an empty
  // string, not an error here.
  std::ifstream in(VELMORA_SOURCE_DIR "/calendar/calendar.ini", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
const std::string LimitsFile = shippedCalendarIni();

// Leading blanks use up the 8 characters too, and a sign must stand directly before its digits.
// Text without a readable number gives 0, so the result alone does not tell it from a typed 0.
// Eight digits give at most 99999999, which fits an int32_t.
TEST(TypedYear, ReadsEveryDigitRunAndStopsAtTheFirstOtherCharacter) {
  struct Case {
    std::u16string_view text;
    int32_t year;
  } cases[] = {
      {u"1403", 1403},
      {u"\u06F1\u06F4\u06F0\u06F3", 1403},  // Persian digits
      {u"\u0661\u0664\u0664\u0667", 1447},  // Arabic-Indic digits
      {u"1\u06F40\u0663", 1403},            // runs mixed
      {u"\uFF12\uFF10\uFF12\uFF14", 2024},  // full-width
      {u"\u0967\u096F", 19},                // Devanagari
      {u"  \t-12x5", -12},
      {u"+7", 7},
      {u"", 0},
      {u"abc", 0},
      {u"- 5", 0},
      {u"123456789", 12345678},  // only the first 8 characters count
      {u"        42", 0},        // the digits lie beyond the 8th character
      {u"\u06F9\u06F9\u06F9\u06F9\u06F9\u06F9\u06F9\u06F9\u06F9", 99999999},
  };
  for (const Case& c : cases) EXPECT_EQ(parseTypedYear(c.text), c.year) << toUtf8(c.text);
}

TEST(StartMode, TheStoredModeOrJalaliForAnyOtherValue) {
  const std::pair<uint32_t, CalendarMode> cases[] = {
      {0, ModeJalali}, {1, ModeMiladi}, {2, ModeHijri}, {3, ModeJalali}, {0xFFFFFFFF, ModeJalali},
  };
  for (const auto& [stored, mode] : cases) EXPECT_EQ(startMode(stored), mode) << stored;
}

// The index counts from 0 and -1 means no match. Case and trailing blanks both matter, so a caller
// must pass the name just as the table spells it.
TEST(FindMonthIndex, ComparesExactlyAndReportsNoMatch) {
  EXPECT_EQ(findMonthIndex(u"\u0641\u0631\u0648\u0631\u062F\u06CC\u0646 ", JalaliMonthNames), 0);
  EXPECT_EQ(findMonthIndex(JalaliMonthNames[11], JalaliMonthNames), 11);
  // The Persian names carry a trailing blank; without it nothing matches.
  EXPECT_EQ(findMonthIndex(u"\u0641\u0631\u0648\u0631\u062F\u06CC\u0646", JalaliMonthNames), -1);
  EXPECT_EQ(findMonthIndex(u"December", MiladiMonthNames), 11);
  EXPECT_EQ(findMonthIndex(u"december", MiladiMonthNames), -1);
  EXPECT_EQ(findMonthIndex(u"SelectMonth", HijriMonthNames), -1);
}

// An empty range means that the path has no year bounds in that mode; the Hijri month buttons stop
// at the ends of the month table instead. The bounds differ by a year between some paths and
// modes, so they cannot be merged into one pair.
TEST(YearRange, EveryPathAndMode) {
  using P = NavigationPath;
  struct Case {
    P path;
    CalendarMode mode;
    std::optional<YearRange> range;
  } cases[] = {
      {P::MonthList, ModeJalali, YearRange{-4379, 3622}},
      {P::MonthList, ModeMiladi, YearRange{-4378, 3621}},
      {P::MonthList, ModeHijri, YearRange{622, 3621}},
      {P::Enter, ModeJalali, YearRange{-4379, 3621}},
      {P::Enter, ModeMiladi, YearRange{-4379, 3621}},
      {P::Enter, ModeHijri, YearRange{0, 3621}},
      {P::Spin, ModeJalali, YearRange{-4379, 3621}},
      {P::Spin, ModeMiladi, YearRange{-4379, 3621}},
      {P::Spin, ModeHijri, std::nullopt},
      {P::NextMonth, ModeJalali, YearRange{-4379, 3621}},
      {P::NextMonth, ModeMiladi, YearRange{-4379, 3621}},
      {P::NextMonth, ModeHijri, std::nullopt},
      {P::PreviousMonth, ModeJalali, YearRange{-4379, 3621}},
      {P::PreviousMonth, ModeMiladi, YearRange{-4378, 3621}},
      {P::PreviousMonth, ModeHijri, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto range = yearRange(c.path, c.mode);
    // Must be an ASSERT: it ends the test on a mismatch, so c.range is not read below when it is
    // empty.
    ASSERT_EQ(range.has_value(), c.range.has_value());
    if (range) {
      EXPECT_EQ(range->low, c.range->low);
      EXPECT_EQ(range->high, c.range->high);
    }
  }
}

TEST(MonthButtons, CrossTheYearEndInEveryMode) {
  MemoryDataFiles files(LimitsFile);
  // Miladi: December -> January of the next typed year, on startDay.
  EXPECT_EQ(nextMonthDate(files.hijri(), ModeMiladi, {2024, 12, 5}, 2024, 11, 31),
            (CalendarDate{2025, 1, 31}));
  EXPECT_EQ(previousMonthDate(files.hijri(), ModeMiladi, {2025, 1, 5}, 2025, 0, 31),
            (CalendarDate{2024, 12, 31}));
  // Jalali: Esfand 1402 -> Farvardin 1403 (month 13, day 1 after a common
  // year is 2 Farvardin) and back to 1 Esfand 1402.
  const CalendarDate farvardin = nextMonthDate(files.hijri(), ModeJalali, {2024, 3, 1}, 1402, 11, 9);
  // The start day 9 plays no part in Jalali mode. Six months of 31 days and six of 30 make 366, so
  // month 13 day 1 is day 367; less the 365 days of 1402, that is day 2.
  EXPECT_EQ(jdToJalali(gregorianToJd(farvardin)), (CalendarDate{1403, 1, 2}));
  const CalendarDate esfand = previousMonthDate(files.hijri(), ModeJalali, farvardin, 1403, 0, 9);
  EXPECT_EQ(jdToJalali(gregorianToJd(esfand)), (CalendarDate{1402, 12, 1}));
  // Hijri: Dhu al-Hijja 1445 -> Muharram 1446, and back.
  const CalendarDate muharram = nextMonthDate(files.hijri(), ModeHijri, {2024, 6, 20}, 1445, 11, 3);
  // Unlike Jalali mode, Hijri mode keeps the start day, here 3, in both directions.
  EXPECT_EQ(jdToHijri(files.hijri(), gregorianToJd(muharram)), (CalendarDate{1446, 1, 3}));
  const CalendarDate dhuAlHijja = previousMonthDate(files.hijri(), ModeHijri, muharram, 1446, 0, 3);
  EXPECT_EQ(jdToHijri(files.hijri(), gregorianToJd(dhuAlHijja)), (CalendarDate{1445, 12, 3}));
}

TEST(MonthButtons, HijriModeStopsAtTheTableEnds) {
  MemoryDataFiles files(LimitsFile);
  EXPECT_EQ(nextMonthDate(files.hijri(), ModeHijri, {2077, 1, 1}, 1510, 11, 1),
            jdToGregorian(files.hijri().limits.endHijri));
  EXPECT_EQ(previousMonthDate(files.hijri(), ModeHijri, {622, 7, 19}, 1, 0, 1),
            jdToGregorian(files.hijri().limits.minJulianday));
}

TEST(MonthButtons, OutOfRangeYearsAreClampedInsteadOfMoved) {
  MemoryDataFiles files(LimitsFile);
  // The year tested is that of the view date: in the next check the typed year 1 is well in range,
  // yet -4379 is clamped. Month and day stay as they were.
  EXPECT_EQ(nextMonthDate(files.hijri(), ModeMiladi, {3622, 4, 9}, 3622, 3, 1), (CalendarDate{3621, 4, 9}));
  // The Miladi previous-month bound is -4378, the Jalali one -4379.
  EXPECT_EQ(previousMonthDate(files.hijri(), ModeMiladi, {-4379, 4, 9}, 1, 3, 1),
            (CalendarDate{-4379, 4, 9}));
  // The same view date is within the Jalali bound, so the move goes ahead from the typed year 1
  // and leaves -4379.
  EXPECT_NE(previousMonthDate(files.hijri(), ModeJalali, {-4379, 4, 9}, 1, 3, 1).year, -4379);
}

TEST(MonthList, MiladiKeepsStartDayEvenWhenTheMonthIsShorter) {
  MemoryDataFiles files(LimitsFile);
  const MonthListOutcome o =
      selectListMonth(files.hijri(), ModeMiladi, {2024, 1, 31}, {2024, 1, 31}, 2024, 1);
  EXPECT_FALSE(o.fallback);
  // February 31 comes back unreduced, so code that takes a view date must not assume that its day
  // exists in the month.
  EXPECT_EQ(o.viewDate, (CalendarDate{2024, 2, 31}));
  EXPECT_EQ(o.input.typedYear, 2024);
  EXPECT_EQ(o.input.chosenMonth, 2);
  EXPECT_EQ(o.input.startDay, 31);
}

TEST(MonthList, JalaliTakesItsDayFromTheEarlierInputs) {
  MemoryDataFiles files(LimitsFile);
  // Start-up inputs are today's Gregorian date: 22 December 2026 is 1 Dey 1405.
  const NavigationInput start{2026, 12, 22};
  const MonthListOutcome first = selectListMonth(files.hijri(), ModeJalali, {2026, 12, 22}, start, 1405, 6);
  EXPECT_EQ(jdToJalali(gregorianToJd(first.viewDate)), (CalendarDate{1405, 7, 1}));
  // The next selection converts (1405, 7, 22) as a Gregorian date: its
  // Persian day is the day used.
  const int32_t day = gregorianToJalali(1405, 7, 22).day;
  // Pass on first.input, not start: it now holds 1405, 7 and 22, while start would convert to 1
  // Dey and give day 1 again.
  const MonthListOutcome second =
      selectListMonth(files.hijri(), ModeJalali, first.viewDate, first.input, 1405, 0);
  EXPECT_EQ(jdToJalali(gregorianToJd(second.viewDate)), (CalendarDate{1405, 1, day}));
}

// The view year 621 lies just below the Hijri list range, which begins at 622. The view only has
// its year clamped and keeps 5/6, but the typed year and the chosen month are still recorded for
// the next selection.
TEST(MonthList, RangeFallbackClampsTheShownYearAndKeepsTheTypedOne) {
  MemoryDataFiles files(LimitsFile);
  const MonthListOutcome o = selectListMonth(files.hijri(), ModeHijri, {621, 5, 6}, {2024, 3, 4}, 1445, 2);
  EXPECT_TRUE(o.fallback);
  EXPECT_EQ(o.viewDate, (CalendarDate{clampYear(files.hijri().limits, 621, ModeHijri), 5, 6}));
  EXPECT_EQ(o.input.typedYear, 1445);
  EXPECT_EQ(o.input.chosenMonth, 3);
}

TEST(EnterYear, EachModeAndTheFallback) {
  MemoryDataFiles files(LimitsFile);
  const CalendarDate today{2026, 12, 22};  // 1 Dey 1405
  const CalendarDate jalali = enterTypedYear(files.hijri(), ModeJalali, {2026, 12, 22}, 1399, 9, today);
  EXPECT_EQ(jdToJalali(gregorianToJd(jalali)), (CalendarDate{1399, 10, 1}));
  // The day comes from today, 22, and not from the 3 of the view date.
  EXPECT_EQ(enterTypedYear(files.hijri(), ModeMiladi, {2026, 5, 3}, 1999, 7, today),
            (CalendarDate{1999, 8, 22}));
  // Hijri mode lands on the first of the month.
  const CalendarDate hijri = enterTypedYear(files.hijri(), ModeHijri, {2026, 12, 22}, 1440, 8, today);
  EXPECT_EQ(jdToHijri(files.hijri(), gregorianToJd(hijri)), (CalendarDate{1440, 9, 1}));
  // 5000 is beyond 3621: the clamped typed year becomes the Gregorian year.
  EXPECT_EQ(enterTypedYear(files.hijri(), ModeJalali, {2026, 12, 22}, 5000, 9, today),
            (CalendarDate{3621, 12, 22}));
  EXPECT_EQ(enterTypedYear(files.hijri(), ModeHijri, {2026, 12, 22}, -1, 9, today).year,
            clampYear(files.hijri().limits, -1, ModeHijri));
}

// The control's delta has the opposite sign to the year step, and a delta of 2 gives no step.
TEST(Spin, UpArrowMovesForwardAndTheRangeStopsIt) {
  MemoryDataFiles files(LimitsFile);
  EXPECT_EQ(spinStep(-1), 1);
  EXPECT_EQ(spinStep(1), -1);
  EXPECT_EQ(spinStep(2), 0);
  EXPECT_EQ(spinYear(files.hijri(), ModeMiladi, {2024, 2, 29}, 1), (CalendarDate{2025, 2, 29}));
  // The range is tested on the shown year before the step. So 3621 may still go to 3622, and the
  // next step up from there is clamped back to 3621.
  EXPECT_EQ(spinYear(files.hijri(), ModeJalali, {3621, 2, 1}, 1), (CalendarDate{3622, 2, 1}));
  EXPECT_EQ(spinYear(files.hijri(), ModeJalali, {3622, 2, 1}, 1), (CalendarDate{3621, 2, 1}));
  // Hijri: the same month a year later, on its first day.
  const CalendarDate h = spinYear(files.hijri(), ModeHijri, {2024, 6, 20}, -1);
  // 20 June 2024 falls in month 12 of 1445, so one step back gives 1 of month 12 in 1444.
  EXPECT_EQ(jdToHijri(files.hijri(), gregorianToJd(h)), (CalendarDate{1444, 12, 1}));
}

TEST(NeighbourMonths, WrapAroundTheYear) {
  MemoryDataFiles files(LimitsFile);
  const NeighbourMonths esfand = neighbourMonths(files.hijri(), ModeJalali, 11, {2024, 3, 1});
  EXPECT_EQ(esfand.next, JalaliMonthNames[0]);
  EXPECT_EQ(esfand.previous, JalaliMonthNames[10]);
  const NeighbourMonths farvardin = neighbourMonths(files.hijri(), ModeJalali, 0, {2024, 3, 1});
  EXPECT_EQ(farvardin.next, JalaliMonthNames[1]);
  EXPECT_EQ(farvardin.previous, JalaliMonthNames[11]);
  // An index of -1 means that nothing is selected, and the month is then worked out from the date
  // in the calendar of the mode. With a valid index, as above, the index decides.
  const NeighbourMonths december = neighbourMonths(files.hijri(), ModeMiladi, -1, {2024, 12, 1});
  EXPECT_EQ(december.next, u"January");
  EXPECT_EQ(december.previous, u"November");
  const NeighbourMonths muharram =
      neighbourMonths(files.hijri(), ModeHijri, -1, {2024, 7, 10});  // 4 Muharram 1446
  EXPECT_EQ(muharram.next, HijriMonthNames[1]);
  EXPECT_EQ(muharram.previous, HijriMonthNames[11]);
  // A Persian list without a selection falls back to the shown month (Esfand).
  EXPECT_EQ(neighbourMonths(files.hijri(), ModeJalali, -1, {2024, 3, 1}).next, JalaliMonthNames[0]);
}

}  // namespace
