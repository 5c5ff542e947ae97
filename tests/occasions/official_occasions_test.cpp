#include "occasions/official_occasions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "reader/profile_file.h"
#include "occasions/occasions.h"
#include "occasions/official_file.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string shipped(const std::string& relative) {
  const std::optional<std::string> text = readFile(std::string(VELMORA_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(text.has_value()) << relative;
  return text.value_or("");
}

// The shipped calendar.ini and events.ini as the reader in force.
struct ShippedFiles {
  std::string calendar = shipped("calendar/calendar.ini");
  std::string events = shipped("occasions/events.ini");
  mutable MemoryDataFiles files{calendar, events};
  const HijriMonths& hijri() const { return files.hijri(); }
  const CalendarData& data() const { return files.data(); }
};

const OfficialCalendar& shippedOfficial() {
  static const OfficialCalendar calendar = readOfficialCalendar(shipped("occasions/official-occasions.txt"));
  return calendar;
}

std::string dateText(JulianDay jd) {
  const CalendarDate g = jdToGregorian(jd);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", g.year, g.month, g.day);
  return text;
}

// The Gregorian days of the Persian year on which the one-line file's occasion falls.
std::vector<std::string> daysOf(const HijriMonths& hijri, const std::string& line, int32_t persianYear) {
  const OfficialCalendar calendar = parseOfficialCalendar(fromUtf8(line));
  EXPECT_EQ(calendar.occasions.size(), 1u) << line;
  std::vector<std::string> days;
  for (const OfficialDay& d : arrangeOfficialYear(calendar, hijri, persianYear).days) {
    days.push_back(dateText(d.day));
  }
  return days;
}

TEST(OfficialOccasions, ReadsEveryFieldOfALine) {
  const OfficialCalendar c = parseOfficialCalendar(
      u"; comment\r\n\r\n  Hijri | 9/last friday | religious | - | Quds | with a bar \n"
      u"persian|12/last wednesday -1|national|same|eve\r"
      u"gregorian | 1401/8/3 +255 | ancient | - | once\n");
  ASSERT_EQ(c.occasions.size(), 3u);
  EXPECT_TRUE(c.badLines.empty());
  const OfficialOccasion& quds = c.occasions[0];
  EXPECT_EQ(quds.calendar, OccasionCalendar::Hijri);
  EXPECT_EQ(quds.rule, OccasionRule::LastWeekday);
  EXPECT_EQ(quds.month, 9);
  EXPECT_EQ(quds.weekday, 5);
  EXPECT_EQ(quds.category, OccasionCategory::Religious);
  EXPECT_FALSE(quds.sameAsEventsIni);
  EXPECT_EQ(quds.title, u"Quds | with a bar");
  const OfficialOccasion& eve = c.occasions[1];
  EXPECT_EQ(eve.weekday, 3);
  EXPECT_EQ(eve.offsetDays, -1);
  EXPECT_TRUE(eve.sameAsEventsIni);
  const OfficialOccasion& once = c.occasions[2];
  EXPECT_EQ(once.onlyYear, 1401);
  EXPECT_EQ(once.month, 8);
  EXPECT_EQ(once.day, 3);
  EXPECT_EQ(once.offsetDays, 255);
}

TEST(OfficialOccasions, LinesThatAreNotUnderstoodAreSkippedAndCounted) {
  const char16_t* bad[] = {
      u"persian | 1/1 | national | - |",     // no title
      u"persian | 1/1 | national | -",       // four fields
      u"lunar | 1/1 | national | - | x",     // calendar
      u"persian | 13/1 | national | - | x",  // month
      u"persian | 1/32 | national | - | x",  // day
      u"persian | 1/0 | national | - | x",
      u"persian | 1/6 friday | national | - | x",   // sixth weekday
      u"persian | 1/1 fryday | national | - | x",   // weekday name
      u"persian | 1400/1/last | national | - | x",  // a rule in one year
      u"persian | 1/1 +400 | national | - | x",     // offset beyond a year
      u"persian | 1/1 | festive | - | x",           // category
      u"persian | 1/1 | national | maybe | x",      // events.ini mark
      u"persian | 1/1/1/1 | national | - | x",
      u"persian | a/b | national | - | x",
      u"persian | 12345/1/1 | national | - | x",
      u"hijri | 9/6 last friday | national | - | x",  // a week back leaves the month
      u"hijri | 9/32 last friday | national | - | x",
      u"hijri | 1447/9/28 last friday | national | - | x",
      u"hijri | 9/last last friday | national | - | x",
      u"hijri | 9/28 last | national | - | x",  // no weekday
      u"hijri | 9/28 first friday | national | - | x",
  };
  for (const char16_t* line : bad) {
    const OfficialCalendar c =
        parseOfficialCalendar(std::u16string(u"persian | 1/1 | national | - | ok\n") + line);
    EXPECT_EQ(c.occasions.size(), 1u) << toUtf8(line);
    EXPECT_EQ(c.badLines, std::vector<int32_t>{2}) << toUtf8(line);
  }
}

TEST(OfficialOccasions, ReadsLikeTheOtherDataFiles) {
  const std::string utf8 = "persian | 1/1 | national | - | \xD9\x86\xD9\x88\xD8\xB1\xD9\x88\xD8\xB2";
  const std::string bom = "\xEF\xBB\xBF" + utf8;
  std::string utf16 = "\xFF\xFE";
  for (const char16_t c : fromUtf8(utf8)) {
    utf16.push_back(static_cast<char>(c & 0xFF));
    utf16.push_back(static_cast<char>(c >> 8));
  }
  // The same Persian word in Windows-1256.
  const std::string cp1256 = "persian | 1/1 | national | - | \xE4\xE6\xD1\xE6\xD2";
  for (const std::string& bytes : {utf8, bom, utf16, cp1256}) {
    const OfficialCalendar c = readOfficialCalendar(bytes);
    ASSERT_EQ(c.occasions.size(), 1u);
    EXPECT_EQ(c.occasions[0].title, u"نوروز");
  }
  const std::string longTitle = "persian | 1/1 | national | - | " + std::string(400, 'x');
  EXPECT_EQ(readOfficialCalendar(longTitle).occasions[0].title.size(), MaxOfficialTitleLength);
}

// Each rule on a year where it is easy to get wrong, with the shipped
// calendar.ini for the lunar months.
TEST(OfficialOccasions, RulesFallOnTheRightDayInTrickyYears) {
  const ShippedFiles files;
  struct Case {
    const char* line;
    int32_t persianYear;
    std::vector<std::string> days;
  } cases[] = {
      // Ramadan 1447 has 30 days and its last day is a Friday; 1404 also
      // holds the end of Ramadan 1446 (29 days, last day a Sunday).
      {"hijri | 9/last friday | religious | - | q", 1404, {"2025-03-28", "2026-03-20"}},
      // Ramadan 1441 has 29 days and ends on a Saturday.
      {"hijri | 9/last friday | religious | - | q", 1399, {"2020-05-22"}},
      // The last Friday on or before the 28th: 28 Ramadan 1446 is a Friday,
      // 30 Ramadan 1447 is one (so the 23rd), 27 Ramadan 1441 is one.
      {"hijri | 9/28 last friday | national | - | q", 1404, {"2025-03-28", "2026-03-13"}},
      {"hijri | 9/28 last friday | national | - | q", 1399, {"2020-05-22"}},
      // Past the month's end the month's last day bounds it: 30 of a
      // 29-day month.
      {"hijri | 9/30 last friday | national | - | q", 1399, {"2020-05-22"}},
      {"hijri | 9/28 last friday +1 | national | - | q", 1404, {"2025-03-29", "2026-03-14"}},
      // Dhu al-Qa'dah 1447 has 29 days, 1448 has 30.
      {"hijri | 11/last | religious | - | j", 1405, {"2026-05-17"}},
      {"hijri | 11/last | religious | - | j", 1406, {"2027-05-07"}},
      {"hijri | 11/30 | religious | - | j", 1405, {}},
      // 1 Mehr 1401 is a Friday: the second Friday is 8 Mehr.
      {"persian | 7/2 friday | religious | - | r", 1401, {"2022-09-30"}},
      {"persian | 7/2 friday | religious | - | r", 1404, {"2025-10-03"}},
      // The eve of the last Wednesday: 29 Esfand 1397 is a Wednesday.
      {"persian | 12/last wednesday -1 | national | - | e", 1397, {"2019-03-19"}},
      {"persian | 12/last wednesday -1 | national | - | e", 1403, {"2025-03-18"}},
      // 30 Esfand only in a leap year.
      {"persian | 12/30 | national | - | l", 1403, {"2025-03-20"}},
      {"persian | 12/30 | national | - | l", 1404, {}},
      // The 256th day of the Gregorian year, in a leap year and in another.
      {"gregorian | 1/1 +255 | international | - | p", 1403, {"2024-09-12"}},
      {"gregorian | 1/1 +255 | international | - | p", 1404, {"2025-09-13"}},
      // 1403 has 366 days: 20 March is its first day and its last.
      {"gregorian | 3/20 | international | - | g", 1403, {"2024-03-20", "2025-03-20"}},
      {"gregorian | 3/21 | international | - | g", 1404, {"2025-03-21"}},
      // A Hijri date that falls twice in one Persian year.
      {"hijri | 9/25 | religious | - | f", 1403, {"2024-04-05"}},
      {"hijri | 9/25 | religious | - | f", 1404, {"2025-03-26", "2026-03-15"}},
      {"persian | 1401/8/3 | national | - | once", 1401, {"2022-10-25"}},
      {"persian | 1401/8/3 | national | - | once", 1402, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(daysOf(files.hijri(), c.line, c.persianYear), c.days) << c.line;
}

// The shipped file against the shipped events.ini: its holidays are exactly
// the flag-1 days of events.ini, so the red days do not change.
TEST(OfficialOccasions, ShippedHolidaysAreTheHolidaysOfEventsIni) {
  const ShippedFiles files;
  ASSERT_TRUE(shippedOfficial().badLines.empty());
  for (const int32_t year : {1404, 1405, 1406}) {
    const OfficialYear arranged = arrangeOfficialYear(shippedOfficial(), files.hijri(), year);
    std::set<JulianDay> official;
    for (const OfficialDay& d : arranged.days) {
      if (shippedOfficial().occasions[static_cast<size_t>(d.occasion)].holiday()) official.insert(d.day);
    }
    std::set<JulianDay> eventsIni;
    for (JulianDay jd = arranged.first; jd < jalaliToJd(year + 1, 1, 1); ++jd) {
      const CalendarDate p = jdToJalali(jd);
      const CalendarDate h = jdToHijri(files.hijri(), jd);
      if (occasionFlag(persianOccasion(files.data(), p.month, p.day)) == 1 ||
          occasionFlag(hijriOccasion(files.data(), h.year, h.month, h.day)) == 1) {
        eventsIni.insert(jd);
      }
    }
    EXPECT_EQ(official, eventsIni) << year;
  }
}

// Every Persian day with an official occasion shows each of them, whether
// events.ini has that day or not; those events.ini names are shown once.
TEST(OfficialOccasions, EveryOccasionOfADayIsShownOnceBesideEventsIni) {
  const ShippedFiles files;
  const OfficialCalendar& c = shippedOfficial();
  const OfficialYear year = arrangeOfficialYear(c, files.hijri(), 1405);
  int32_t daysWithSeveral = 0;
  int32_t hiddenAsSame = 0;
  for (JulianDay jd = year.first; jd < jalaliToJd(1406, 1, 1); ++jd) {
    const CalendarDate p = jdToJalali(jd);
    const CalendarDate h = jdToHijri(files.hijri(), jd);
    const EventsIniDay ini{!persianOccasion(files.data(), p.month, p.day).empty(),
                           !hijriOccasion(files.data(), h.year, h.month, h.day).empty()};
    const auto all = officialOccasionsOn(c, year, jd, AllCategories, EventsIniDay{});
    const auto beside = officialOccasionsOn(c, year, jd, AllCategories, ini);
    if (all.size() >= 2) ++daysWithSeveral;
    for (const OfficialOccasion* o : all) {
      const bool hidden = std::find(beside.begin(), beside.end(), o) == beside.end();
      if (hidden) {
        ++hiddenAsSame;
        EXPECT_TRUE(o->sameAsEventsIni);
      }
    }
  }
  EXPECT_GE(daysWithSeveral, 99);
  EXPECT_GT(hiddenAsSame, 0);
  // 1405's lunar rules: Quds Day on the last Friday of Ramadan 1448 (5 March
  // 2027), the martyrdom of Imam Jawad on 29 Dhu al-Qa'dah 1447.
  const auto titlesOn = [&](JulianDay jd) {
    std::vector<std::u16string> titles;
    for (const OfficialOccasion* o : officialOccasionsOn(c, year, jd, AllCategories, {})) {
      titles.push_back(o->title);
    }
    return titles;
  };
  const auto hasTitleStarting = [&](JulianDay jd, std::u16string_view start) {
    for (const std::u16string& t : titlesOn(jd)) {
      if (t.substr(0, start.size()) == start) return true;
    }
    return false;
  };
  EXPECT_TRUE(hasTitleStarting(gregorianToJd(2027, 3, 5), u"روز جهانی قدس"));
  EXPECT_TRUE(hasTitleStarting(gregorianToJd(2026, 5, 17), u"شهادت حضرت امام محمد تقی"));
  // Beside events.ini's marriage of Imam Ali and Fatimah, the day of
  // marriage is an occasion of its own.
  const JulianDay dhuAlHijjah1 = hijriToJd(files.hijri(), 1447, 12, 1);
  const CalendarDate p = jdToJalali(dhuAlHijjah1);
  ASSERT_FALSE(hijriOccasion(files.data(), 1447, 12, 1).empty());
  bool marriageDay = false;
  for (const OfficialOccasion* o :
       officialOccasionsOn(c, year, dhuAlHijjah1, AllCategories,
                           {!persianOccasion(files.data(), p.month, p.day).empty(), true})) {
    marriageDay = marriageDay || o->title == u"روز ازدواج";
  }
  EXPECT_TRUE(marriageDay);
  for (const int32_t ramadanDay : {18, 20, 22}) {
    EXPECT_TRUE(hasTitleStarting(hijriToJd(files.hijri(), 1448, 9, ramadanDay), u"شب قدر")) << ramadanDay;
  }
}

// Quds Day is the last Friday of Ramadan, but never its 29th or 30th (a day
// that may be Eid): then the Friday before. Every Ramadan of 1404 to 1410
// has it once, by the shipped file and the lunar months in force.
TEST(OfficialOccasions, QudsDayIsTheLastFridayOfRamadanBeforeItsTwentyNinth) {
  const ShippedFiles files;
  const OfficialCalendar& c = shippedOfficial();
  std::map<int32_t, std::vector<JulianDay>> byHijriYear;
  for (int32_t year = 1404; year <= 1410; ++year) {
    const OfficialYear arranged = arrangeOfficialYear(c, files.hijri(), year);
    for (const OfficialDay& d : arranged.days) {
      const std::u16string& title = c.occasions[static_cast<size_t>(d.occasion)].title;
      if (title.rfind(u"روز جهانی قدس", 0) == 0)
        byHijriYear[jdToHijri(files.hijri(), d.day).year].push_back(d.day);
    }
  }
  // 1404 begins in Ramadan 1446's last days; 1410 ends after Ramadan 1453.
  ASSERT_EQ(byHijriYear.size(), 8u);
  EXPECT_EQ(byHijriYear.begin()->first, 1446);
  for (const auto& [hijriYear, days] : byHijriYear) {
    ASSERT_EQ(days.size(), 1u) << hijriYear;
    const JulianDay quds = days[0];
    const CalendarDate h = jdToHijri(files.hijri(), quds);
    const CalendarDate weekLater = jdToHijri(files.hijri(), quds + 7);
    EXPECT_EQ(sundayFirstWeekday(quds), 5) << hijriYear;  // a Friday
    EXPECT_EQ(h.month, 9) << hijriYear;
    EXPECT_LE(h.day, 28) << hijriYear;
    EXPECT_TRUE(weekLater.month != 9 || weekLater.day > 28) << hijriYear;
  }
  // Iran held it on Friday 22 Esfand 1404, not on 30 Ramadan (29 Esfand).
  EXPECT_EQ(dateText(byHijriYear[1447][0]), "2026-03-13");
  EXPECT_EQ(jdToJalali(byHijriYear[1447][0]).day, 22);
  EXPECT_EQ(dateText(byHijriYear[1448][0]), "2027-03-05");
}

TEST(OfficialOccasions, HiddenCategoriesNeverHideAHoliday) {
  const OfficialCalendar c = parseOfficialCalendar(
      u"persian | 1/1 | holiday | - | h\npersian | 1/1 | national | - | n\n"
      u"persian | 1/1 | religious | - | r\npersian | 1/1 | international | - | i\n"
      u"persian | 1/1 | ancient | - | a\n");
  const OfficialYear year = arrangeOfficialYear(c, arithmeticHijriMonths(), 1405);
  const JulianDay nowruz = jalaliToJd(1405, 1, 1);
  const auto titles = [&](CategorySet shown) {
    std::u16string out;
    for (const OfficialOccasion* o : officialOccasionsOn(c, year, nowruz, shown, {})) out += o->title;
    return out;
  };
  EXPECT_EQ(titles(AllCategories), u"hnria");
  EXPECT_EQ(titles(0), u"h");
  EXPECT_EQ(titles(categoryBit(OccasionCategory::Religious) | categoryBit(OccasionCategory::Ancient)),
            u"hra");
  EXPECT_TRUE(officialOccasionsOn(c, year, nowruz + 1, AllCategories, {}).empty());
  EXPECT_TRUE(officialOccasionsOn(c, year, nowruz - 1, AllCategories, {}).empty());
}

TEST(OfficialOccasions, ProjectReferenceIsInStepWithTheSharedOne) {
  const std::string shared = std::string(VELMORA_SOURCE_DIR) + "/../shared/data/official-occasions.json";
  const std::optional<std::string> theirs = readFile(shared);
  if (!theirs) GTEST_SKIP() << "../shared/data/official-occasions.json is absent beside the project";
  EXPECT_TRUE(shipped("data/official-occasions.json") == *theirs)
      << "data/official-occasions.json differs from ../shared/data/official-occasions.json";
}

TEST(OfficialOccasions, TheFileIsReadWhenItIsThereAndNothingElse) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("velmora-official-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(reinterpret_cast<uintptr_t>(&folder)));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "official-occasions.txt";
  EXPECT_FALSE(loadOfficialCalendar(file.u16string()).has_value());
  {
    std::ofstream out(file, std::ios::binary);
    out << "persian | 1/1 | holiday | same | x\r\nnot a line\r\n";
  }
  const std::optional<OfficialCalendar> read = loadOfficialCalendar(file.u16string());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->occasions.size(), 1u);
  EXPECT_EQ(read->badLines, std::vector<int32_t>{2});
  // A folder of that name is no file.
  EXPECT_FALSE(loadOfficialCalendar(folder.u16string()).has_value());
  std::filesystem::remove_all(folder);
}

}  // namespace
