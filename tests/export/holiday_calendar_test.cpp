#include "export/holiday_calendar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <algorithm>
#include <set>
#include <string>

#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "export/official_export.h"
#include "tests/support/memory_data_files.h"
#include "text/utf8.h"
#include "tests/support/memory_data_files.h"

namespace {

// Splits folded output back into its physical lines (without CRLF).
std::vector<std::string> physicalLines(const std::string& folded) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = folded.find("\r\n"); at != std::string::npos; at = folded.find("\r\n", start)) {
    lines.push_back(folded.substr(start, at - start));
    start = at + 2;
  }
  EXPECT_EQ(start, folded.size()) << "the output ends in CRLF";
  return lines;
}

std::string unfolded(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += i == 0 ? lines[i] : lines[i].substr(1);
  return out;
}

TEST(HolidayCalendar, FoldsAt75OctetsNeverInsideACharacter) {
  const std::string persian = "\xD8\xB9";        // one 2-octet letter
  const std::string emoji = "\xF0\x9F\x8E\x82";  // one 4-octet character
  const std::string lines[] = {
      "SUMMARY:short",
      std::string(75, 'a'),
      std::string(76, 'a'),
      std::string(200, 'b'),
      "SUMMARY:" +
          [&] {
            std::string s;
            for (int i = 0; i < 60; ++i) s += persian;
            return s;
          }(),
      "X:" +
          [&] {
            std::string s;
            for (int i = 0; i < 40; ++i) s += emoji;
            return s;
          }(),
      "SUMMARY:" + std::string(66, 'c') + emoji + "d",  // the character straddles octet 75
  };
  for (const std::string& line : lines) {
    const std::vector<std::string> parts = physicalLines(foldContentLine(line));
    ASSERT_FALSE(parts.empty());
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_LE(parts[i].size(), 75u) << line;
      if (i > 0) {
        EXPECT_EQ(parts[i][0], ' ');
        // A continuation never starts with a UTF-8 continuation octet.
        ASSERT_GE(parts[i].size(), 2u);
        EXPECT_NE(static_cast<unsigned char>(parts[i][1]) & 0xC0, 0x80) << line;
      }
    }
    EXPECT_EQ(unfolded(parts), line);
  }
}

TEST(HolidayCalendar, EscapesTheTextSpecials) {
  EXPECT_EQ(escapeText("a,b;c\\d\ne\r"), "a\\,b\\;c\\\\d\\ne");
  EXPECT_EQ(escapeText("x=y:z"), "x=y:z");
}

TEST(HolidayCalendar, UtcStampsOfSecondsSince1970) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "19700101T000000Z"},          {86399, "19700101T235959Z"},
      {951782400, "20000229T000000Z"},  // a leap day
      {1798122261, "20261224T142421Z"}, {-1, "19691231T235959Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(utcStampText(c.seconds), c.text) << c.seconds;
}

TEST(HolidayCalendar, SequenceGrowsWithTheRevisionAndIsZeroForShippedData) {
  EXPECT_EQ(sequenceOf(0), 0);
  EXPECT_EQ(sequenceOf(946684800), 0);  // 1 January 2000 itself
  EXPECT_EQ(sequenceOf(946684800 + 59), 0);
  EXPECT_EQ(sequenceOf(946684800 + 60), 1);
  EXPECT_LT(sequenceOf(1798122261), sequenceOf(1798122261 + 60));
  // INTEGER of RFC 5545 is 32-bit signed: fits until long after any use.
  EXPECT_LT(sequenceOf(int64_t{4102444800} * 10), int64_t{2147483647});  // year 2100 x 10
}

// Contents of the lines of one event (unfolded), by property name.
std::vector<std::string> propertyValues(const std::string& ics, const std::string& name) {
  std::vector<std::string> values;
  const std::string unfoldedText = [&] {
    std::string t;
    for (size_t i = 0; i < ics.size(); ++i) {
      if (ics.compare(i, 3, "\r\n ") == 0) {
        i += 2;
        continue;
      }
      t.push_back(ics[i]);
    }
    return t;
  }();
  const std::string key = "\r\n" + name + ":";
  for (size_t at = unfoldedText.find(key); at != std::string::npos; at = unfoldedText.find(key, at + 1)) {
    const size_t start = at + key.size();
    values.push_back(unfoldedText.substr(start, unfoldedText.find("\r\n", start) - start));
  }
  return values;
}

// The same Hijri occasion moved a day by a correction: one identity, a
// higher SEQUENCE, its revision as LAST-MODIFIED; the same Hijri date in the
// next Hijri year of the same Persian year is another event.
TEST(HolidayCalendar, AMovedOccasionKeepsItsUidAndRaisesItsSequence) {
  const int32_t year = 1405;
  const JulianDay day = jalaliToJd(year, 3, 6);
  const CalendarDate adha{1447, 12, 10};
  const int64_t corrected = 1798122261;  // 24 December 2026, 14:24:21 UTC
  const CalendarEvent shipped{
      day, HolidaySource::ShippedHijri, OccasionCalendar::Hijri, adha, u"عید قربان", true, true, {}, 0};
  CalendarEvent moved = shipped;
  moved.day = day + 1;
  moved.revisedAt = corrected;
  moved.predictedHijri = false;
  CalendarEvent nextYear = shipped;
  nextYear.filedDate.year = 1448;
  nextYear.day = day + 354;
  const std::string before = icalendarText(year, {shipped, nextYear});
  const std::string after = icalendarText(year, {moved, nextYear});
  const auto uidsBefore = propertyValues(before, "UID");
  const auto uidsAfter = propertyValues(after, "UID");
  ASSERT_EQ(uidsBefore.size(), 2u);
  EXPECT_EQ(uidsBefore, uidsAfter);
  EXPECT_NE(uidsBefore[0], uidsBefore[1]);
  EXPECT_EQ(propertyValues(before, "SEQUENCE"), (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(propertyValues(after, "SEQUENCE")[0], std::to_string(sequenceOf(corrected)));
  EXPECT_EQ(propertyValues(after, "LAST-MODIFIED")[0], "20261224T142421Z");
  // DTSTAMP is when the file was made: one for all its events, never before
  // a LAST-MODIFIED; without a time given, that of the latest revision.
  EXPECT_EQ(propertyValues(after, "DTSTAMP"),
            (std::vector<std::string>{"20261224T142421Z", "20261224T142421Z"}));
  EXPECT_EQ(propertyValues(before, "DTSTAMP")[0], "20260321T000000Z");  // 1 Farvardin 1405
  const int64_t madeAt = 1798200000;                                    // 25 December 2026, 18:40:00 UTC
  EXPECT_EQ(propertyValues(icalendarText(year, {moved, nextYear}, {}, madeAt), "DTSTAMP"),
            (std::vector<std::string>{utcStampText(madeAt), utcStampText(madeAt)}));
  // The prediction mark is in the title of a predicted date only.
  const std::string mark = toUtf8(PredictedHijriMark);
  EXPECT_NE(propertyValues(before, "SUMMARY")[0].find(mark), std::string::npos);
  EXPECT_EQ(propertyValues(after, "SUMMARY")[0].find(mark), std::string::npos);
}

std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped table with Safar 1449 30 days long instead of 29 (1 Rabi I a
// day later) and Rabi I a day shorter, so that the year keeps its length.
std::string withLongSafar1449(std::string table) {
  const size_t at = table.find("[1449]");
  table.replace(table.find("\n2=29", at), 5, "\n2=30");
  table.replace(table.find("\n3=30", at), 5, "\n3=29");
  return table;
}

std::vector<std::string> uidsOfText(const std::vector<CalendarEvent>& events, const std::u16string& text) {
  std::vector<std::string> uids;
  for (const CalendarEvent& e : events) {
    if (e.text != text) continue;
    std::vector<CalendarEvent> one = {e};
    uids.push_back(propertyValues(icalendarText(1406, one), "UID").at(0));
  }
  return uids;
}

// The martyrdom of Imam Reza falls on Safar's last day: the 29th or the
// 30th by the table. Either way it is one event: its UID names the rule and
// the year, in the holidays of events.ini and in the official calendar.
TEST(HolidayCalendar, AnOccasionGivenByARuleKeepsItsUidWhenItsDayMoves) {
  const std::string shippedTable = sourceFile("calendar/calendar.ini");
  const std::string events = sourceFile("occasions/events.ini");
  const std::u16string reza = u"شهادت امام رضا (ع)";
  const OfficialCalendar official = parseOfficialCalendar(
      u"hijri | 2/last | holiday | same | reza\n"
      u"hijri | 2/last -1 | religious | - | eve of the last day\n"
      u"persian | 7/2 friday | religious | - | second friday\n");
  std::vector<std::string> holidayUids, officialUids;
  std::vector<JulianDay> days;
  for (const std::string& table : {shippedTable, withLongSafar1449(shippedTable)}) {
    MemoryDataFiles files(table, events);
    const CalendarData& data = files.data();
    const std::vector<CalendarEvent> year = yearEvents(data, 1406, {});
    const std::vector<std::string> uids = uidsOfText(year, reza);
    ASSERT_EQ(uids.size(), 1u);
    holidayUids.push_back(uids[0]);
    for (const CalendarEvent& e : year) {
      if (e.text == reza) days.push_back(e.day);
    }
    std::string joined;
    for (const CalendarEvent& e : officialYearEvents(official, data.hijri, 1406)) {
      joined += propertyValues(icalendarText(1406, {e}), "UID").at(0) + " ";
    }
    officialUids.push_back(joined);
  }
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[1], days[0] + 1) << "the table moved the day";
  EXPECT_EQ(holidayUids[0], holidayUids[1]);
  EXPECT_EQ(holidayUids[0], "official-h1449-2-last@velmora");
  EXPECT_EQ(officialUids[0], officialUids[1]);
  for (const char* rule : {"occasion-h1449-2-last-", "occasion-h1449-2-last-1-", "occasion-p1406-7-2-fri-"}) {
    EXPECT_NE(officialUids[0].find(rule), std::string::npos) << rule << " in " << officialUids[0];
  }
}

// A correction set and then taken away: the day moves there and back, and
// the event's SEQUENCE grows both times, so a client that keeps the event
// of the higher SEQUENCE keeps the right day.
TEST(HolidayCalendar, TheSequenceNeverFallsWhenACorrectionIsRemoved) {
  MemoryDataFiles files(sourceFile("calendar/calendar.ini"), sourceFile("occasions/events.ini"));
  const CalendarData& data = files.data();
  const std::u16string adha = u"عید قربان";
  const JulianDay tenth = hijriToJd(data.hijri, 1447, 12, 10);
  const int64_t setAt = 1798122261, removedAt = 1798300000;
  auto sequenceOfAdha = [&](const ExportSources& sources) -> int64_t {
    for (const CalendarEvent& e : yearEvents(data, 1405, sources)) {
      if (e.text == adha) return std::stoll(propertyValues(icalendarText(1405, {e}), "SEQUENCE").at(0));
    }
    return int64_t{-1};
  };
  ExportSources shipped;
  ExportSources corrected;
  corrected.hijriRevisions = {{tenth - 40, tenth + 19, setAt}};
  ExportSources removed;
  const std::vector<HijriCorrectionRemoval> removals = {{1447, 12, removedAt}};
  removed.hijriRevisions = removalRevisions(removals, data.hijri);
  const int64_t s0 = sequenceOfAdha(shipped), s1 = sequenceOfAdha(corrected), s2 = sequenceOfAdha(removed);
  EXPECT_EQ(s0, 0);
  EXPECT_GT(s1, s0);
  EXPECT_GT(s2, s1) << "the removal is a change too";
  ASSERT_EQ(removed.hijriRevisions.size(), 1u);
  // The month before and the month: the days a removal moves.
  EXPECT_EQ(removed.hijriRevisions[0].from, hijriToJd(data.hijri, 1447, 11, 1));
  EXPECT_EQ(removed.hijriRevisions[0].to, hijriToJd(data.hijri, 1448, 1, 1) - 1);
}

TEST(HolidayCalendar, TheNextTwelveMonthsEndTheDayBeforeTheSameDayAYearLater) {
  struct Case {
    CalendarDate from, last;  // Persian dates
  } cases[] = {
      {{1405, 10, 11}, {1406, 10, 10}}, {{1405, 1, 1}, {1405, 12, 29}},  // 1405 is no leap year
      {{1403, 12, 30}, {1404, 12, 29}},                                  // no 30 Esfand in 1404: its last day
      {{1404, 12, 29}, {1405, 12, 28}}, {{1405, 6, 31}, {1406, 6, 30}},
  };
  for (const Case& c : cases) {
    const DayRange r = twelveMonthsFrom(jalaliToJd(c.from.year, c.from.month, c.from.day));
    EXPECT_EQ(r.first, jalaliToJd(c.from.year, c.from.month, c.from.day));
    EXPECT_EQ(r.last, jalaliToJd(c.last.year, c.last.month, c.last.day))
        << c.from.year << "/" << c.from.month << "/" << c.from.day;
  }
}

TEST(HolidayCalendar, ARangeTakesTheEventsOfEveryYearItTouchesWithinItsDays) {
  std::vector<int32_t> asked;
  // Two events a year: on 1 Farvardin and on 1 Mehr.
  const auto eventsOfYear = [&asked](int32_t year) {
    asked.push_back(year);
    std::vector<CalendarEvent> events;
    for (const int32_t month : {1, 7}) {
      const JulianDay day = jalaliToJd(year, month, 1);
      events.push_back({day, HolidaySource::ShippedPersian, OccasionCalendar::Persian, jdToJalali(day), u"x",
                        true, false});
    }
    return events;
  };
  const DayRange range = twelveMonthsFrom(jalaliToJd(1405, 7, 1));  // 1 Mehr 1405 .. 30 Shahrivar 1406
  std::vector<JulianDay> days;
  for (const CalendarEvent& e : rangeEvents(range, eventsOfYear)) days.push_back(e.day);
  EXPECT_EQ(days, (std::vector<JulianDay>{jalaliToJd(1405, 7, 1), jalaliToJd(1406, 1, 1)}));
  EXPECT_EQ(asked, (std::vector<int32_t>{1405, 1406}));
  asked.clear();
  EXPECT_TRUE(rangeEvents(DayRange{jalaliToJd(1405, 7, 2), jalaliToJd(1405, 12, 29)}, eventsOfYear).empty());
  EXPECT_EQ(asked, (std::vector<int32_t>{1405}));
}

TEST(HolidayCalendar, ARangeMustLieInTheHijriTableAndRunForwards) {
  HijriLimits limits{};
  limits.minJulianday = 2460000;
  limits.maxJulianday = 2461000;
  EXPECT_TRUE(daysInHijriRange(limits, {2460000, 2461000}));
  EXPECT_TRUE(daysInHijriRange(limits, {2460500, 2460500}));
  EXPECT_FALSE(daysInHijriRange(limits, {2459999, 2460500}));
  EXPECT_FALSE(daysInHijriRange(limits, {2460500, 2461001}));
  EXPECT_FALSE(daysInHijriRange(limits, {2460600, 2460500}));
  EXPECT_FALSE(daysInHijriRange(HijriLimits{}, {2460500, 2460600}));  // no table
  EXPECT_EQ(rangeCalendarName(HolidaysName, {jalaliToJd(1405, 10, 11), jalaliToJd(1406, 10, 10)}),
            u"تعطیلات ۱۴۰۵/۱۰/۱۱ تا ۱۴۰۶/۱۰/۱۰");
}

// A personal occasion of every month is one event a month, one of one year
// an event in that year alone, each with a UID of its own beside a yearly
// occasion of the same day.
TEST(HolidayCalendar, RepeatsBecomeOneEventPerDayTheyFallOn) {
  MemoryDataFiles files;
  files.setPersonal("[07]\n14=yearly,0\n[0monthly]\n14=rent,0\n[07-1405]\n14=once,0\n");
  ExportSources sources;
  sources.withPersonal = true;
  const auto count = [](const std::vector<CalendarEvent>& events, std::u16string_view text) {
    return std::count_if(events.begin(), events.end(),
                         [&](const CalendarEvent& e) { return e.text == text; });
  };
  const std::vector<CalendarEvent> year = yearEvents(files.data(), 1405, sources);
  EXPECT_EQ(count(year, u"rent"), 12);
  EXPECT_EQ(count(year, u"yearly"), 1);
  EXPECT_EQ(count(year, u"once"), 1);
  EXPECT_EQ(count(yearEvents(files.data(), 1406, sources), u"once"), 0);
  const std::vector<std::string> uids = propertyValues(icalendarText(1405, year), "UID");
  EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
}

}  // namespace
