// Editing the personal occasions file: checking an occasion the user typed,
// listing the file's occasions, and applying one change to the file's
// current text, so that edits made by hand in the meantime are kept.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reader/data_file_reader.h"
#include "occasions/personal_occasions.h"

struct PersonalEntry {
  OccasionCalendar calendar = OccasionCalendar::Persian;
  int32_t month = 1;
  int32_t day = 1;
  std::u16string text;
  int32_t flag = 0;  // 1 = holiday
  // Every year (the month sections), every month of the Persian or Hijri
  // calendar ([0monthly], [2monthly]; month is then 1), or in year alone.
  PersonalRepeat repeat = PersonalRepeat::Yearly;
  int32_t year = 0;      // Once only
  int32_t leadDays = 0;  // reminded so many days before (section [remind]); 0: no lead time
  bool operator==(const PersonalEntry&) const = default;
};

// The longest text: with its comma and flag the value fills the 79 units
// that a lookup reads.
inline constexpr std::size_t MaxPersonalTextLength = MaxProfileValueLength - 2;

// The entry with its text stripped of surrounding blanks.
PersonalEntry tidyPersonalEntry(PersonalEntry entry);
// Empty when the (tidied) entry can be saved, else the reason, for the dialog.
std::u16string checkPersonalEntry(const PersonalEntry& entry);
// What the user should know about a saved entry that the page shows only in
// some years (30 Esfand, 29 February, a Hijri 30th); empty for other days.
std::u16string personalEntryNote(const PersonalEntry& entry);
// The day typed in the dialog, in Persian, Arabic-Indic or ASCII digits and
// without surrounding blanks; 0 when it is no number of 1 to 31.
int32_t typedDayNumber(std::u16string_view typed);
// Whether the day field lets a typed character in: a digit of a script that
// typedDayNumber reads, or a control character (Backspace, Ctrl+C, Ctrl+V...).
bool isDayFieldKey(char16_t typed);
// "text,flag": the last comma separates the flag, so the text may hold
// commas and '=' signs.
std::u16string personalValue(const PersonalEntry& entry);

// One line of the file that holds an occasion: its place (0-based) and its
// text as it was read, so that an edit finds the very line again.
struct PersonalLine {
  size_t index = 0;
  std::u16string text;
  bool operator==(const PersonalLine&) const = default;
};
// When the page shows a row's occasion.
enum class PersonalRowShows {
  EveryYear,
  SafarOf29Days,  // [22a]: only in years whose Safar has 29 days
  SafarOf30Days,  // [22b]: only in years whose Safar has 30 days
  SafarUntabled,  // [22]: only in years the Hijri table does not cover
  Never,          // an earlier line of the same day (or section) wins
};
// One row of the dialog: every line of the file that names a day of a month
// is a row of its own, except that a Safar day filed under both [22a] and
// [22b] with the same value (as an Add writes it) is one row of both lines.
struct PersonalRow {
  PersonalEntry entry;
  std::vector<PersonalLine> lines;
  PersonalRowShows shows = PersonalRowShows::EveryYear;
  // The value is longer than a lookup reads: the entry holds only its
  // first part, so the row cannot be changed here without losing the rest.
  bool cut = false;
  bool operator==(const PersonalRow&) const = default;
};
// Every row of a personal file, in file order.
std::vector<PersonalRow> readPersonalRows(std::string_view fileBytes);
// The occasions of a personal file as the lookups see them, in file order
// (the entries of the rows that show in some year).
std::vector<PersonalEntry> readPersonalEntries(std::string_view fileBytes);

enum class PersonalEditKind { Add, Change, Remove };
struct PersonalEdit {
  PersonalEditKind kind = PersonalEditKind::Add;
  PersonalEntry before;  // Change, Remove: the occasion as listed
  PersonalEntry after;   // Add, Change: the occasion to save
  // Change, Remove: the lines of the row as listed; an edit touches only
  // them. Empty: the first row that shows before's occasion.
  std::vector<PersonalLine> lines;
};
struct PersonalEditResult {
  bool ok = false;
  std::u16string message;  // why nothing can be saved
  std::string fileBytes;   // the new file: UTF-8 with its mark, CRLF line ends
  // The file is rewritten in another encoding (it was Windows-1256 or
  // UTF-16): its original bytes must be kept beside it before it is replaced.
  bool keepOriginal = false;
  std::u16string originalEncoding;  // its name, for the note: "Windows-1256"
};
// Applies one edit to the file's current bytes (empty for a new file). Every
// other line is kept as it is; only the lines of the edited day change. A
// change or removal applies to the occasion as listed only while the file
// still holds it so; a file that cannot be rewritten without losing text is
// refused.
PersonalEditResult applyPersonalEdit(std::string_view fileBytes, const PersonalEdit& edit);

// How the file's text was found, as far as a rewrite is concerned.
enum class PersonalFileEncoding {
  Exact,         // UTF-8 with its mark, or valid UTF-8 without one: rewritten as it reads
  Windows1256,   // no mark, not UTF-8: read as Windows-1256, a guess
  Utf16,         // UTF-16, with a mark or by its NUL bytes: rewritten as UTF-8
  DamagedUtf8,   // UTF-8 with a bad byte: no encoding reads it whole
  DamagedUtf16,  // UTF-16 with a lone surrogate or an odd last byte
};
PersonalFileEncoding personalFileEncoding(std::string_view fileBytes);
// The message for a file that is refused, empty when it can be edited.
std::u16string personalFileProblem(std::string_view fileBytes);
// "UTF-8", "UTF-16" or "Windows-1256", for messages.
std::u16string_view personalFileEncodingName(PersonalFileEncoding encoding);

// English name of the calendar, for messages and lists.
std::u16string_view occasionCalendarName(OccasionCalendar calendar);
// The number of days a month can have in the calendar (29 or 30 Esfand and
// 28 or 29 February both allow the longer length).
int32_t longestMonthDays(OccasionCalendar calendar, int32_t month);
