/*
 * Checks how a day's occasion is found and read: a calendar and month give a section name, the day
 * gives a key, and the value found there carries its text and, in its last character, the holiday
 * flag. Most tests write a small events.ini in memory, let MemoryDataFiles build a CalendarData
 * from it, and ask that value through persianOccasion, hijriOccasion and isHoliday. Later tests
 * pin down the built value itself: it answers without going back to its reader, keeps its answers
 * after an edit, and survives copying, moving and the end of its source. Where a test counts
 * lookups, the count has to be cleared after the build and before the questions.
 */
#include "occasions/occasions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "occasions/personal_occasions.h"
#include "reader/parsed_data_files.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"

namespace {

// Slots are indexed by month number from 1. Odd months get 30 days and even ones 29, then Safar's
// slot is overwritten, so lengths no real month has, such as 0 or 31, can be tried too.
HijriMonthTable tableWithSafar(int32_t safar) {
  HijriMonthTable t{};
  for (int32_t k = 1; k <= 12; ++k) t.slot[k] = k % 2 == 1 ? 30 : 29;
  t.slot[2] = safar;
  return t;
}

// A calendar.ini in which 1445 starts at 1 Muharram 1445 (19 July 2023) and
// Safar has the given length; Muharram takes up the difference.
std::string calendarWithSafar(int32_t safar) {
  // The two lengths always add up to 59, so the third month starts on the same day whatever Safar
  // is: 29 gives Muharram 30, 30 gives 29, and 31 gives 28.
  return "[value]\nminJulianday=2460145\nmaxJulianday=2461000\nminYear=1445\nmaxYear=1446\n"
         "endHijri=2461000\n[1445]\n1=" +
         std::to_string(59 - safar) + "\n2=" + std::to_string(safar) + "\n";
}

TEST(Occasions, PersianSectionIsZeroThenTheMonthWithoutLeadingZeros) {
  // Month 10 must read [010] and month 1 [01]. The section [10] is a decoy with the other flag: it
  // would answer for month 10 if the leading zero were left out.
  MemoryDataFiles files(std::nullopt, "[010]\n5=Dey five,0\n[10]\n5=wrong,1\n[01]\n5=Farvardin,1\n");
  EXPECT_EQ(persianOccasion(files.data(), 10, 5), u"Dey five,0");
  EXPECT_EQ(persianOccasion(files.data(), 1, 5), u"Farvardin,1");
  EXPECT_EQ(persianOccasion(files.data(), 1, 6), u"");
}

// Only month 2 looks at the length: 29 gives "22a", 30 gives "22b", and any other length, 0
// included, falls back to "22". Month 3 stays "23" at both lengths, and month 12 simply puts its
// two digits after the 2.
TEST(Occasions, HijriSectionNamesSafarByItsLength) {
  struct Case {
    int32_t month;
    int32_t safar;
    std::u16string section;
  } cases[] = {{2, 29, u"22a"}, {2, 30, u"22b"}, {2, 31, u"22"}, {2, 0, u"22"},
               {3, 29, u"23"},  {3, 30, u"23"},  {1, 30, u"21"}, {12, 29, u"212"}};
  for (const Case& c : cases) {
    EXPECT_EQ(occasionSectionName(OccasionCalendar::Hijri, c.month, tableWithSafar(c.safar)), c.section)
        << c.month << " " << c.safar;
  }
}

// No comma is needed, so "1" alone has flag 1, and an empty value has 0. The last rows probe the
// characters just outside a run of digits: '/' and ':' around ASCII, U+065F and U+06EF just before
// a zero, and U+0F2A just after a nine. All of these must give 0.
TEST(Occasions, FlagIsTheDigitValueOfTheLastCharacter) {
  struct Case {
    std::u16string value;
    int32_t flag;
  } cases[] = {
      {u"text,1", 1},      {u"text,\u06F1", 1}, {u"text,\u0661", 1},
      {u"text,0", 0},      {u"text,a", 0},      {u"", 0},
      {u"1", 1},           {u"text,2", 2},      {u"text,\u06F9", 9},
      {u"text,\uFF11", 1}, {u"text,\u0E51", 1}, {u"text,\u1811", 1},
      {u"text,\u0969", 3}, {u"text,\u0F29", 9}, {u"text,\u0F2A", 0},
      {u"text,\u06EF", 0}, {u"text,\u065F", 0}, {u"text,/", 0},
      {u"text,:", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(occasionFlag(c.value), c.flag) << toUtf8(c.value);
  // Every run of ten decimal digits counts, from its zero to its nine.
  for (const int zero : {0x0030, 0x0660, 0x06F0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0C66, 0x0CE6,
                         0x0D66, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x17E0, 0x1810, 0xFF10}) {
    // Each value ends in a digit built from its run's zero: with 0x0660 the two characters are
    // U+0661 and U+0669, expected to read as 1 and 9.
    const std::u16string one{u'x', u',', static_cast<char16_t>(zero + 1)};
    const std::u16string nine{u'x', u',', static_cast<char16_t>(zero + 9)};
    EXPECT_EQ(occasionFlag(one), 1) << zero;
    EXPECT_EQ(occasionFlag(nine), 9) << zero;
  }
}

// Two characters go from the end, so a value of one or none leaves an empty text instead of
// running below zero length.
TEST(Occasions, TextDropsSeparatorAndFlag) {
  EXPECT_EQ(occasionText(u"Nowruz,1"), u"Nowruz");
  EXPECT_EQ(occasionText(u"1"), u"");
  EXPECT_EQ(occasionText(u""), u"");
  EXPECT_EQ(occasionText(u",1"), u"");
}

TEST(Occasions, ValuesAreCutToSeventyNineCharactersBeforeTheFlagIsRead) {
  // 100 characters ending in ",1": after the cut the 79th character is 'x'.
  const std::string longValue = std::string(98, 'x') + ",1";
  // The same, but with '1' as the 79th character.
  const std::string cutOnOne = std::string(78, 'x') + "1" + std::string(19, 'y') + ",0";
  // Both values are 100 characters long. Day 1 is cut to 79 times 'x' and loses its ",1", so its
  // flag becomes 0. Day 2 is cut to 78 times 'x' and a '1', so its flag becomes 1 although the
  // full value ends in 0.
  MemoryDataFiles files(std::nullopt, "[01]\n1=" + longValue + "\n2=" + cutOnOne + "\n");
  const OccasionValue v = persianOccasion(files.data(), 1, 1);
  EXPECT_EQ(v.size(), 79u);
  EXPECT_EQ(occasionFlag(v), 0);
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 1), 0);
  EXPECT_EQ(occasionFlag(persianOccasion(files.data(), 1, 2)), 1);
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 2), 1);
  // 79 less 2 is 77: the last two characters are dropped by position, even though the cut value
  // has no comma there.
  EXPECT_EQ(occasionText(persianOccasion(files.data(), 1, 2)).size(), 77u);
}

TEST(Occasions, SafarLookupFollowsTheMonthTableOfThatYear) {
  const std::string events = "[22a]\n28=short,1\n[22b]\n28=long,0\n30=last,1\n[22]\n28=plain,1\n";
  for (const auto& [safar, text, holiday] :
       {std::tuple{29, u"short,1", 1}, std::tuple{30, u"long,0", 0}, std::tuple{31, u"plain,1", 1}}) {
    const std::string calendar = calendarWithSafar(safar);
    MemoryDataFiles files(calendar, events);
    // Guards the rest of the loop: if calendar.ini did not yield the intended length, the wrong
    // section would be asked and the later failures would mislead.
    ASSERT_EQ(hijriMonthTable(files.hijri(), 1445)[2], safar);
    EXPECT_EQ(hijriOccasion(files.data(), 1445, 2, 28), text) << safar;
    // isHoliday takes a Persian date, so the Hijri day goes through its Julian day. As Muharram
    // shrinks when Safar grows, 28 Safar moves: 2460145 + 30 + 27 = 2460202 for a Safar of 29
    // days, and 2460200 for one of 31.
    const CalendarDate persian = jdToJalali(hijriToJd(files.hijri(), 1445, 2, 28));
    EXPECT_EQ(jdToHijri(files.hijri(), hijriToJd(files.hijri(), 1445, 2, 28)), (CalendarDate{1445, 2, 28}));
    EXPECT_EQ(isHoliday(files.data(), persian.year, persian.month, persian.day), holiday) << safar;
  }
}

TEST(Occasions, RabiAlAwwalAlwaysUsesItsPlainSection) {
  // Safar has 29 days here, the length that would pick an "a" section for month 2, so [23a] would
  // be found if the suffix leaked into month 3.
  MemoryDataFiles files(calendarWithSafar(29), "[23]\n28=plain,1\n[23a]\n28=never,0\n");
  EXPECT_EQ(hijriOccasion(files.data(), 1445, 3, 28), u"plain,1");
}

TEST(Occasions, HolidayByEitherCalendar) {
  MemoryDataFiles files(calendarWithSafar(29), "[01]\n13=nature,1\n17=plain,0\n[21]\n10=ashura,1\n");
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 13), 1);
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 17), 0);
  // 10 Muharram is 2460145 + 9 = 2460154. Its Persian day has no entry in [01], so the holiday can
  // come only from [21]; the day after has neither and stays 0.
  const CalendarDate ashura = jdToJalali(hijriToJd(files.hijri(), 1445, 1, 10));
  EXPECT_EQ(isHoliday(files.data(), ashura.year, ashura.month, ashura.day), 1);
  EXPECT_EQ(isHoliday(files.data(), ashura.year, ashura.month, ashura.day + 1), 0);
}

// Every Hijri day from 1 to 30 of every month is flagged, so any Hijri lookup at all would turn
// the day into a holiday. Safar's days stand under "22a", the section for 29 days.
TEST(Occasions, NoHijriLookupWhenTheHijriYearIsZeroOrLess) {
  std::string events = "[01]\n5=persian,1\n";
  for (int32_t m = 1; m <= 12; ++m) {
    events += "[2" + std::to_string(m) + (m == 2 ? "a" : "") + "]\n";
    for (int32_t d = 1; d <= 30; ++d) events += std::to_string(d) + "=hijri,1\n";
  }
  MemoryDataFiles files(std::nullopt, events);
  // Persian year -100 lies before the Hijri year 1.
  ASSERT_LE(jdToHijri(files.hijri(), jalaliToJd(-100, 1, 4)).year, 0);
  EXPECT_EQ(isHoliday(files.data(), -100, 1, 4), 0);
  // The Persian entry still counts in such a year; only the Hijri side is skipped.
  EXPECT_EQ(isHoliday(files.data(), -100, 1, 5), 1);
  EXPECT_EQ(hijriOccasion(files.data(), 0, 1, 1), u"");
  EXPECT_EQ(hijriOccasion(files.data(), -5, 1, 1), u"");
  // A positive year does look the Hijri section up.
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 4), 1);
}

// The loop asks for day 31 in every month, also in those that are shorter, and such a date must
// give 0 as well.
TEST(Occasions, MissingFileMakesNoDayAHoliday) {
  MemoryDataFiles files(std::nullopt, std::nullopt);
  for (int32_t m = 1; m <= 12; ++m) {
    for (int32_t d = 1; d <= 31; ++d) EXPECT_EQ(isHoliday(files.data(), 1403, m, d), 0);
  }
  EXPECT_EQ(persianOccasion(files.data(), 1, 1), u"");
}

// The occasions are read once per version of events.ini: lookups read
// nothing, and the value built after an edit shows it.
TEST(Occasions, ReadAheadFollowsTheFileVersion) {
  MemoryDataFiles files(calendarWithSafar(29),
                        "[01]\n13=nature,1\n32=past the table,1\n"
                        "[22a]\n5=short,1\n[21]\n10=ashura,1\n");
  const CalendarDate safar5 = jdToJalali(hijriToJd(files.hijri(), 1445, 2, 5));
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 13), 1);
  // Cleared only after data() has been used, so that reads made by the build are not counted; from
  // here on any lookup is a failure.
  files.lookups = 0;
  for (int32_t m = 1; m <= 12; ++m) {
    for (int32_t d = 1; d <= 31; ++d) isHoliday(files.data(), 1403, m, d);
  }
  EXPECT_EQ(persianOccasion(files.data(), 1, 13), u"nature,1");
  EXPECT_EQ(hijriOccasion(files.data(), 1445, 2, 5), u"short,1");
  EXPECT_EQ(isHoliday(files.data(), safar5.year, safar5.month, safar5.day), 1);
  EXPECT_EQ(files.lookups, 0);
  // Days past 31 are kept too; a month past 12 has no section.
  EXPECT_EQ(persianOccasion(files.data(), 1, 32), u"past the table,1");
  EXPECT_EQ(persianOccasion(files.data(), 13, 1), u"");

  // safar5 stays valid, since only events.ini changes and not the month lengths. Each check below
  // calls data() again, which is what lets it see the new version.
  files.setEvents("[01]\n13=nature,0\n14=next,1\n[22a]\n5=short,0\n");
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 13), 0);
  EXPECT_EQ(isHoliday(files.data(), 1403, 1, 14), 1);
  EXPECT_EQ(persianOccasion(files.data(), 1, 14), u"next,1");
  EXPECT_EQ(hijriOccasion(files.data(), 1445, 2, 5), u"short,0");
  EXPECT_EQ(isHoliday(files.data(), safar5.year, safar5.month, safar5.day), 0);
}

// A day outside 1 to 31 has what its key says, as a lookup by the day's
// number would find it: the key must be the number's own text, and the
// first of two equal keys wins.
TEST(Occasions, DaysOutsideTheTableFollowTheLookupRules) {
  // "032" and "+34" have the numeric values 32 and 34 but not their text, so those days stay
  // empty, while "-2" and "0" are exactly what the numbers print as.
  MemoryDataFiles files(std::nullopt,
                        "[21]\n33=first,1\n33=second,0\n032=padded,1\n+34=signed,1\n"
                        "40=forty,0\n-2=before,0\n0=zero,1\n");
  struct Case {
    int32_t day;
    std::u16string value;
  } cases[] = {{33, u"first,1"},  {32, u""},      {34, u""},     {40, u"forty,0"},
               {-2, u"before,0"}, {0, u"zero,1"}, {1000000, u""}};
  for (const Case& c : cases) {
    EXPECT_EQ(hijriOccasion(files.data(), 1445, 1, c.day), c.value) << c.day;
  }
  // The flag has to come from the same key as the text: the first 33 has 1, the second 0.
  EXPECT_EQ(occasionFlagOn(files.data().occasions.hijri, HijriSections, 1, 33), 1);
}

// Days 1 to 31 are read only where the section names them: each has what
// a lookup by its number finds (padded, signed and repeated keys, an empty
// value, a section named twice), and a section or file that names nothing
// gives nothing.
TEST(Occasions, TableDaysAreWhatTheirLookupsFind) {
  // [05] holds the awkward keys and comes back after [06] with a new day 12 and a third 9. [07]
  // and [15] are left out, so that the sections asked for include some that do not exist.
  MemoryDataFiles files(std::nullopt,
                        "[05]\n7=seven,1\n07=padded,1\n+8=signed,1\n9=first,1\n9=second,0\n"
                        "11=\n31=last,1\n[06]\n1=other month,1\n[05]\n12=again,1\n9=third,0\n"
                        "[21]\n10=ashura,1\n");
  const CalendarData& data = files.data();
  // The name in section must be the one that sections, count and month lead to, because the first
  // goes to the reader and the others to the built tables: "21" is Hijri month 1, "15" is
  // Gregorian month 5.
  const struct {
    std::u16string_view section;
    const MonthOccasions* sections;
    int32_t count;
    int32_t month;
  } cases[] = {
      {u"05", data.occasions.persian, MonthSections, 5},   {u"06", data.occasions.persian, MonthSections, 6},
      {u"07", data.occasions.persian, MonthSections, 7},   {u"21", data.occasions.hijri, HijriSections, 1},
      {u"15", data.occasions.gregorian, MonthSections, 5},
  };
  for (const auto& c : cases) {
    for (int32_t day = 1; day <= TableDays; ++day) {
      // The expected value is not written out but asked of the reader by the day's number, so the
      // test holds the tables to the lookup's own rules.
      const std::u16string found = files.readString(DataFile::Events, c.section, itow(day));
      EXPECT_EQ(occasionOn(c.sections, c.count, c.month, day), found)
          << c.count << "/" << c.month << " " << day;
      EXPECT_EQ(occasionFlagOn(c.sections, c.count, c.month, day), occasionFlag(found))
          << c.count << "/" << c.month << " " << day;
    }
  }
  // Fixed values beside the comparison, which would also pass if both sides were wrong alike: the
  // first 9 wins over the two later ones, and "+8" does not answer for 8.
  EXPECT_EQ(persianOccasion(data, 5, 9), u"first,1");
  EXPECT_EQ(persianOccasion(data, 5, 8), u"");
}

// A reader that keeps nothing, like the platform's profile functions: the
// value holds what it said when it was built, and the next build follows an
// edit.
class UnkeptEvents final : public DataFileReader {
 public:
  explicit UnkeptEvents(std::string_view events) : events_(ProfileContent::parse(events)) {}
  // Every setting takes the caller's fallback, so the calendar is built as if calendar.ini said
  // nothing.
  int32_t readInteger(DataFile, std::u16string_view, std::u16string_view, int32_t fallback) override {
    return fallback;
  }
  // Counts lookups in events.ini alone; listing sections or keys is not counted, and other files
  // answer with an empty string before the counter.
  std::u16string readString(DataFile file, std::u16string_view section, std::u16string_view key) override {
    if (file != DataFile::Events) return {};
    ++eventLookups;
    return profileStringOf(events_.find(section, key));
  }
  std::vector<std::u16string> sectionNames(DataFile file) override {
    return file == DataFile::Events ? events_.sectionNames() : std::vector<std::u16string>{};
  }
  std::vector<std::u16string> keyNames(DataFile file, std::u16string_view section) override {
    return file == DataFile::Events ? events_.keyNames(section) : std::vector<std::u16string>{};
  }
  // Replaces the content without telling anyone, so a value built earlier has no way to learn of
  // the edit.
  void setEvents(std::string_view events) { events_ = ProfileContent::parse(events); }
  int eventLookups = 0;

 private:
  ProfileContent events_;
};

TEST(Occasions, TheValueHoldsWhatTheReaderSaidAtItsBuild) {
  UnkeptEvents reader("[01]\n13=nature,1\n");
  const CalendarData before = loadCalendarData(reader);
  // The build itself goes through the reader, so the counter starts again before the value is
  // questioned.
  reader.eventLookups = 0;
  EXPECT_EQ(persianOccasion(before, 1, 13), u"nature,1");
  EXPECT_EQ(isHoliday(before, 1403, 1, 13), 1);
  EXPECT_EQ(reader.eventLookups, 0);
  reader.setEvents("[01]\n13=nature,0\n");
  EXPECT_EQ(persianOccasion(before, 1, 13), u"nature,1");
  const CalendarData after = loadCalendarData(reader);
  EXPECT_EQ(persianOccasion(after, 1, 13), u"nature,0");
  EXPECT_EQ(isHoliday(after, 1403, 1, 13), 0);
}

// A value views the text its own tables hold: a copy or a moved value
// answers alike after the value it came from and the reader are gone, for
// table days and the days beside them, short sections and long ones, and
// the user's own occasions.
TEST(Occasions, ACopiedOrMovedValueAnswersFromItsOwnText) {
  std::string longSection = "[02]\n";
  for (int day = 1; day <= 200; ++day)
    longSection += std::to_string(day) + "=day " + std::to_string(day) + ",0\n";
  const std::string events = "[01]\n13=nature,1\n40=beside,1\n" + longSection;
  const std::string personal = "[01]\n2=own,1\n[0monthly]\n5=monthly,0\n";
  std::optional<CalendarData> copied;
  std::optional<CalendarData> moved;
  {
    MemoryDataFiles files(std::nullopt, events);
    files.setPersonal(personal);
    // Both values must outlive this block: at its end files and built are destroyed, and a view
    // still pointing into their text would dangle. Moving from a local copy leaves the value kept
    // by files untouched.
    copied = files.data();
    CalendarData built = files.data();
    moved = std::move(built);
  }
  for (const CalendarData* data : {&*copied, &*moved}) {
    EXPECT_EQ(persianOccasion(*data, 1, 13), u"nature,1");
    EXPECT_EQ(persianOccasion(*data, 1, 40), u"beside,1");
    EXPECT_EQ(persianOccasion(*data, 2, 7), u"day 7,0");
    EXPECT_EQ(persianOccasion(*data, 2, 200), u"day 200,0");
    EXPECT_EQ(persianOccasion(*data, 2, 201), u"");
    // 5 Farvardin has no entry of its own in [01], so its one occasion comes from [0monthly]; 2
    // Farvardin below is answered by the dated section.
    const DayPersonalOccasions own = personalOccasionsOn(*data, jalaliToJd(1403, 1, 5));
    ASSERT_EQ(own.count, 1);
    EXPECT_EQ(own.items[0].value, u"monthly,0");
    EXPECT_EQ(personalOccasionsOn(*data, jalaliToJd(1403, 1, 2)).items[0].value, u"own,1");
  }
}

// A value built through a reader read once answers as one built through a
// reader that keeps every section, and the reader has given up each
// occasion section it read.
TEST(Occasions, AReaderReadOnceBuildsTheSameValue) {
  std::string longSection = "[02]\n";
  for (int day = 1; day <= 200; ++day)
    longSection.append(std::to_string(day)).append("=day ").append(std::to_string(day)).append(",0\n");
  DataFileBytes bytes;
  bytes.of(DataFile::Calendar) = calendarWithSafar(29);
  bytes.of(DataFile::Events) =
      "[01]\n13=nature,1\n40=beside,1\n[111]\n25=christmas,0\n[22a]\n3=short safar,0\n"
      "[21]\n10=ashura,1\n[rest]\n1=kept,0\n" +
      longSection;
  bytes.of(DataFile::Personal) =
      "[01]\n2=own,1\n[0monthly]\n5=monthly,0\n[01-1403]\n7=once,0\n"
      "[remind]\n01.2=3\n";
  // The same bytes feed two readers that differ only in SectionReads, so any difference between
  // the two values comes from giving sections up.
  ParsedDataFiles again(bytes, SectionReads::Again);
  ParsedDataFiles once(bytes, SectionReads::Once);
  const CalendarData kept = loadCalendarData(again);
  const CalendarData built = loadCalendarData(once);
  for (int32_t month = 1; month <= 12; ++month) {
    // Runs to 41 to pass the end of the day table and take in 40, which [01] names, and 41, which
    // it does not.
    for (int32_t day = 1; day <= 41; ++day) {
      EXPECT_EQ(persianOccasion(built, month, day), persianOccasion(kept, month, day)) << month << "/" << day;
      EXPECT_EQ(hijriOccasion(built, 1445, month, day), hijriOccasion(kept, 1445, month, day))
          << month << "/" << day;
    }
  }
  EXPECT_EQ(persianOccasion(built, 2, 200), u"day 200,0");
  EXPECT_EQ(hijriOccasion(built, 1445, 1, 10), u"ashura,1");
  for (JulianDay jd = jalaliToJd(1403, 1, 1); jd < jalaliToJd(1403, 3, 1); ++jd) {
    const DayPersonalOccasions a = personalOccasionsOn(built, jd), b = personalOccasionsOn(kept, jd);
    // Has to stop the test, because the loop below uses one count to index the items of both
    // values.
    ASSERT_EQ(a.count, b.count) << jd;
    for (int32_t i = 0; i < a.count; ++i) EXPECT_EQ(a.items[i].value, b.items[i].value) << jd;
  }
  EXPECT_EQ(personalOccasionsOn(built, jalaliToJd(1403, 1, 7)).items[0].value, u"once,0");
  EXPECT_EQ(personalOccasionsOn(built, jalaliToJd(1403, 2, 5)).items[0].value, u"monthly,0");
  // The reminder from [remind] is read into the value, yet that section stays with the reader, as
  // checked below: only occasion sections are given up.
  EXPECT_EQ(built.personal.leads.size(), 1u);
  EXPECT_EQ(once.sectionNames(DataFile::Events), std::vector<std::u16string>{u"rest"});
  EXPECT_EQ(once.sectionNames(DataFile::Personal), std::vector<std::u16string>{u"remind"});
  // Nothing is given up here: [01], [111], [22a], [21], [rest] and [02] are all still listed.
  EXPECT_EQ(again.sectionNames(DataFile::Events).size(), 6u);
}

}  // namespace
