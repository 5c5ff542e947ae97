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
  int32_t year = 0;  // Once only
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

// The occasions of a personal file as the lookups see them, in file order;
// a Safar occasion filed under both "22a" and "22b" is listed once.
std::vector<PersonalEntry> readPersonalEntries(std::string_view fileBytes);

enum class PersonalEditKind { Add, Change, Remove };
struct PersonalEdit {
  PersonalEditKind kind = PersonalEditKind::Add;
  PersonalEntry before;  // Change, Remove: the occasion as listed
  PersonalEntry after;   // Add, Change: the occasion to save
};
struct PersonalEditResult {
  bool ok = false;
  std::u16string message;  // why nothing can be saved
  std::string fileBytes;   // the new file: UTF-8 with its mark, CRLF line ends
  // The file was read in a guessed encoding (Windows-1256): its original
  // bytes must be kept beside it before it is replaced.
  bool keepOriginal = false;
};
// Applies one edit to the file's current bytes (empty for a new file). Every
// other line is kept as it is; only the lines of the edited day change. A
// change or removal applies to the occasion as listed only while the file
// still holds it so; a file that cannot be rewritten without losing text is
// refused.
PersonalEditResult applyPersonalEdit(std::string_view fileBytes, const PersonalEdit& edit);

// How the file's text was found, as far as a rewrite is concerned.
enum class PersonalFileEncoding {
  Exact,           // a byte-order mark, or valid UTF-8 without one: rewritten as it reads
  Windows1256,     // no mark, not UTF-8: read as Windows-1256, a guess
  DamagedUtf8,     // UTF-8 with a bad byte: no encoding reads it whole
};
PersonalFileEncoding personalFileEncoding(std::string_view fileBytes);
// The message for a file that is refused, empty when it can be edited.
std::u16string personalFileProblem(std::string_view fileBytes);

// English name of the calendar, for messages and lists.
std::u16string_view occasionCalendarName(OccasionCalendar calendar);
// The number of days a month can have in the calendar (29 or 30 Esfand and
// 28 or 29 February both allow the longer length).
int32_t longestMonthDays(OccasionCalendar calendar, int32_t month);
