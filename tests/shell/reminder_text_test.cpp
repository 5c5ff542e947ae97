#include "shell/rules/reminder_text.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "shell/rules/tray_text.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"

namespace {

TEST(Reminders, CutCleanlyKeepsSurrogatePairsWhole) {
  // The limit counts UTF-16 units and the ellipsis takes one of them. For limit 3, two units are
  // left: "a" and half of the pair, so that half is dropped too. Limit 0 leaves no room even for
  // the ellipsis.
  struct Case {
    std::u16string text;
    size_t limit;
    std::u16string expected;
  } cases[] = {
      {u"abc", 3, u"abc"},
      {u"abcd", 3, u"ab\u2026"},
      {u"a\xD83C\xDF82z", 3, u"a\u2026"},  // the pair does not fit after "a"
      {u"ab\xD83C\xDF82", 4, u"ab\xD83C\xDF82"},
      {u"abcd", 0, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(cutCleanly(c.text, c.limit), c.expected) << toUtf8(c.text);
}

// 22 December 2026 is 1 Dey 1405 (section 010, key 1) and 12 Rajab 1448.
constexpr CalendarDate Day{2026, 12, 22};

TEST(Reminders, TooltipAddsTodaysPersonalOccasionsWithin127Units) {
  MemoryDataFiles files;
  const std::u16string plain = trayTooltipText(files.hijri(), Day);
  EXPECT_EQ(trayTooltipWithOccasions(files.data(), Day), plain);
  // The first digit of a section picks the calendar and the rest is the month: 010 is Persian
  // month 10, 112 is Gregorian month 12, so key 22 there is 22 December.
  files.setPersonal("[010]\n1=yalda party,0\n[112]\n22=call grandma,1\n");
  EXPECT_EQ(trayTooltipWithOccasions(files.data(), Day), plain + u"\nyalda party\ncall grandma");
  const std::string longText(70, 'x');
  files.setPersonal("[010]\n1=" + longText + ",0\n[112]\n22=second,0\n");
  const std::u16string cut = trayTooltipWithOccasions(files.data(), Day);
  // One unit of the field is left for the terminating zero.
  EXPECT_EQ(cut.size(), TrayTipUnits - 1);
  EXPECT_EQ(cut.substr(0, plain.size() + 1), plain + u"\n");
  EXPECT_EQ(cut.back(), u'\u2026');
  EXPECT_EQ(cut.find(u"second"), std::u16string::npos);
}

TEST(Reminders, BalloonNamesTodaysAndTomorrowsHolidaysAndOwnOccasions) {
  MemoryDataFiles files(std::nullopt, "[010]\n1=not a holiday,0\n2=holiday two,1\n");
  // The flag after the comma marks a holiday. Today's entry has 0 and is left out, while the
  // user's own "mine,0" is named below in spite of its 0.
  EXPECT_EQ(reminderText(files.data(), Day), u"فردا: holiday two");
  files.setPersonal("[010]\n1=mine,0\n");
  EXPECT_EQ(reminderText(files.data(), Day), u"امروز: mine\nفردا: holiday two");
  EXPECT_EQ(reminderText(files.data(), {2026, 12, 25}), u"");
  // The second argument is the day last reminded: 0 differs from today and is due, today's own
  // number is not.
  EXPECT_TRUE(reminderDue(true, 0, gregorianToJd(Day)));
  EXPECT_FALSE(reminderDue(true, gregorianToJd(Day), gregorianToJd(Day)));
  EXPECT_FALSE(reminderDue(false, 0, gregorianToJd(Day)));
}

TEST(Reminders, TheHijriLineSaysWhenItsMonthIsPredicted) {
  const JulianDay day = gregorianToJd(Day);
  for (const JulianDay from : {day, day + 1}) {
    MemoryDataFiles files(
        "[value]\nminJulianday=1948440\nmaxJulianday=2479990\n"
        "predictedFromJulianday=" +
        std::to_string(from) + "\n");
    const std::u16string tip = trayTooltipText(files.hijri(), Day);
    const bool marked = tip.size() > PredictedHijriMark.size() &&
                        tip.substr(tip.size() - PredictedHijriMark.size()) == PredictedHijriMark;
    EXPECT_EQ(marked, from == day) << toUtf8(tip);
  }
}

// The balloon's lunar holiday of a predicted month carries the mark; the
// same holiday before the prediction begins does not.
TEST(Reminders, TheBalloonMarksAPredictedLunarHoliday) {
  const JulianDay muharram = 2460145;  // 1 Muharram 1445
  for (const JulianDay from : {muharram, muharram + 30}) {
    MemoryDataFiles files(
        "[value]\nminJulianday=2460145\nmaxJulianday=2460500\nminYear=1445\n"
        "maxYear=1446\npredictedFromJulianday=" +
            std::to_string(from) + "\n",
        "[21]\n1=muharram,1\n");
    const std::vector<std::u16string> texts = reminderTextsOn(files.data(), muharram, {});
    ASSERT_EQ(texts.size(), 1u);
    const bool marked = texts[0].find(PredictedHijriMark) != std::u16string::npos;
    EXPECT_EQ(marked, from == muharram) << toUtf8(texts[0]);
  }
}

// Every lunar occasion of a predicted month carries the mark in the
// balloon and the tooltip: the official calendar's and the user's own as
// well as events.ini's holidays; a solar one on the same day does not.
TEST(Reminders, EveryLunarOccasionOfAPredictedMonthIsMarked) {
  const JulianDay muharram = 2460145;  // 1 Muharram 1445, 28 Tir 1402
  const OfficialCalendar official = parseOfficialCalendar(
      u"hijri | 1/1 | religious | - | lunar new year\n"
      u"persian | 4/28 | national | - | solar day\n");
  for (const JulianDay from : {muharram, muharram + 30}) {
    MemoryDataFiles files(
        "[value]\nminJulianday=2460145\nmaxJulianday=2460500\nminYear=1445\n"
        "maxYear=1446\npredictedFromJulianday=" +
            std::to_string(from) + "\n",
        "[21]\n1=muharram,1\n");
    files.setPersonal("[21]\n1=my lunar day,0\n");
    const bool predicted = from == muharram;
    const std::vector<std::u16string> texts =
        reminderTextsOn(files.data(), muharram, {&official, AllCategories});
    ASSERT_EQ(texts.size(), 4u);
    const struct {
      size_t index;
      const char16_t* starts;
      bool lunar;
    } expected[] = {{0, u"muharram", true},
                    {1, u"lunar new year", true},
                    {2, u"solar day", false},
                    {3, u"my lunar day", true}};
    for (const auto& e : expected) {
      const std::u16string& t = texts[e.index];
      EXPECT_EQ(t.rfind(e.starts, 0), 0u) << toUtf8(t);
      EXPECT_EQ(t.find(PredictedHijriMark) != std::u16string::npos, e.lunar && predicted) << toUtf8(t);
    }
    const std::u16string tip =
        trayTooltipWithOccasions(files.data(), jdToGregorian(muharram), {&official, AllCategories});
    EXPECT_EQ(
        tip.find(u"lunar new year (" + std::u16string(PredictedHijriMark) + u")") != std::u16string::npos,
        predicted)
        << toUtf8(tip);
  }
}

TEST(Reminders, TooltipAndBalloonNameTodaysOfficialOccasions) {
  MemoryDataFiles files(std::nullopt, "[010]\n1=not a holiday,0\n2=holiday two,1\n");
  const OfficialCalendar official = parseOfficialCalendar(
      u"persian | 10/1 | national | - | first of dey\n"
      u"persian | 10/1 | religious | - | religious one\n"
      u"persian | 10/2 | holiday | same | holiday two, official wording\n"
      u"persian | 10/2 | international | - | world day\n");
  const std::u16string plain = trayTooltipText(files.hijri(), Day);
  EXPECT_EQ(trayTooltipWithOccasions(files.data(), Day, {&official, AllCategories}),
            plain + u"\nfirst of dey\nreligious one");
  const CategorySet national = categoryBit(OccasionCategory::National);
  EXPECT_EQ(trayTooltipWithOccasions(files.data(), Day, {&official, national}), plain + u"\nfirst of dey");
  // The holiday of events.ini is named once, by events.ini.
  EXPECT_EQ(reminderText(files.data(), Day, {&official, AllCategories}),
            u"امروز: first of dey، religious one\nفردا: holiday two، world day");
  // The user's own occasions come first in the tooltip, and long official
  // titles are cut at its length.
  files.setPersonal("[010]\n1=mine,0\n");
  const OfficialCalendar wordy =
      parseOfficialCalendar(u"persian | 10/1 | national | - | " + std::u16string(100, u'w') +
                            u"\n"
                            u"persian | 10/1 | national | - | never reached\n");
  const std::u16string tip = trayTooltipWithOccasions(files.data(), Day, {&wordy, AllCategories});
  EXPECT_EQ(tip.substr(0, plain.size() + 6), plain + u"\nmine\n");
  EXPECT_EQ(tip.size(), TrayTipUnits - 1);
  EXPECT_EQ(tip.back(), u'\u2026');
}

// An occasion with a lead time is named once, on the first balloon due on
// or after its lead began, while its day is still ahead.
TEST(Reminders, ALeadTimeNamesTheOccasionOnceFromItsFirstDay) {
  MemoryDataFiles files;
  const JulianDay today = jalaliToJd(1405, 7, 1);
  files.setPersonal(
      "[07]\n6=in five,0\n8=in seven,0\n4=in three,0\n[0monthly]\n10=monthly,0\n"
      "[remind]\n07.6=5\n07.8=3\n07.4=30\n0monthly.10=9\n");
  const auto ahead = [&](JulianDay lastShown) {
    std::string out;
    for (const std::u16string& t : aheadTextsOn(files.data(), today, lastShown)) out += toUtf8(t) + ";";
    return out;
  };
  struct Case {
    JulianDay lastShown;
    std::string expected;
  } cases[] = {
      {today - 1, "in five (۵ روز دیگر);monthly (۹ روز دیگر);"},  // their leads begin today
      {today - 28, "in three (۳ روز دیگر);in five (۵ روز دیگر);monthly (۹ روز دیگر);"},  // off for days
      {today - 27, "in five (۵ روز دیگر);monthly (۹ روز دیگر);"},  // "in three" was named that day
      {today, ""},                                                 // the balloon of today was shown
  };
  for (const Case& c : cases) EXPECT_EQ(ahead(c.lastShown), c.expected) << today - c.lastShown;
  // In the balloon after today's and tomorrow's lines.
  EXPECT_EQ(reminderText(files.data(), jdToGregorian(today), {}, today - 1),
            u"پیش رو: in five (۵ روز دیگر)، monthly (۹ روز دیگر)");
  // A value that is no lead time (none, too many days) is left out.
  files.setPersonal("[07]\n6=in five,0\n[remind]\n07.6=31\n");
  EXPECT_EQ(ahead(today - 40), "");
}

// The official holidays of 2 Dey 1405 (13 Rajab 1448) by both calendars of
// events.ini, one of 3 Dey by the official calendar alone, and around them
// occasions that are no official holiday: one of the official calendar and
// two of the user's own, one of them marked as a day off.
struct HolidayFixture {
  MemoryDataFiles files{std::nullopt, "[010]\n2=dey two,1\n[27]\n13=rajab thirteen,1\n"};
  OfficialCalendar official = parseOfficialCalendar(
      u"persian | 10/2 | international | - | world day\n"
      u"persian | 10/3 | holiday | - | official three\n");
  HolidayFixture() { files.setPersonal("[010]\n1=yalda,0\n2=my day off,1\n"); }
  std::u16string balloon(JulianDay today, const DueReminders& due) {
    return reminderBalloonText(files.data(), jdToGregorian(today), {&official, AllCategories}, due);
  }
};

// Tomorrow's official holidays on a line of their own, first; today's too
// when the day before had no balloon; never twice in one balloon.
TEST(Reminders, HolidaysOfTomorrowHaveTheirOwnLineAndAreNamedOnce) {
  HolidayFixture f;
  const JulianDay day = gregorianToJd(Day);  // 1 Dey
  struct Case {
    const char* what;
    JulianDay today;
    DueReminders due;
    std::u16string expected;
  } cases[] = {
      {"reminders alone, as before",
       day,
       {.occasions = true, .occasionsLast = day - 1},
       u"امروز: yalda\nفردا: dey two، rajab thirteen، world day، my day off"},
      {"holidays alone",
       day,
       {.holidays = true, .holidaysLast = day - 1},
       u"فردا تعطیل است: dey two، rajab thirteen"},
      {"both: tomorrow's holidays leave the tomorrow line",
       day,
       {.occasions = true, .occasionsLast = day - 1, .holidays = true, .holidaysLast = day - 1},
       u"فردا تعطیل است: dey two، rajab thirteen\nامروز: yalda\nفردا: world day، my day off"},
      {"the day before had a balloon",
       day + 1,
       {.holidays = true, .holidaysLast = day},
       u"فردا تعطیل است: official three"},
      {"never one before", day + 1, {.holidays = true}, u"فردا تعطیل است: official three"},
      {"the day before was missed",
       day + 1,
       {.holidays = true, .holidaysLast = day - 1},
       u"امروز تعطیل است: dey two، rajab thirteen\nفردا تعطیل است: official three"},
      {"missed, with the reminders",
       day + 1,
       {.occasions = true, .occasionsLast = day - 1, .holidays = true, .holidaysLast = day - 1},
       u"امروز تعطیل است: dey two، rajab thirteen\nفردا تعطیل است: official three\n"
       u"امروز: world day، my day off"},
      {"not missed, with the reminders",
       day + 1,
       {.occasions = true, .occasionsLast = day, .holidays = true, .holidaysLast = day},
       u"فردا تعطیل است: official three\nامروز: dey two، rajab thirteen، world day، my day off"},
      {"a holiday whose day has passed", day + 3, {.holidays = true, .holidaysLast = day}, u""},
      {"nothing due", day, {}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(f.balloon(c.today, c.due), c.expected) << c.what;
}

// Starts on some days and not on others, a second start on the same day:
// each part is due once a day, a holiday is named once, and one whose day
// before passed with the computer off comes at the next start on its day.
TEST(Reminders, EachPartIsDueOncePerDayAndAMissedHolidayComesAtTheNextStart) {
  HolidayFixture f;
  const JulianDay day = gregorianToJd(Day);  // 1 Dey
  struct Start {
    JulianDay today;
    std::u16string expected;  // empty: no balloon
  };
  const struct Run {
    const char* what;
    ReminderSettings stored;
    std::vector<Start> starts;
  } runs[] = {
      {"holidays alone",
       {.holidays = true, .holidaysLast = day - 2},
       {{day, u"فردا تعطیل است: dey two، rajab thirteen"},
        {day, u""},                                     // the same day again
        {day + 2, u"امروز تعطیل است: official three"},  // 2 Dey passed with the computer off
        {day + 3, u""}}},
      {"off all the time",
       {.holidays = true, .holidaysLast = day - 2},
       {{day + 1, u"امروز تعطیل است: dey two، rajab thirteen\nفردا تعطیل است: official three"},
        {day + 2, u""}}},  // official three was named the day before
      {"switched off", {.holidaysLast = day - 2}, {{day, u""}, {day + 1, u""}}},
      {"reminders alone, as before",
       {.occasions = true},
       {{day, u"امروز: yalda\nفردا: dey two، rajab thirteen، world day، my day off"}, {day, u""}}},
  };
  for (const Run& run : runs) {
    ReminderSettings stored = run.stored;
    for (const Start& s : run.starts) {
      const DueReminders due = dueReminders(stored, s.today);
      const std::u16string text = due.occasions || due.holidays ? f.balloon(s.today, due) : u"";
      EXPECT_EQ(text, s.expected) << run.what << ", day " << s.today - day;
      stored = notedAsDone(stored, due, s.today);
      EXPECT_EQ(dueReminders(stored, s.today).occasions || dueReminders(stored, s.today).holidays, false)
          << run.what << ": done for the day";
    }
  }
  // Before the first balloon every lead time counts: none could have begun.
  EXPECT_EQ(dueReminders({.occasions = true}, day).occasionsLast, day - MaxLeadDays - 1);
}

}  // namespace
