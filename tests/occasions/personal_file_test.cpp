/*
 * Exercises the editing of a personal occasions file held as bytes in memory: entries are
 * validated, edits are applied to file bytes, and the result is read back or compared line by
 * line. The small builders make entries and edits, applyPersonalEdit returns either new bytes or a
 * refusal with a message, and the reading functions confirm what a later lookup or listing would
 * find. Rows read from a file remember their lines, so an edit built from a row can aim at one
 * line where several share a day. Tests share constant sample files but no mutable state, and
 * chained edits pass the bytes of one result into the next.
 */
#include "occasions/personal_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "reader/text_decoding.h"
#include "occasions/occasions.h"
#include "text/utf8.h"

namespace {

// Leaves the edit's lines at their default, so the target has to be found by matching the before
// entry. Edits meant for one particular line go through rowEdit, which fills them in.
PersonalEdit edit(PersonalEditKind kind, PersonalEntry before, PersonalEntry after) {
  PersonalEdit e;
  e.kind = kind;
  e.before = std::move(before);
  e.after = std::move(after);
  return e;
}

// The braces fill the members by position, so their order must match the declaration of
// PersonalEntry. Repeat, year and lead days keep their defaults; tests that need them set them on
// the returned entry.
PersonalEntry entry(OccasionCalendar calendar, int32_t month, int32_t day, std::u16string text,
                    int32_t flag = 0) {
  return {calendar, month, day, std::move(text), flag};
}

// A message that must be empty (part empty) or name part.
void expectSays(const std::u16string& message, const std::u16string& part, const PersonalEntry& e) {
  const std::string where = std::to_string(e.month) + "/" + std::to_string(e.day) + " " + toUtf8(e.text);
  // An empty part needs its own branch: find with an empty string succeeds at position 0 in every
  // message, so an unwanted message would pass unnoticed.
  if (part.empty()) {
    EXPECT_EQ(message, u"") << where;
  } else {
    EXPECT_NE(message.find(part), std::u16string::npos) << where << ": " << toUtf8(message);
  }
}

TEST(PersonalFile, CheckNamesWhatIsWrong) {
  using C = OccasionCalendar;
  // Exactly at the limit, which the expected message below gives as 77. The table accepts this
  // text and refuses it with one more letter, pinning both sides of the boundary.
  const std::u16string longest(MaxPersonalTextLength, u'ب');
  // The refused rows have one fault apiece, so the expected words show which rule fired. Day
  // limits follow the longest form of a month: Persian 12/30 and Gregorian 2/29 pass because leap
  // years have them, while Persian 7/31 fails with "1 to 30". A text made only of direction marks
  // and odd spaces counts as invisible, but one real letter between two marks is enough to pass.
  struct Case {
    PersonalEntry e;
    std::u16string messageHas;  // empty: the entry is fine
  } cases[] = {
      {entry(C::Persian, 12, 30, u"سالگرد"), u""},
      {entry(C::Persian, 6, 31, u"x", 1), u""},
      {entry(C::Persian, 7, 31, u"x"), u"1 to 30"},
      {entry(C::Gregorian, 2, 29, u"leap"), u""},
      {entry(C::Gregorian, 2, 30, u"x"), u"1 to 29"},
      {entry(C::Hijri, 2, 30, u"x"), u""},
      {entry(C::Hijri, 1, 31, u"x"), u"1 to 30"},
      {entry(C::Persian, 13, 1, u"x"), u"month"},
      {entry(C::Persian, 1, 0, u"x"), u"day"},
      {entry(static_cast<C>(3), 1, 1, u"x"), u"calendar"},
      {entry(C::Persian, 1, 1, u"x", 2), u"holiday"},
      {entry(C::Persian, 1, 1, u"   "), u"Type"},
      {entry(C::Persian, 1, 1, u"two\nlines"), u"one line"},
      {entry(C::Persian, 1, 1, u"tab\there"), u"one line"},
      {entry(C::Persian, 1, 1, u"lone \xD800 half"), u"cannot be saved"},
      {entry(C::Persian, 1, 1, longest), u""},
      {entry(C::Persian, 1, 1, longest + u"ب"), u"at most 77"},
      {entry(C::Persian, 1, 1, u"a=b, c,d"), u""},
      {entry(C::Persian, 1, 1, u"\u200F"), u"invisible"},
      {entry(C::Persian, 1, 1, u"\u200C\u200F\u00A0\uFEFF\u2066"), u"invisible"},
      {entry(C::Persian, 1, 1, u"\u200F\u0633\u200F"), u""},
  };
  for (const Case& c : cases) expectSays(checkPersonalEntry(c.e), c.messageHas, c.e);
}

TEST(PersonalFile, DaysShownOnlyInSomeYearsGetANote) {
  using C = OccasionCalendar;
  // Some of these dates also pass the check above, so a note informs and does not refuse. The rows
  // without a note sit next to the ones with it: Persian 12/30 gets one, 12/29 does not, and 6/31
  // does not because that month has 31 days in every year.
  struct Case {
    PersonalEntry e;
    std::u16string noteHas;  // empty: no note
  } cases[] = {
      {entry(C::Persian, 12, 30, u"x"), u"leap years"},
      {entry(C::Gregorian, 2, 29, u"x"), u"leap years"},
      {entry(C::Hijri, 9, 30, u"x"), u"only in some years"},
      {entry(C::Hijri, 2, 30, u"x"), u"only in some years"},
      {entry(C::Persian, 12, 29, u"x"), u""},
      {entry(C::Persian, 6, 31, u"x"), u""},
      {entry(C::Gregorian, 2, 28, u"x"), u""},
      {entry(C::Gregorian, 3, 29, u"x"), u""},
      {entry(C::Hijri, 9, 29, u"x"), u""},
  };
  for (const Case& c : cases) expectSays(personalEntryNote(c.e), c.noteHas, c.e);
}

TEST(PersonalFile, TypedDaysReadInEveryDigitScript) {
  // Zero stands for "not a day", which works because days start at 1. Surrounding spaces are
  // ignored and scripts may mix, so 1 followed by a Persian 2 gives 12. The last row is worth 1 as
  // a number but has three digits and gives 0, so the length is limited as well as the value.
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"5", 5},
      {u"\u06F5", 5},
      {u"\u0665", 5},
      {u" \u06F3\u06F1 ", 31},
      {u"1\u06F2", 12},
      {u"09", 9},
      {u"", 0},
      {u"32", 0},
      {u"\u06F0", 0},
      {u"-1", 0},
      {u"1a", 0},
      {u"100", 0},
      {u"\u06F5\u06F5\u06F5", 0},
      {u"\u0030\u0660\u06F1", 0},
  };
  for (const auto& [typed, day] : cases) EXPECT_EQ(typedDayNumber(typed), day) << toUtf8(typed);
}

// The field lets through, as they are typed, exactly the digits it reads.
TEST(PersonalFile, TheDayFieldTakesTheDigitsOfEveryScriptItReads) {
  // The refused characters next to the digit ranges catch an off-by-one: U+06EF and U+06FA lie
  // just outside the Persian digits and U+066A just after the Arabic ones. U+0966 is a digit too,
  // but of a script the field does not read. Backspace and Ctrl+V arrive as characters and must
  // pass, or correcting and pasting would stop working.
  const std::pair<char16_t, bool> cases[] = {
      {u'0', true},       {u'9', true},       {u'\u06F0', true},  {u'\u06F9', true},
      {u'\u0660', true},  {u'\u0669', true},  {u'\b', true},      {0x16, true},  // Ctrl+V
      {u'a', false},      {u' ', false},      {u'/', false},      {u':', false},
      {u'\u06EF', false}, {u'\u06FA', false}, {u'\u066A', false}, {u'\u0966', false},
  };
  for (const auto& [typed, accepted] : cases) {
    EXPECT_EQ(isDayFieldKey(typed), accepted) << static_cast<int>(typed);
    // Control characters are accepted keys but not digits, so they skip the reading check. The
    // leading 1 is there for the zeros: "0" alone reads as no day, while "10" reads as 10 and "19"
    // as 19.
    if (accepted && typed >= 0x20) {
      EXPECT_GT(typedDayNumber(std::u16string{u'1', typed}), 0) << static_cast<int>(typed);
    }
  }
}

// The same Persian text, a comment "ماه" and "تولد مادر", in the two
// encodings a user's Notepad writes without a mark.
const std::string PersianUtf8 = "; " + toUtf8(u"ماه") + "\r\n[01]\r\n5=" + toUtf8(u"تولد مادر") + ",0\r\n";
// A hex escape takes in every hex digit that follows it. Here a comma, a space, a backslash or the
// closing quote ends each one; a digit or a letter from a to f placed right after an escape would
// change the byte.
const std::string PersianWindows1256 = "; \xE3\xC7\xE5\r\n[01]\r\n5=\xCA\xE6\xE1\xCF \xE3\xC7\xCF\xD1,0\r\n";

TEST(PersonalFile, AFileInAGuessedEncodingIsNeverRewrittenSilently) {
  // One stray byte in the comment.
  const std::string stray = PersianUtf8.substr(0, 2) + "\xFF" + PersianUtf8.substr(2);
  // Three outcomes are told apart: Exact files are rewritten freely, Windows-1256 files are
  // converted but with the original kept, and damaged files are refused.
  struct Case {
    const char* name;
    std::string file;
    PersonalFileEncoding encoding;
  } cases[] = {
      {"UTF-8 without a mark", PersianUtf8, PersonalFileEncoding::Exact},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + PersianUtf8, PersonalFileEncoding::Exact},
      {"ASCII", "[01]\r\n5=five,0\r\n", PersonalFileEncoding::Exact},
      {"Windows-1256", PersianWindows1256, PersonalFileEncoding::Windows1256},
      {"UTF-8 with a stray byte", stray, PersonalFileEncoding::DamagedUtf8},
      {"UTF-8 with its mark and a stray byte", "\xEF\xBB\xBF" + stray, PersonalFileEncoding::DamagedUtf8},
  };
  // Day 9 is free in every file of the table and section 01 exists in all of them, so a refusal
  // can come only from the encoding.
  const PersonalEdit add = edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Persian, 1, 9, u"نه"));
  for (const Case& c : cases) {
    EXPECT_EQ(personalFileEncoding(c.file), c.encoding) << c.name;
    const PersonalEditResult r = applyPersonalEdit(c.file, add);
    if (c.encoding == PersonalFileEncoding::DamagedUtf8) {
      EXPECT_FALSE(r.ok) << c.name;
      EXPECT_NE(r.message.find(u"line 1"), std::u16string::npos) << c.name << ": " << toUtf8(r.message);
      // Empty bytes on refusal leave the caller nothing to write over the user's file.
      EXPECT_TRUE(r.fileBytes.empty()) << c.name;
      continue;
    }
    // An assertion, not an expectation, because the checks after it read bytes that exist only
    // when the edit succeeded.
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_EQ(r.keepOriginal, c.encoding == PersonalFileEncoding::Windows1256) << c.name;
    EXPECT_EQ(profileStringOf(ProfileContent::parse(r.fileBytes).find(u"01", u"9")), u"نه,0") << c.name;
  }
  // Windows-1256 read right: the rewritten file says the same in UTF-8.
  const PersonalEditResult converted = applyPersonalEdit(PersianWindows1256, add);
  ASSERT_TRUE(converted.ok);
  EXPECT_NE(converted.fileBytes.find(toUtf8(u"5=تولد مادر,0")), std::string::npos);
  EXPECT_NE(converted.fileBytes.find(toUtf8(u"; ماه")), std::string::npos);
}

// What the lookups read back from the file the edit wrote.
std::u16string readBack(const std::string& file, std::u16string_view section, int32_t day) {
  return profileStringOf(ProfileContent::parse(file).find(section, itow(day)));
}

TEST(PersonalFile, SavedTextsReadBackWhole) {
  // Each text holds something the file format could mistake for its own syntax: an equals sign as
  // after the key, commas as before the flag, quotes around a value, a semicolon as before a
  // comment. The text ending in a comma is stored with two commas before its flag, and only the
  // last may be taken as the separator. The emoji takes two UTF-16 units, which must stay
  // together.
  const std::u16string texts[] = {u"تولد مریم",         u"a=b,c",
                                  u"ends with comma,",  u"\"quoted\"",
                                  u";not a comment",    std::u16string(MaxPersonalTextLength, u'ک'),
                                  u"emoji \xD83C\xDF82"};
  for (const std::u16string& text : texts) {
    for (int32_t flag : {0, 1}) {
      // Starting from an empty file, the edit also has to create the section and the mark.
      const PersonalEditResult r = applyPersonalEdit(
          "", edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Persian, 10, 1, text, flag)));
      ASSERT_TRUE(r.ok) << toUtf8(r.message);
      // A yearly section is named by a calendar digit and the month without padding: 0 for
      // Persian, 1 for Gregorian, 2 for Hijri. Persian month 10 is therefore 010, Gregorian 7 is
      // 17 and Hijri 9 is 29.
      const std::u16string value = readBack(r.fileBytes, u"010", 1);
      EXPECT_EQ(occasionText(value), text);
      EXPECT_EQ(occasionFlag(value), flag);
      EXPECT_EQ(r.fileBytes.substr(0, 3), "\xEF\xBB\xBF");
    }
  }
}

// A file as a user might have edited it: comments, odd spacing, LF line ends.
constexpr std::string_view HandEdited =
    "; mine\n[01]\n5 = old five,0\n; keep this\n\n[17]\n4=independence,0\n";

TEST(PersonalFile, EditsChangeOnlyTheLinesOfTheDay) {
  using K = PersonalEditKind;
  // The file writes this line with spaces around the equals sign. The entry has none, because it
  // must equal what the reader makes of the line, not the line's own spelling.
  const PersonalEntry five = entry(OccasionCalendar::Persian, 1, 5, u"old five");
  // Untouched lines keep their odd spacing, but every line end becomes CRLF. A new day goes after
  // the last non-blank line of its section, so 9=nine lands below "; keep this" and above the
  // blank line. A new section goes to the end of the file after a blank line, and a section that
  // loses its last day goes together with its header and the blank line before it.
  struct Case {
    const char* name;
    PersonalEdit edit;
    std::string expected;
  } cases[] = {
      {"add to a section", edit(K::Add, {}, entry(OccasionCalendar::Persian, 1, 9, u"nine", 1)),
       "; mine\r\n[01]\r\n5 = old five,0\r\n; keep this\r\n9=nine,1\r\n\r\n[17]\r\n4=independence,0\r\n"},
      {"add a section", edit(K::Add, {}, entry(OccasionCalendar::Hijri, 9, 1, u"ramadan")),
       "; mine\r\n[01]\r\n5 = old five,0\r\n; keep this\r\n\r\n[17]\r\n4=independence,0\r\n"
       "\r\n[29]\r\n1=ramadan,0\r\n"},
      {"change in place", edit(K::Change, five, entry(OccasionCalendar::Persian, 1, 5, u"new five", 1)),
       "; mine\r\n[01]\r\n5=new five,1\r\n; keep this\r\n\r\n[17]\r\n4=independence,0\r\n"},
      {"change the day", edit(K::Change, five, entry(OccasionCalendar::Gregorian, 7, 5, u"moved")),
       "; mine\r\n[01]\r\n; keep this\r\n\r\n[17]\r\n4=independence,0\r\n5=moved,0\r\n"},
      {"remove", edit(K::Remove, five, {}),
       "; mine\r\n[01]\r\n; keep this\r\n\r\n[17]\r\n4=independence,0\r\n"},
      {"remove the last day of a section",
       edit(K::Remove, entry(OccasionCalendar::Gregorian, 7, 4, u"independence"), {}),
       "; mine\r\n[01]\r\n5 = old five,0\r\n; keep this\r\n"},
      {"move the last day out of its section",
       edit(K::Change, entry(OccasionCalendar::Gregorian, 7, 4, u"independence"),
            entry(OccasionCalendar::Persian, 1, 4, u"moved")),
       "; mine\r\n[01]\r\n5 = old five,0\r\n; keep this\r\n4=moved,0\r\n"},
  };
  for (const Case& c : cases) {
    const PersonalEditResult r = applyPersonalEdit(HandEdited, c.edit);
    ASSERT_TRUE(r.ok) << c.name << ": " << toUtf8(r.message);
    // Comparing the whole file, not just the edited day, is what shows that comments and other
    // sections survived.
    EXPECT_EQ(r.fileBytes, "\xEF\xBB\xBF" + c.expected) << c.name;
  }
}

TEST(PersonalFile, AnOccupiedDayOrABadEntryIsRefusedWithAReason) {
  using K = PersonalEditKind;
  const PersonalEntry five = entry(OccasionCalendar::Persian, 1, 5, u"old five");
  // The first two aim at day 5, which is taken. The second moves an occasion that does exist, so
  // the refusal comes from its target and not from a failed search. The third uses the free day 6
  // and fails on its empty text alone.
  const PersonalEdit refused[] = {
      edit(K::Add, {}, entry(OccasionCalendar::Persian, 1, 5, u"again")),
      edit(K::Change, entry(OccasionCalendar::Gregorian, 7, 4, u"independence"),
           entry(OccasionCalendar::Persian, 1, 5, u"onto five")),
      edit(K::Add, {}, entry(OccasionCalendar::Persian, 1, 6, u"")),
  };
  // Within this loop the name edit is the element and hides the helper function; the call after
  // the loop reaches the helper again.
  for (const PersonalEdit& edit : refused) {
    const PersonalEditResult r = applyPersonalEdit(HandEdited, edit);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(r.fileBytes.empty());
  }
  // A change that changes nothing writes nothing.
  const PersonalEditResult unchanged = applyPersonalEdit(HandEdited, edit(K::Change, five, five));
  EXPECT_FALSE(unchanged.ok);
  EXPECT_NE(unchanged.message.find(u"Nothing was changed"), std::u16string::npos);
  EXPECT_TRUE(unchanged.fileBytes.empty());
}

TEST(PersonalFile, AChangeAppliesOnlyToTheOccasionAsListed) {
  using K = PersonalEditKind;
  // The dialog listed "old five"; the file now holds something else on that day, or nothing.
  const PersonalEntry listed = entry(OccasionCalendar::Persian, 1, 5, u"old five");
  // Four ways for the listed entry to be gone: another text, another flag, another day, and an
  // empty file. The second differs only in its flag, 1 instead of 0, so the flag belongs to the
  // match as much as the text does.
  const std::string files[] = {"[01]\n5=changed by hand,0\n", "[01]\n5=old five,1\n", "[01]\n6=another,0\n",
                               ""};
  for (const std::string& file : files) {
    // Both edits must fail the same way. A change that skipped the comparison would overwrite what
    // the user typed by hand.
    for (const PersonalEdit& e :
         {edit(K::Remove, listed, {}),
          edit(K::Change, listed, entry(OccasionCalendar::Persian, 1, 5, u"new five"))}) {
      const PersonalEditResult r = applyPersonalEdit(file, e);
      EXPECT_FALSE(r.ok) << file;
      EXPECT_NE(r.message.find(u"no longer"), std::u16string::npos) << file;
      EXPECT_TRUE(r.fileBytes.empty()) << file;
    }
  }
}

TEST(PersonalFile, AChangeMadeByHandMeanwhileIsKept) {
  // The dialog listed the file before the user added day 7 by hand; the
  // dialog's change of day 5 keeps day 7.
  const std::string meanwhile = std::string(HandEdited) + "[01]\n7=ignored twin section,0\n";
  const std::string edited = "[01]\n7=by hand,0\n5=old five,0\n";
  const PersonalEditResult r = applyPersonalEdit(
      edited, edit(PersonalEditKind::Change, entry(OccasionCalendar::Persian, 1, 5, u"old five"),
                   entry(OccasionCalendar::Persian, 1, 5, u"changed")));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(readBack(r.fileBytes, u"01", 7), u"by hand,0");
  EXPECT_EQ(readBack(r.fileBytes, u"01", 5), u"changed,0");
  // Only the first of two equal sections is seen, so only it is edited.
  const PersonalEditResult twin = applyPersonalEdit(
      meanwhile, edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Persian, 1, 7, u"seen")));
  ASSERT_TRUE(twin.ok);
  EXPECT_EQ(readBack(twin.fileBytes, u"01", 7), u"seen,0");
}

TEST(PersonalFile, SafarDaysGoUnderBothSafarSections) {
  // Safar has 29 or 30 days depending on the year, and each form has a section of its own. A day
  // up to 29 exists in both forms and is written twice.
  const PersonalEditResult r = applyPersonalEdit(
      "", edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Hijri, 2, 28, u"arbaeen")));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(readBack(r.fileBytes, u"22a", 28), u"arbaeen,0");
  EXPECT_EQ(readBack(r.fileBytes, u"22b", 28), u"arbaeen,0");
  const PersonalEditResult thirtieth = applyPersonalEdit(
      r.fileBytes, edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Hijri, 2, 30, u"last")));
  ASSERT_TRUE(thirtieth.ok);
  // A Safar of 29 days has no 30th, so this section must not receive the line.
  EXPECT_EQ(readBack(thirtieth.fileBytes, u"22a", 30), u"");
  EXPECT_EQ(readBack(thirtieth.fileBytes, u"22b", 30), u"last,0");
  const std::vector<PersonalEntry> listed = readPersonalEntries(thirtieth.fileBytes);
  // Three lines give two entries: the 28th stands in both sections but is listed once, the 30th
  // stands in one.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], entry(OccasionCalendar::Hijri, 2, 28, u"arbaeen"));
  // Removing the single listed entry has to take the 28th out of both sections, leaving the 30th
  // as the one entry.
  const PersonalEditResult removed =
      applyPersonalEdit(thirtieth.fileBytes, edit(PersonalEditKind::Remove, listed[0], {}));
  ASSERT_TRUE(removed.ok);
  EXPECT_EQ(readPersonalEntries(removed.fileBytes).size(), 1u);
}

// The edit the dialog makes of a listed row.
PersonalEdit rowEdit(PersonalEditKind kind, const PersonalRow& row, PersonalEntry after = {}) {
  PersonalEdit e = edit(kind, row.entry, std::move(after));
  e.lines = row.lines;
  return e;
}

// The lines of a file the edit wrote, without its mark and line ends.
std::vector<std::string> linesOf(const std::string& file) {
  std::vector<std::string> lines;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  const std::string text = file.rfind("\xEF\xBB\xBF", 0) == 0 ? file.substr(3) : file;
  size_t start = 0;
  // For "a\r\nb\r\n" the ends are found at 1 and 4 and the next starts are 3 and 6; the search
  // from 6 finds nothing and stops the loop.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Three occasions on 5 Safar, one for each form of the month.
const std::string ThreeSafars =
    "[01]\n5=Alpha,0\n[22a]\n5=Short-Safar text,0\n[22b]\n5=Long-Safar text,1\n[22]\n5=Untabled,0\n";

TEST(PersonalFile, EachSafarSectionIsARowOfItsOwn) {
  const std::vector<PersonalRow> rows = readPersonalRows(ThreeSafars);
  ASSERT_EQ(rows.size(), 4u);
  // Rows come in file order, so this list follows the sections of ThreeSafars: 01, 22a, 22b and
  // 22.
  const PersonalRowShows shows[] = {PersonalRowShows::EveryYear, PersonalRowShows::SafarOf29Days,
                                    PersonalRowShows::SafarOf30Days, PersonalRowShows::SafarUntabled};
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].shows, shows[i]) << i;
  EXPECT_EQ(rows[2].entry, entry(OccasionCalendar::Hijri, 2, 5, u"Long-Safar text", 1));
  // Removing or changing a row in place touches its own section alone. Moving the long form to day
  // 6 differs: its old line goes, but the new entry is an ordinary day of Safar and is filed under
  // both 22a and 22b. The other two texts on day 5 stay.
  struct Case {
    const char* name;
    PersonalEdit edit;
    std::vector<std::string> expected;
  } cases[] = {
      {"remove the short form",
       rowEdit(PersonalEditKind::Remove, rows[1]),
       {"[01]", "5=Alpha,0", "[22b]", "5=Long-Safar text,1", "[22]", "5=Untabled,0"}},
      {"remove the long form",
       rowEdit(PersonalEditKind::Remove, rows[2]),
       {"[01]", "5=Alpha,0", "[22a]", "5=Short-Safar text,0", "[22]", "5=Untabled,0"}},
      {"change the short form",
       rowEdit(PersonalEditKind::Change, rows[1], entry(OccasionCalendar::Hijri, 2, 5, u"Edited")),
       {"[01]", "5=Alpha,0", "[22a]", "5=Edited,0", "[22b]", "5=Long-Safar text,1", "[22]", "5=Untabled,0"}},
      {"move the long form to another day",
       rowEdit(PersonalEditKind::Change, rows[2], entry(OccasionCalendar::Hijri, 2, 6, u"Moved")),
       {"[01]", "5=Alpha,0", "[22a]", "5=Short-Safar text,0", "6=Moved,0", "[22b]", "6=Moved,0", "[22]",
        "5=Untabled,0"}},
  };
  for (const Case& c : cases) {
    const PersonalEditResult r = applyPersonalEdit(ThreeSafars, c.edit);
    ASSERT_TRUE(r.ok) << c.name << ": " << toUtf8(r.message);
    EXPECT_EQ(linesOf(r.fileBytes), c.expected) << c.name;
  }
  // A day the dialog filed under both forms is one row, edited as one.
  const PersonalEditResult added =
      applyPersonalEdit("", edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Hijri, 2, 9, u"both")));
  ASSERT_TRUE(added.ok);
  const std::vector<PersonalRow> twin = readPersonalRows(added.fileBytes);
  ASSERT_EQ(twin.size(), 1u);
  EXPECT_EQ(twin[0].shows, PersonalRowShows::EveryYear);
  EXPECT_EQ(twin[0].lines.size(), 2u);
}

TEST(PersonalFile, EveryLineOfADayIsARowAndOnlyItsOwnLineIsEdited) {
  const std::string file = "[01]\n5=Ali birthday,0\n5=Sara birthday,0\n[02]\n1=x,0\n[01]\n5=Twin section,0\n";
  const std::vector<PersonalRow> rows = readPersonalRows(file);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].shows, PersonalRowShows::EveryYear);
  EXPECT_EQ(rows[1].shows, PersonalRowShows::Never);  // the first line of a day wins
  EXPECT_EQ(rows[3].shows, PersonalRowShows::Never);  // so does the first section of a name
  // Listing entries leaves out the rows that never show, so of the four rows only Ali's and the
  // one in section 02 remain.
  EXPECT_EQ(readPersonalEntries(file).size(), 2u);
  // Changing the second line keeps day 5 although Ali's line holds that day too: an edit in place
  // is not refused as occupied. Removing the twin section's line also removes that second header,
  // as it had no other line, and leaves the first section 01 alone.
  struct Case {
    const char* name;
    PersonalEdit edit;
    std::vector<std::string> expected;
  } cases[] = {
      {"remove the first",
       rowEdit(PersonalEditKind::Remove, rows[0]),
       {"[01]", "5=Sara birthday,0", "[02]", "1=x,0", "[01]", "5=Twin section,0"}},
      {"remove the second",
       rowEdit(PersonalEditKind::Remove, rows[1]),
       {"[01]", "5=Ali birthday,0", "[02]", "1=x,0", "[01]", "5=Twin section,0"}},
      {"change the second",
       rowEdit(PersonalEditKind::Change, rows[1], entry(OccasionCalendar::Persian, 1, 5, u"Sara", 1)),
       {"[01]", "5=Ali birthday,0", "5=Sara,1", "[02]", "1=x,0", "[01]", "5=Twin section,0"}},
      {"remove the twin section's line",
       rowEdit(PersonalEditKind::Remove, rows[3]),
       {"[01]", "5=Ali birthday,0", "5=Sara birthday,0", "[02]", "1=x,0"}},
  };
  for (const Case& c : cases) {
    const PersonalEditResult r = applyPersonalEdit(file, c.edit);
    ASSERT_TRUE(r.ok) << c.name << ": " << toUtf8(r.message);
    EXPECT_EQ(linesOf(r.fileBytes), c.expected) << c.name;
  }
  // The only line of a section moved to another day: the new line goes where
  // the old one was, not into a later section of that name the reader never
  // saw, over a line of that day there.
  const std::string single = "[01]\n6=only,0\n[02]\n1=x,0\n[01]\n5=hidden,0\n";
  // The hidden line for day 5 does not make the day occupied, since a lookup would not find it.
  // The header of the first section stays because the moved line replaces the old one there.
  const PersonalEditResult moved =
      applyPersonalEdit(single, rowEdit(PersonalEditKind::Change, readPersonalRows(single)[0],
                                        entry(OccasionCalendar::Persian, 1, 5, u"moved")));
  ASSERT_TRUE(moved.ok) << toUtf8(moved.message);
  EXPECT_EQ(linesOf(moved.fileBytes),
            (std::vector<std::string>{"[01]", "5=moved,0", "[02]", "1=x,0", "[01]", "5=hidden,0"}));
  // Once Ali's line is gone, Sara's shows.
  const PersonalEditResult removed = applyPersonalEdit(file, rowEdit(PersonalEditKind::Remove, rows[0]));
  EXPECT_EQ(readPersonalEntries(removed.fileBytes)[0],
            entry(OccasionCalendar::Persian, 1, 5, u"Sara birthday"));
}

TEST(PersonalFile, ARowIsFoundWhereHandEditsMovedItAndNowhereElse) {
  const std::string file = "[01]\n5=Ali,0\n5=Sara,0\n";
  const std::vector<PersonalRow> rows = readPersonalRows(file);
  ASSERT_EQ(rows.size(), 2u);
  // A line added above by hand: the second row is still Sara's line.
  const PersonalEditResult moved =
      applyPersonalEdit("; by hand\n" + file, rowEdit(PersonalEditKind::Remove, rows[1]));
  ASSERT_TRUE(moved.ok) << toUtf8(moved.message);
  EXPECT_EQ(linesOf(moved.fileBytes), (std::vector<std::string>{"; by hand", "[01]", "5=Ali,0"}));
  // The same place with another text is another row.
  const PersonalEditResult changed =
      applyPersonalEdit("[01]\n5=Ali,0\n5=Sara,1\n", rowEdit(PersonalEditKind::Remove, rows[1]));
  EXPECT_FALSE(changed.ok);
  EXPECT_NE(changed.message.find(u"no longer"), std::u16string::npos);
}

TEST(PersonalFile, ALineLongerThanTheReaderReadsIsNeverCut) {
  // With its comma and flag this value has 101 characters. The one checked below has 77 + 2 = 79
  // and is read whole, so the longest permitted text still leaves room for the flag.
  const std::string text(99, 'x');
  const std::string file = "[01]\n5=" + text + ",1\n";
  const std::vector<PersonalRow> rows = readPersonalRows(file);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].cut);
  EXPECT_FALSE(readPersonalRows("[01]\n5=" + std::string(77, 'x') + ",1\n")[0].cut);
  const PersonalEntry edited = entry(OccasionCalendar::Persian, 1, 5, u"short now");
  // The row's entry holds just the part that was read, and saving it would replace the full line
  // with the shortened one. Both edits are refused, the one that repeats the entry and the one
  // with a new text.
  for (const PersonalEdit& e : {rowEdit(PersonalEditKind::Change, rows[0], rows[0].entry),
                                rowEdit(PersonalEditKind::Change, rows[0], edited)}) {
    const PersonalEditResult r = applyPersonalEdit(file, e);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(u"Nothing was changed"), std::u16string::npos) << toUtf8(r.message);
    EXPECT_TRUE(r.fileBytes.empty());
  }
  // Removing it is what the user asked for.
  EXPECT_TRUE(applyPersonalEdit(file, rowEdit(PersonalEditKind::Remove, rows[0])).ok);
}

// The bytes of a text in UTF-16, with or without its mark.
std::string utf16(std::u16string_view text, bool bigEndian, bool mark) {
  std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
  for (const char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    // The braces build a string of these two characters; parentheses would mean a count and a fill
    // character. The letter U+0645 becomes 06 45 in big-endian order and 45 06 in little-endian.
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

TEST(PersonalFile, Utf16IsReadWholeAndConvertedOnlyWithItsOriginalKept) {
  const std::u16string text =
      u"; \u0645\u0627\u0647\r\n[01]\r\n5=\u062A\u0648\u0644\u062F \xD83C\xDF82,1\r\n";
  const PersonalEdit add = edit(PersonalEditKind::Add, {}, entry(OccasionCalendar::Persian, 1, 9, u"نه"));
  // Covers the four combinations of byte order and mark. Without a mark the encoding has to be
  // recognised from the bytes alone.
  for (const bool bigEndian : {false, true}) {
    for (const bool mark : {true, false}) {
      const std::string file = utf16(text, bigEndian, mark);
      const std::string name =
          std::string(bigEndian ? "BE" : "LE") + (mark ? " with" : " without") + " its mark";
      EXPECT_EQ(personalFileEncoding(file), PersonalFileEncoding::Utf16) << name;
      ASSERT_EQ(readPersonalEntries(file).size(), 1u) << name;
      EXPECT_EQ(readPersonalEntries(file)[0],
                entry(OccasionCalendar::Persian, 1, 5, u"\u062A\u0648\u0644\u062F \xD83C\xDF82", 1))
          << name;
      const PersonalEditResult r = applyPersonalEdit(file, add);
      ASSERT_TRUE(r.ok) << name;
      // The edit writes UTF-8, so the user's file changes its encoding and its original has to be
      // kept, just as for Windows-1256.
      EXPECT_TRUE(r.keepOriginal) << name;
      EXPECT_EQ(r.originalEncoding, u"UTF-16") << name;
      // Comparing the whole decoded text shows that the comment and the emoji came through the
      // conversion and that day 9 is the one addition.
      EXPECT_EQ(decodeProfileText(r.fileBytes),
                u"; \u0645\u0627\u0647\r\n[01]\r\n5=\u062A\u0648\u0644\u062F \xD83C\xDF82,1\r\n9=نه,0\r\n")
          << name;
    }
  }
  // Half a character: refused with its line, as damaged UTF-8 is.
  const std::string loneSurrogate = utf16(u"[01]\r\n5=a\xD83C,0\r\n", false, true);
  const std::string oddByte = utf16(u"[01]\r\n5=a,0\r\n", false, true) + "x";
  // The odd byte leaves the last code unit incomplete. Dropping the first two bytes removes the
  // mark, so the damage must be noticed in a file without one as well.
  for (const std::string& damaged : {loneSurrogate, oddByte, loneSurrogate.substr(2)}) {
    EXPECT_EQ(personalFileEncoding(damaged), PersonalFileEncoding::DamagedUtf16);
    const PersonalEditResult r = applyPersonalEdit(damaged, add);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(u"UTF-16"), std::u16string::npos);
    EXPECT_TRUE(r.fileBytes.empty());
  }
  EXPECT_NE(personalFileProblem(loneSurrogate).find(u"line 2"), std::u16string::npos);
}

TEST(PersonalFile, ListingSeesWhatTheLookupsSee) {
  // Most lines here must be left out: one before any section, a second line for day 1, a key
  // written 05 where the lookup asks for 5, a twin section, and two names that are no month. In
  // 4="whole,0" the quotes enclose the entire value and are taken off before the flag is split
  // away; single quotes in 'quoted',0 end before the flag and stay part of the text.
  const std::string file =
      "2=before any section,0\n[01]\n1=first,1\n1=second,0\n05=leading zero,0\n[010]\n3='quoted',0\n4=\"whole,0\"\n"
      "[01]\n2=hidden twin,0\n[1x]\n1=not a month,0\n[013]\n1=no month 13,0\n";
  const std::vector<PersonalEntry> listed = readPersonalEntries(file);
  const std::vector<PersonalEntry> expected = {entry(OccasionCalendar::Persian, 1, 1, u"first", 1),
                                               entry(OccasionCalendar::Persian, 10, 3, u"'quoted'"),
                                               entry(OccasionCalendar::Persian, 10, 4, u"whole")};
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(occasionText(readBack(file, u"010", 4)), u"whole");
}

// An occasion of every month or of one year goes into its own section, is
// listed as such, and is changed and removed there alone.
TEST(PersonalFile, RepeatsHaveSectionsOfTheirOwn) {
  using K = PersonalEditKind;
  using C = OccasionCalendar;
  // Sets the fields that entry leaves at their defaults. The year matters for an occasion of one
  // year and stays 0 otherwise.
  const auto repeated = [](C calendar, int32_t month, int32_t day, std::u16string text, PersonalRepeat repeat,
                           int32_t year = 0) {
    PersonalEntry e = entry(calendar, month, day, std::move(text));
    e.repeat = repeat;
    e.year = year;
    return e;
  };
  const std::string yearly = "\xEF\xBB\xBF[07]\r\n14=yearly,0\r\n";
  // Month 1 is what the listing reports for a monthly occasion, so the comparison with the listed
  // entry further down depends on it.
  const PersonalEntry rent = repeated(C::Persian, 1, 14, u"rent", PersonalRepeat::Monthly);
  const PersonalEntry once = repeated(C::Hijri, 9, 14, u"once", PersonalRepeat::Once, 1448);
  PersonalEdit addRent = edit(K::Add, {}, rent);
  addRent.after.month = 7;  // the month chooser plays no part in a monthly occasion
  const PersonalEditResult withRent = applyPersonalEdit(yearly, addRent);
  ASSERT_TRUE(withRent.ok) << toUtf8(withRent.message);
  EXPECT_EQ(withRent.fileBytes, yearly + "\r\n[0monthly]\r\n14=rent,0\r\n");
  const PersonalEditResult withOnce = applyPersonalEdit(withRent.fileBytes, edit(K::Add, {}, once));
  ASSERT_TRUE(withOnce.ok) << toUtf8(withOnce.message);
  // The section joins the yearly name and the year: Hijri 9 gives 29, and 1448 follows the hyphen.
  // The same day 14 now stands in three sections without a clash, since each repeat is looked up
  // apart.
  EXPECT_EQ(withOnce.fileBytes, withRent.fileBytes + "\r\n[29-1448]\r\n14=once,0\r\n");
  const std::vector<PersonalEntry> listed = readPersonalEntries(withOnce.fileBytes);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1], rent);
  EXPECT_EQ(listed[2], once);
  // Taken away again, each leaves the file as it was before it came.
  const PersonalEditResult noOnce = applyPersonalEdit(withOnce.fileBytes, edit(K::Remove, once, {}));
  // Equal bytes mean that the header and the blank line before it went too, not just the day's
  // line.
  EXPECT_EQ(noOnce.fileBytes, withRent.fileBytes);
  const PersonalEditResult noRent = applyPersonalEdit(noOnce.fileBytes, edit(K::Remove, rent, {}));
  EXPECT_EQ(noRent.fileBytes, yearly);
  // A second of the same day and repeat is refused; so are a Gregorian
  // monthly occasion and a year that is none.
  for (const PersonalEntry& bad : {rent, repeated(C::Gregorian, 1, 3, u"x", PersonalRepeat::Monthly),
                                   repeated(C::Persian, 1, 3, u"x", PersonalRepeat::Once, 0)}) {
    const PersonalEditResult r = applyPersonalEdit(withOnce.fileBytes, edit(K::Add, {}, bad));
    EXPECT_FALSE(r.ok) << toUtf8(bad.text);
    EXPECT_FALSE(r.message.empty());
  }
  // The 31st of every month is allowed, with a word about shorter months.
  const PersonalEntry last = repeated(C::Hijri, 1, 31, u"last", PersonalRepeat::Monthly);
  EXPECT_EQ(checkPersonalEntry(last), u"");
  EXPECT_NE(personalEntryNote(last).find(u"last day"), std::u16string::npos);
}

// A lead time lives in [remind] beside the occasion: written with it,
// changed with it and gone with it.
TEST(PersonalFile, ALeadTimeGoesWithItsOccasion) {
  using K = PersonalEditKind;
  const std::string start = "\xEF\xBB\xBF[07]\r\n14=yearly,0\r\n";
  PersonalEntry aunt = entry(OccasionCalendar::Persian, 7, 20, u"aunt");
  aunt.leadDays = 3;
  const PersonalEditResult added = applyPersonalEdit(start, edit(K::Add, {}, aunt));
  ASSERT_TRUE(added.ok) << toUtf8(added.message);
  // The key in the remind section joins the occasion's section name and its day, so day 20 of
  // section 07 with a lead of 3 days is 07.20=3.
  EXPECT_EQ(added.fileBytes, "\xEF\xBB\xBF[07]\r\n14=yearly,0\r\n20=aunt,0\r\n\r\n[remind]\r\n07.20=3\r\n");
  const std::vector<PersonalEntry> listed = readPersonalEntries(added.fileBytes);
  ASSERT_EQ(listed.size(), 2u);
  // An occasion without a line in the remind section reads as a lead of 0.
  EXPECT_EQ(listed[0].leadDays, 0);
  EXPECT_EQ(listed[1], aunt);
  PersonalEntry moved = aunt;
  moved.day = 21;
  moved.leadDays = 7;
  // Moving from day 20 to 21 must rename the key as well as change its value. A leftover 07.20
  // would belong to a day with no occasion.
  const PersonalEditResult changed = applyPersonalEdit(added.fileBytes, edit(K::Change, aunt, moved));
  EXPECT_EQ(changed.fileBytes, "\xEF\xBB\xBF[07]\r\n14=yearly,0\r\n21=aunt,0\r\n\r\n[remind]\r\n07.21=7\r\n");
  PersonalEntry none = moved;
  none.leadDays = 0;
  // A lead of 0 is stored as no line at all, and the emptied remind section goes with its header.
  EXPECT_EQ(applyPersonalEdit(changed.fileBytes, edit(K::Change, moved, none)).fileBytes,
            "\xEF\xBB\xBF[07]\r\n14=yearly,0\r\n21=aunt,0\r\n");
  // Removing the occasion takes its lead time along and gives back the starting bytes.
  EXPECT_EQ(applyPersonalEdit(changed.fileBytes, edit(K::Remove, moved, {})).fileBytes, start);
  PersonalEntry tooFar = aunt;
  // The leads of 3 and 7 days above are accepted; 31 lies beyond the permitted range and must
  // produce a message.
  tooFar.leadDays = 31;
  EXPECT_FALSE(checkPersonalEntry(tooFar).empty());
}

}  // namespace
