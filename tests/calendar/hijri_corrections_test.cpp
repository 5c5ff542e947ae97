#include "calendar/hijri_corrections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "occasions/calendar_data_loader.h"
#include "reader/profile_file.h"
#include "tests/support/memory_data_files.h"

namespace {

// A table of months 30, 29, 30, 29, ... from 1 Muharram 1447 on day 100000;
// year 1447 has 354 days, and so on.
JulianDay alternatingStart(int32_t year, int32_t month) {
  const int32_t index = (year - 1447) * 12 + (month - 1);
  return 100000 + index / 2 * 59 + (index % 2) * 30;
}

HijriMonthCorrection moved(int32_t year, int32_t month, int32_t days) {
  return {year, month, alternatingStart(year, month) + days, 1798122261};
}

// Each case: the corrections, whether they are kept, and the lengths that change.
TEST(HijriCorrections, TheMonthBeforeAbsorbsTheChangeWithin29Or30Days) {
  const struct {
    const char* what;
    std::vector<HijriMonthCorrection> set;
    bool ok;
    std::vector<HijriMonthLength> months;
    std::vector<HijriYearLength> years;
  } cases[] = {
      {"Safar a day later: Muharram 31", {moved(1447, 2, 1)}, false, {}, {}},
      {"Safar a day earlier: Muharram 29, Safar 30",
       {moved(1447, 2, -1)},
       true,
       {{1447, 1, 29}, {1447, 2, 30}},
       {}},
      {"Rabi I a day later: Safar 30, Rabi I 29",
       {moved(1447, 3, 1)},
       true,
       {{1447, 2, 30}, {1447, 3, 29}},
       {}},
      {"Rabi I a day earlier: Safar 28", {moved(1447, 3, -1)}, false, {}, {}},
      {"two days later: 31", {moved(1447, 3, 2)}, false, {}, {}},
      {"Muharram 1448 a day later: Dhu al-Hijjah 1447 30, both years change",
       {moved(1448, 1, 1)},
       true,
       {{1447, 12, 30}, {1448, 1, 29}},
       {{1447, 355}, {1448, 353}}},
      {"refused alone, kept together: Safar and Rabi I a day later",
       {moved(1447, 2, 1), moved(1447, 3, 1)},
       false,
       {},
       {}},
      {"Rabi I and Rabi II a day later: Safar 30, Rabi I 30, Rabi II 28",
       {moved(1447, 3, 1), moved(1447, 4, 1)},
       false,
       {},
       {}},
      {"Rabi I a day later and Rabi II too: Safar 30, Rabi I 29, Rabi II... ",
       {moved(1447, 3, 1), moved(1447, 5, 1)},
       true,
       {{1447, 2, 30}, {1447, 3, 29}, {1447, 4, 30}, {1447, 5, 29}},
       {}},
      {"the same day as the table: nothing changes", {moved(1447, 5, 0)}, true, {}, {}},
  };
  for (const auto& c : cases) {
    const CorrectedHijriTable t = applyHijriCorrections(c.set, alternatingStart);
    EXPECT_EQ(t.ok, c.ok) << c.what;
    if (!c.ok) {
      EXPECT_NE(t.problem.find(u"29 or 30 days"), std::u16string::npos) << c.what;
      continue;
    }
    EXPECT_EQ(t.months, c.months) << c.what;
    EXPECT_EQ(t.years, c.years) << c.what;
    ASSERT_EQ(t.setMonths.size(), c.set.size()) << c.what;
    EXPECT_EQ(t.setMonths[0].from, c.set[0].firstDay) << c.what;
    EXPECT_EQ(t.setMonths[0].tableFirstDay, alternatingStart(c.set[0].year, c.set[0].month));
  }
}

TEST(HijriCorrections, AYearOutside353To355DaysIsRefused) {
  // Muharram 1448 two days later cannot keep both months 29 or 30, but a
  // year of 356 days needs Dhu al-Hijjah 1447 and Muharram 1448 both moved:
  // the table's year 1447 already long (355) and its last month short.
  auto longYear = [](int32_t year, int32_t month) {
    return alternatingStart(year, month) + (year >= 1448 ? 1 : 0);  // 1447 has 355 days
  };
  const HijriMonthCorrection muharram{1448, 1, longYear(1448, 1) + 1, 1};
  const CorrectedHijriTable t = applyHijriCorrections(std::vector{muharram}, longYear);
  EXPECT_FALSE(t.ok);
  EXPECT_FALSE(t.problem.empty());
}

TEST(HijriCorrections, TheFileKeepsEveryMonthOnceAndSkipsWhatItCannotRead) {
  const std::vector<HijriMonthCorrection> set = {{1447, 12, 2461548, 1798122261},
                                                 {1448, 9, 2461800, 1798122300}};
  const std::string text = hijriCorrectionsText(set);
  const auto back = parseHijriCorrections(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].firstDay, 2461800);
  EXPECT_EQ(back[1].setAt, 1798122300);
  const auto messy = parseHijriCorrections(
      "1447-1=5,5\r\n[months]\r\n1447-13=5,5\r\nx\r\n1447-12=abc,1\r\n 1447-12 = 2461549 , 7 \r\n"
      "1447-12=2461550,8\r\n[other]\r\n1448-1=5,5\r\n");
  ASSERT_EQ(messy.size(), 1u);            // outside [months], month 13, garbage: skipped
  EXPECT_EQ(messy[0].firstDay, 2461550);  // the later key wins
  EXPECT_EQ(withoutCorrection(set, 1447, 12).size(), 1u);
  const auto replaced = withCorrection(set, {1447, 12, 2461549, 9});
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(replaced[0].firstDay, 2461549);
}

// With the shipped table: a month of 1447 moved by the only day that keeps
// both lengths 29 or 30 (Dhu al-Hijjah when it can be, for Eid al-Adha), its
// 10th day follows, the months around keep their days, the month is no
// longer predicted, and removing the correction restores the table.
// A correction taken away is remembered with its time, in a section of its
// own that an older reader skips; the corrections themselves read as before.
TEST(HijriCorrections, ARemovalIsRememberedWithItsTime) {
  const std::vector<HijriMonthCorrection> before = {{1447, 11, 2461150, 1798000000},
                                                    {1447, 12, 2461180, 1798100000}};
  const std::vector<HijriMonthCorrection> after = {before[0]};
  const std::vector<HijriCorrectionRemoval> earlier = {{1446, 9, 1790000000}};
  const std::vector<HijriCorrectionRemoval> removals =
      removalsAfterChange(before, after, earlier, 1798200000);
  ASSERT_EQ(removals, (std::vector<HijriCorrectionRemoval>{{1446, 9, 1790000000}, {1447, 12, 1798200000}}));
  // Removed again later: one line, the later time.
  const std::vector<HijriCorrectionRemoval> again = removalsAfterChange(before, after, removals, 1798300000);
  EXPECT_EQ(again.back(), (HijriCorrectionRemoval{1447, 12, 1798300000}));
  EXPECT_EQ(again.size(), 2u);
  const std::string text = hijriCorrectionsText(after, removals);
  EXPECT_EQ(parseHijriRemovals(text), removals);
  EXPECT_EQ(parseHijriCorrections(text).size(), 1u);
  EXPECT_EQ(parseHijriCorrections(text)[0].firstDay, 2461150);
  // A file written before removals were kept has none, and a set without
  // them writes no section.
  EXPECT_TRUE(parseHijriRemovals(hijriCorrectionsText(after)).empty());
  EXPECT_EQ(hijriCorrectionsText(after).find("[removed]"), std::string::npos);
  EXPECT_TRUE(parseHijriRemovals("[removed]\r\n1447-13=5\r\nx=1\r\n1447-1=\r\n").empty());
}

TEST(HijriCorrections, TheShippedTableFollowsACorrectionAndItsRemoval) {
  const std::string folder = std::string(VELMORA_SOURCE_DIR) + "/calendar/";
  ASSERT_TRUE(std::filesystem::exists(folder + "calendar.ini"));
  ProfileFileReader shipped(fromUtf8(folder));
  const CalendarData table = loadCalendarData(shipped);
  const HijriMonths& h = table.hijri;
  int32_t month = 0, shift = 0;
  for (int32_t m = 12; m >= 2 && shift == 0; --m) {
    const int32_t before = hijriToJd(h, 1447, m, 1) - hijriToJd(h, 1447, m - 1, 1);
    const int32_t own = hijriToJd(h, 1447, m + 1, 1) - hijriToJd(h, 1447, m, 1);
    if (before != own) {
      month = m;
      shift = before == 29 ? 1 : -1;
    }
  }
  ASSERT_NE(shift, 0) << "no month of 1447 can move alone";
  const JulianDay first = hijriToJd(h, 1447, month, 1);
  const JulianDay before = hijriToJd(h, 1447, month - 1, 1);
  const JulianDay after = hijriToJd(h, 1447, month + 1, 1);
  const JulianDay ramadan1448 = hijriToJd(h, 1448, 9, 1);
  const HijriMonthCorrection c{1447, month, first + shift, 1798122261};
  const CalendarData corrected = loadCorrectedCalendarData(shipped, std::vector{c});
  const CorrectedHijriTable& t = corrected.hijriCorrections;
  ASSERT_TRUE(t.ok) << std::string(t.problem.begin(), t.problem.end());
  const HijriMonths& ch = corrected.hijri;
  EXPECT_EQ(hijriToJd(ch, 1447, month, 10), first + shift + 9);
  EXPECT_EQ(jdToHijri(ch, first + shift), (CalendarDate{1447, month, 1}));
  EXPECT_EQ(jdToHijri(ch, first + shift - 1).month, month - 1);
  EXPECT_EQ(hijriToJd(ch, 1447, month - 1, 1), before);
  EXPECT_EQ(hijriToJd(ch, 1447, month + 1, 1), after);
  EXPECT_EQ(hijriToJd(ch, 1448, 9, 1), ramadan1448);
  EXPECT_EQ(hijriMonthTable(ch, 1447)[month - 1], first - before + shift);
  EXPECT_FALSE(isPredictedHijriDay(ch, first + shift + 9));
  // The value beneath is untouched, and a value built without the set is the table's.
  EXPECT_EQ(hijriToJd(h, 1447, month, 10), first + 9);
  EXPECT_EQ(hijriToJd(loadCorrectedCalendarData(shipped, {}).hijri, 1447, month, 10), first + 9);
}

// A correction of a year calendar.ini has no section for is read all the same.
TEST(HijriCorrections, AYearWithoutItsOwnSectionIsCorrectedToo) {
  MemoryDataFiles files("[value]\nminJulianday=1948440\nmaxJulianday=2479990\n");
  const HijriMonths plain = files.hijri();
  const JulianDay first = hijriToJd(plain, 1450, 6, 1);
  const int32_t before = hijriToJd(plain, 1450, 6, 1) - hijriToJd(plain, 1450, 5, 1);
  const int32_t own = hijriToJd(plain, 1450, 7, 1) - first;
  ASSERT_NE(before, own) << "the arithmetic months alternate";
  const int32_t shift = before == 29 ? 1 : -1;
  const CalendarData corrected =
      loadCorrectedCalendarData(files, std::vector<HijriMonthCorrection>{{1450, 6, first + shift, 5}});
  ASSERT_TRUE(corrected.hijriCorrections.ok);
  EXPECT_EQ(hijriToJd(corrected.hijri, 1450, 6, 1), first + shift);
  EXPECT_EQ(hijriToJd(corrected.hijri, 1450, 7, 1), first + own);
}

}  // namespace
