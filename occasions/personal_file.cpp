// The personal file is edited as lines: the one change touches only the
// lines of the edited day, so comments, order and the user's own edits stay.
#include "occasions/personal_file.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "calendar/numerals_and_names.h"
#include "occasions/occasions.h"
#include "reader/profile_file.h"
#include "reader/text_decoding.h"
#include "text/utf8.h"

namespace {

// The reader's blanks: tab, LF, VT, FF, CR, space and Ctrl-Z.
bool isBlank(char16_t c) { return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == u' '; }

std::u16string_view trim(std::u16string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::u16string folded(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return out;
}

std::vector<std::u16string> splitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinLines(const std::vector<std::u16string>& lines) {
  std::string out = "\xEF\xBB\xBF";
  for (const std::u16string& line : lines) {
    out += toUtf8(line);
    out += "\r\n";
  }
  return out;
}

// The folded section name of a header line, as the reader takes it.
std::optional<std::u16string> sectionOf(std::u16string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != u'[') return std::nullopt;
  const size_t close = line.rfind(u']');
  if (close == std::u16string_view::npos) return std::nullopt;
  return folded(trim(line.substr(1, close - 1)));
}

// The folded key of a key line, and its value as the reader gives it.
struct KeyLine {
  std::u16string key;
  std::u16string value;
  bool cut = false;  // the value as written is longer than the lookups read
};
std::optional<KeyLine> keyLineOf(std::u16string_view line) {
  line = trim(line);
  if (line.empty() || line.front() == u';' || line.front() == u'[') return std::nullopt;
  const size_t equals = line.find(u'=');
  if (equals == std::u16string_view::npos) return std::nullopt;
  const std::u16string_view key = trim(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  std::u16string_view value = trim(line.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  std::u16string readValue = cutProfileValue(value);
  const bool cut = readValue.size() != value.size();
  return KeyLine{folded(key), std::move(readValue), cut};
}

// Lines [header + 1, end) of the first section of that name; the reader
// never sees a later section of the same name.
struct SectionSpan {
  size_t header;
  size_t end;
};
std::optional<SectionSpan> findSection(const std::vector<std::u16string>& lines, std::u16string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (sectionOf(lines[i]) != name) continue;
    size_t end = i + 1;
    while (end < lines.size() && !sectionOf(lines[end])) ++end;
    return SectionSpan{i, end};
  }
  return std::nullopt;
}

// The sections a day of the calendar's month is read from. A Safar day is
// filed under both Safar sections, so it shows whatever length Safar has
// (the 30th only where Safar has 30 days).
std::vector<std::u16string> sectionsToWrite(const PersonalEntry& e) {
  if (e.repeat == PersonalRepeat::Monthly) return {monthlySectionName(e.calendar)};
  if (e.repeat == PersonalRepeat::Once) return {onceSectionName(e.calendar, e.month, e.year)};
  if (e.calendar == OccasionCalendar::Hijri && e.month == 2) {
    if (e.day == 30) return {u"22b"};
    return {u"22a", u"22b"};
  }
  return {occasionSectionName(e.calendar, e.month, HijriMonthTable{})};
}
// Every section a day of the calendar's month may be read from.
std::vector<std::u16string> sectionsOfDay(const PersonalEntry& e) {
  if (e.repeat != PersonalRepeat::Yearly) return sectionsToWrite(e);
  if (e.calendar == OccasionCalendar::Hijri && e.month == 2) return {u"22a", u"22b", u"22"};
  return sectionsToWrite(e);
}

bool dayIsIn(const std::vector<std::u16string>& lines, const std::vector<std::u16string>& sections,
             int32_t day) {
  const std::u16string key = itow(day);
  for (const std::u16string& name : sections) {
    const std::optional<SectionSpan> span = findSection(lines, name);
    if (!span) continue;
    for (size_t i = span->header + 1; i < span->end; ++i) {
      const std::optional<KeyLine> k = keyLineOf(lines[i]);
      if (k && k->key == key) return true;
    }
  }
  return false;
}

bool holdsOnlyBlankLines(const std::vector<std::u16string>& lines, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    if (!trim(lines[i]).empty()) return false;
  }
  return true;
}

// The header of the section a line stands in, if any.
std::optional<size_t> headerAbove(const std::vector<std::u16string>& lines, size_t index) {
  for (size_t i = index + 1; i-- > 0;) {
    if (sectionOf(lines[i])) return i;
  }
  return std::nullopt;
}

// A section left with nothing in it goes, with the blank line that set it
// apart; one that still holds a comment or any other line of the user stays.
void dropIfEmptyAt(std::vector<std::u16string>& lines, size_t header) {
  size_t end = header + 1;
  while (end < lines.size() && !sectionOf(lines[end])) ++end;
  if (!holdsOnlyBlankLines(lines, header + 1, end)) return;
  size_t first = header;
  if (first > 0 && trim(lines[first - 1]).empty()) --first;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
              lines.begin() + static_cast<std::ptrdiff_t>(end));
}

// Removes the row's own lines and nothing else; a section left empty goes.
void eraseRow(std::vector<std::u16string>& lines, const PersonalRow& row) {
  std::vector<size_t> indices;
  for (const PersonalLine& l : row.lines) indices.push_back(l.index);
  std::sort(indices.rbegin(), indices.rend());
  for (const size_t index : indices) {
    const std::optional<size_t> header = headerAbove(lines, index);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
    if (header) dropIfEmptyAt(lines, *header);
  }
}

// Puts "day=value" in each section of the entry: after the section's last
// non-blank line, else in a new section at the end. It never replaces a
// line (the day was checked to be free); the places of the lines it
// inserted, in order, for the callers that hold places of other lines.
std::vector<size_t> writeDay(std::vector<std::u16string>& lines, const PersonalEntry& e) {
  const std::u16string line = itow(e.day) + u"=" + personalValue(e);
  std::vector<size_t> inserted;
  for (const std::u16string& name : sectionsToWrite(e)) {
    const std::optional<SectionSpan> span = findSection(lines, name);
    if (!span) {
      if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
      lines.push_back(u"[" + name + u"]");
      lines.push_back(line);
      continue;
    }
    size_t lastFilled = span->header;
    for (size_t i = span->header + 1; i < span->end; ++i) {
      if (!trim(lines[i]).empty()) lastFilled = i;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1), line);
    inserted.push_back(lastFilled + 1);
  }
  return inserted;
}

// The row with its places moved past the lines inserted before them.
PersonalRow shiftedPast(PersonalRow row, const std::vector<size_t>& inserted) {
  for (const size_t at : inserted) {
    for (PersonalLine& l : row.lines) {
      if (l.index >= at) ++l.index;
    }
  }
  return row;
}

// Puts "key=value" in the named section: in place of the key's first line
// when there is one, else after the section's last non-blank line, else in
// a new section at the end ([remind]'s lead times).
void putKeyLine(std::vector<std::u16string>& lines, std::u16string_view name, std::u16string_view key,
                const std::u16string& line) {
  const std::optional<SectionSpan> span = findSection(lines, name);
  if (!span) {
    if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back(u"[" + std::u16string(name) + u"]");
    lines.push_back(line);
    return;
  }
  std::optional<size_t> existing;
  size_t lastFilled = span->header;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    if (!trim(lines[i]).empty()) lastFilled = i;
    const std::optional<KeyLine> k = keyLineOf(lines[i]);
    if (k && k->key == key && !existing) existing = i;
  }
  if (existing) {
    lines[*existing] = line;
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1), line);
  }
}

// The occasion's key in [remind], as the lookups fold it.
std::u16string leadKeyOf(const PersonalEntry& e) {
  return folded(leadKey(personalSectionName(e.calendar, e.month, e.repeat, e.year), e.day));
}

void removeLead(std::vector<std::u16string>& lines, const PersonalEntry& e) {
  const std::optional<SectionSpan> span = findSection(lines, LeadSection);
  if (!span) return;
  const std::u16string key = leadKeyOf(e);
  bool removed = false;
  for (size_t i = span->end; i-- > span->header + 1;) {
    const std::optional<KeyLine> k = keyLineOf(lines[i]);
    if (k && k->key == key) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  if (removed) dropIfEmptyAt(lines, span->header);
}

void writeLead(std::vector<std::u16string>& lines, const PersonalEntry& e) {
  if (e.leadDays == 0) return;
  const std::u16string key = leadKeyOf(e);
  putKeyLine(lines, LeadSection, key, key + u"=" + itow(e.leadDays));
}

// The lead times of [remind] as the reader finds them: the first line of a key.
std::vector<LeadTime> leadTimesIn(const std::vector<std::u16string>& lines) {
  std::vector<LeadTime> leads;
  const std::optional<SectionSpan> span = findSection(lines, LeadSection);
  if (!span) return leads;
  for (size_t i = span->header + 1; i < span->end; ++i) {
    const std::optional<KeyLine> k = keyLineOf(lines[i]);
    if (!k || std::any_of(leads.begin(), leads.end(), [&](const LeadTime& l) { return l.key == k->key; }))
      continue;
    const std::optional<int32_t> days = numberOfItowText(k->value);
    leads.push_back({k->key, days && *days >= 1 && *days <= MaxLeadDays ? *days : 0});
  }
  return leads;
}

constexpr std::u16string_view NewFileHeader[] = {
    u"; Your own occasions for Velmora, shown with the ones that come with it.",
    u"; Sections: [0m] Persian month m, [1m] Gregorian month m, [2m] Hijri month m",
    u"; (Safar: [22a] when it has 29 days, [22b] when it has 30).",
    u"; Keys: the day of the month. Value: the text, a comma, then 1 for a holiday or 0.",
    u"; [0monthly], [2monthly]: every Persian or Hijri month; [0m-YYYY] and the like: year YYYY only.",
};

// Parses a section name of the personal file: calendar digit, month without
// leading zeros, and for Safar its suffix.
struct SectionMonth {
  bool valid = false;
  OccasionCalendar calendar = OccasionCalendar::Persian;
  int32_t month = 0;
  PersonalRepeat repeat = PersonalRepeat::Yearly;
  int32_t year = 0;
};
bool sameName(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           const auto lower = [](char16_t c) {
             return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
           };
           return lower(x) == lower(y);
         });
}
SectionMonth monthOfSection(std::u16string_view name) {
  for (const OccasionCalendar c : {OccasionCalendar::Persian, OccasionCalendar::Hijri}) {
    if (sameName(name, monthlySectionName(c))) return {true, c, 1, PersonalRepeat::Monthly, 0};
  }
  if (const std::optional<OnceMonth> once = onceSectionOf(name)) {
    return {true, once->calendar, once->month, PersonalRepeat::Once, once->year};
  }
  if (name.size() < 2 || name[0] < u'0' || name[0] > u'2') return {};
  const auto calendar = static_cast<OccasionCalendar>(name[0] - u'0');
  std::u16string_view rest = name.substr(1);
  if (calendar == OccasionCalendar::Hijri && (rest == u"2a" || rest == u"2b")) rest = u"2";
  for (int32_t month = 1; month <= 12; ++month) {
    if (rest == itow(month)) return {true, calendar, month};
  }
  return {};
}

std::optional<int32_t> dayOfKey(std::u16string_view key) {
  for (int32_t day = 1; day <= 31; ++day) {
    if (key == itow(day)) return day;
  }
  return std::nullopt;
}

bool sameDay(const PersonalEntry& a, const PersonalEntry& b) {
  return a.calendar == b.calendar && a.month == b.month && a.day == b.day && a.repeat == b.repeat &&
         a.year == b.year;
}

// Zero-width and other marks that show nothing on their own: a text of
// only these (and blanks) looks empty in every list.
bool isInvisible(char16_t c) {
  return isBlank(c) || c == 0x00A0 || c == 0x00AD || c == 0x061C || c == 0x180E ||
         (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
         c == 0x3000 || c == 0xFEFF;
}

bool looksEmpty(std::u16string_view text) { return std::all_of(text.begin(), text.end(), isInvisible); }

// The value of a digit in the scripts a Persian keyboard types, else -1.
int32_t digitValue(char16_t c) {
  for (const char16_t zero : {u'0', u'\u06F0', u'\u0660'}) {
    if (c >= zero && c <= zero + 9) return c - zero;
  }
  return -1;
}

bool startsWithUtf8Mark(std::string_view bytes) { return bytes.rfind("\xEF\xBB\xBF", 0) == 0; }

// The first place where a UTF-16 text cannot be read whole: a surrogate
// without its other half, or a last byte that is half a unit.
struct Utf16Damage {
  bool damaged = false;
  size_t line = 0;  // 1-based
};
Utf16Damage utf16DamageOf(std::string_view bytes, const Utf16Form& form) {
  const std::string_view units = bytes.substr(form.markBytes);
  const auto unitAt = [&](size_t i) {
    const auto first = static_cast<unsigned char>(units[2 * i]);
    const auto second = static_cast<unsigned char>(units[2 * i + 1]);
    return static_cast<char16_t>(form.bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  const size_t count = units.size() / 2;
  size_t line = 1;
  for (size_t i = 0; i < count; ++i) {
    const char16_t u = unitAt(i);
    if (u == u'\n') ++line;
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    if (high && i + 1 < count && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
      ++i;
      continue;
    }
    if (high || low) return {true, line};
  }
  if (units.size() % 2 != 0) return {true, line};
  return {};
}

// Well-formed multi-byte UTF-8 sequences against bytes that fit none: a
// Windows-1256 text has few of the first, a UTF-8 text few of the second.
struct Utf8Tally {
  size_t sequences = 0;
  size_t strays = 0;
  size_t firstStrayLine = 0;  // 1-based; 0 when there is none
};
Utf8Tally tallyUtf8(std::string_view bytes) {
  Utf8Tally tally;
  size_t line = 1;
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\n') ++line;
    if (b < 0x80) {
      ++i;
      continue;
    }
    const size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xF0 && b <= 0xF4 ? 4
                                                   : 0;
    bool whole = length != 0 && i + length <= bytes.size();
    for (size_t k = 1; whole && k < length; ++k) {
      whole = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
    }
    if (whole) {
      ++tally.sequences;
      i += length;
      continue;
    }
    if (tally.strays++ == 0) tally.firstStrayLine = line;
    ++i;
  }
  return tally;
}

PersonalRowShows showsOfSection(std::u16string_view name) {
  if (name == u"22a") return PersonalRowShows::SafarOf29Days;
  if (name == u"22b") return PersonalRowShows::SafarOf30Days;
  if (name == u"22") return PersonalRowShows::SafarUntabled;
  return PersonalRowShows::EveryYear;
}

// A Safar day with the same line in [22a] and [22b] shows in every year the
// table covers: one row of both lines, edited together.
void joinSafarTwins(std::vector<PersonalRow>& rows) {
  const auto isShort = [](const PersonalRow& r) { return r.shows == PersonalRowShows::SafarOf29Days; };
  const auto isLong = [](const PersonalRow& r) { return r.shows == PersonalRowShows::SafarOf30Days; };
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!isShort(rows[i]) && !isLong(rows[i])) continue;
    for (size_t j = i + 1; j < rows.size(); ++j) {
      const bool pair = (isShort(rows[i]) && isLong(rows[j])) || (isLong(rows[i]) && isShort(rows[j]));
      if (!pair || rows[j].entry != rows[i].entry || rows[j].cut != rows[i].cut ||
          trim(rows[j].lines[0].text) != trim(rows[i].lines[0].text)) {
        continue;
      }
      rows[i].lines.push_back(rows[j].lines[0]);
      rows[i].shows = PersonalRowShows::EveryYear;
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
      break;
    }
  }
}

std::vector<std::u16string> textsOf(const std::vector<PersonalLine>& lines) {
  std::vector<std::u16string> texts;
  for (const PersonalLine& l : lines) texts.push_back(l.text);
  return texts;
}

// The row an edit means in the file as it is now: the same lines in the
// same places, else the one row with the same lines elsewhere (lines added
// or removed above it by hand); without lines, the first row that shows
// the listed occasion.
std::optional<PersonalRow> rowToEdit(const std::vector<PersonalRow>& rows, const PersonalEdit& edit) {
  if (edit.lines.empty()) {
    for (const PersonalRow& r : rows) {
      if (r.entry == edit.before && r.shows != PersonalRowShows::Never) return r;
    }
    return std::nullopt;
  }
  std::optional<PersonalRow> moved;
  size_t movedCount = 0;
  for (const PersonalRow& r : rows) {
    if (r.entry != edit.before) continue;
    if (r.lines == edit.lines) return r;
    if (textsOf(r.lines) == textsOf(edit.lines)) {
      moved = r;
      ++movedCount;
    }
  }
  return movedCount == 1 ? moved : std::nullopt;
}

// Why a change of the row cannot be saved; empty when it can.
std::u16string changeProblem(const PersonalRow& row, const PersonalEntry& after) {
  if (after == row.entry) {
    return u"Nothing was changed: the occasion is as the file holds it.";
  }
  if (row.cut) {
    return u"This occasion's line is longer than the " + itow(static_cast<int32_t>(MaxProfileValueLength)) +
           u" characters Velmora reads, so the dialog shows only its beginning and saving would "
           u"cut the rest. Change it in Notepad, or remove it here. Nothing was changed.";
  }
  return {};
}

// A change on the same day: the row's own lines get the new value where
// they stand.
void rewriteRow(std::vector<std::u16string>& lines, const PersonalRow& row, const PersonalEntry& after) {
  const std::u16string line = itow(after.day) + u"=" + personalValue(after);
  for (const PersonalLine& l : row.lines) lines[l.index] = line;
}

std::u16string dayName(const PersonalEntry& e) {
  const std::u16string calendar = u" (" + std::u16string(occasionCalendarName(e.calendar)) + u")";
  if (e.repeat == PersonalRepeat::Monthly) return u"day " + itow(e.day) + u" of every month" + calendar;
  const std::u16string date = itow(e.day) + u"/" + itow(e.month);
  return e.repeat == PersonalRepeat::Once ? date + u"/" + itow(e.year) + calendar : date + calendar;
}

}  // namespace

std::u16string_view occasionCalendarName(OccasionCalendar calendar) {
  switch (calendar) {
    case OccasionCalendar::Persian: return u"Persian";
    case OccasionCalendar::Gregorian: return u"Gregorian";
    case OccasionCalendar::Hijri: return u"Hijri";
  }
  return u"";
}

int32_t longestMonthDays(OccasionCalendar calendar, int32_t month) {
  if (month < 1 || month > 12) return 0;
  switch (calendar) {
    case OccasionCalendar::Persian: return month <= 6 ? 31 : 30;
    case OccasionCalendar::Gregorian: {
      constexpr int32_t days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      return days[month - 1];
    }
    case OccasionCalendar::Hijri: return 30;
  }
  return 0;
}

PersonalEntry tidyPersonalEntry(PersonalEntry entry) {
  entry.text = std::u16string(trim(entry.text));
  if (entry.repeat == PersonalRepeat::Monthly) entry.month = 1;
  if (entry.repeat != PersonalRepeat::Once) entry.year = 0;
  return entry;
}

std::u16string checkPersonalEntry(const PersonalEntry& e) {
  const auto c = static_cast<int32_t>(e.calendar);
  if (c < 0 || c > 2) return u"Choose the calendar: Persian, Gregorian or Hijri.";
  if (e.month < 1 || e.month > 12) return u"Choose a month from 1 to 12.";
  if (e.repeat == PersonalRepeat::Monthly && e.calendar == OccasionCalendar::Gregorian) {
    return u"An occasion of every month follows the Persian or the Hijri calendar.";
  }
  constexpr int32_t LatestYear = 9999;
  if (e.repeat == PersonalRepeat::Once && (e.year < 1 || e.year > LatestYear)) {
    return u"Type the year of the occasion, a number from 1 to 9999.";
  }
  // A day of every month may be a 31st: it falls on a shorter month's last day.
  const int32_t longest =
      e.repeat == PersonalRepeat::Monthly ? TableDays : longestMonthDays(e.calendar, e.month);
  if (e.day < 1 || e.day > longest) {
    return u"The day must be a number from 1 to " + itow(longest) + u" in this month.";
  }
  if (e.flag != 0 && e.flag != 1) return u"An occasion is a holiday or not (flag 1 or 0).";
  if (e.leadDays < 0 || e.leadDays > MaxLeadDays) return u"Remind from 0 to 30 days before.";
  if (trim(e.text).empty()) return u"Type the text of the occasion.";
  if (looksEmpty(e.text)) {
    return u"The text holds only invisible marks; type the text of the occasion.";
  }
  for (size_t i = 0; i < e.text.size(); ++i) {
    const char16_t u = e.text[i];
    if (u < 0x20 || u == 0x7F) return u"The text must be one line, without control characters.";
    const bool high = u >= 0xD800 && u <= 0xDBFF;
    const bool low = u >= 0xDC00 && u <= 0xDFFF;
    const bool pairedHigh =
        high && i + 1 < e.text.size() && e.text[i + 1] >= 0xDC00 && e.text[i + 1] <= 0xDFFF;
    if (low || (high && !pairedHigh)) return u"The text holds a character that cannot be saved.";
    if (pairedHigh) ++i;
  }
  if (e.text.size() > MaxPersonalTextLength) {
    return u"The text has " + itow(static_cast<int32_t>(e.text.size())) + u" characters; at most " +
           itow(static_cast<int32_t>(MaxPersonalTextLength)) + u" fit.";
  }
  return {};
}

std::u16string personalEntryNote(const PersonalEntry& e) {
  constexpr int32_t ShortestMonth = 29;
  if (e.repeat == PersonalRepeat::Monthly) {
    return e.day > ShortestMonth ? u"In a shorter month the occasion falls on the month's last day." : u"";
  }
  if (e.calendar == OccasionCalendar::Persian && e.month == 12 && e.day == 30) {
    return u"30 Esfand is there only in leap years, so the occasion shows only then.";
  }
  if (e.calendar == OccasionCalendar::Gregorian && e.month == 2 && e.day == 29) {
    return u"29 February is there only in leap years, so the occasion shows only then.";
  }
  if (e.calendar == OccasionCalendar::Hijri && e.day == 30) {
    return u"A Hijri month has 30 days only in some years; the occasion shows only then.";
  }
  return {};
}

int32_t typedDayNumber(std::u16string_view typed) {
  typed = trim(typed);
  constexpr size_t MaxDayDigits = 2;
  if (typed.empty() || typed.size() > MaxDayDigits) return 0;
  int32_t day = 0;
  for (const char16_t c : typed) {
    const int32_t digit = digitValue(c);
    if (digit < 0) return 0;
    day = day * 10 + digit;
  }
  constexpr int32_t MaxDay = 31;
  return day <= MaxDay ? day : 0;
}

bool isDayFieldKey(char16_t typed) {
  constexpr char16_t FirstPrintable = 0x20;
  return typed < FirstPrintable || digitValue(typed) >= 0;
}

PersonalFileEncoding personalFileEncoding(std::string_view bytes) {
  if (const Utf16Form form = utf16FormOf(bytes); form.utf16) {
    return utf16DamageOf(bytes, form).damaged ? PersonalFileEncoding::DamagedUtf16
                                              : PersonalFileEncoding::Utf16;
  }
  const bool marked = startsWithUtf8Mark(bytes);
  const std::string_view text = marked ? bytes.substr(3) : bytes;
  if (isValidUtf8(text)) return PersonalFileEncoding::Exact;
  if (marked) return PersonalFileEncoding::DamagedUtf8;
  const Utf8Tally tally = tallyUtf8(text);
  return tally.sequences > tally.strays ? PersonalFileEncoding::DamagedUtf8
                                        : PersonalFileEncoding::Windows1256;
}

std::u16string personalFileProblem(std::string_view bytes) {
  switch (personalFileEncoding(bytes)) {
    case PersonalFileEncoding::DamagedUtf8: {
      const std::string_view text = startsWithUtf8Mark(bytes) ? bytes.substr(3) : bytes;
      return u"Your occasions file is UTF-8 with a damaged byte on line " +
             itow(static_cast<int32_t>(tallyUtf8(text).firstStrayLine)) +
             u", so saving would spoil its text. Correct that line in Notepad and save it as "
             u"UTF-8. Nothing was changed.";
    }
    case PersonalFileEncoding::DamagedUtf16:
      return u"Your occasions file is UTF-16 with a damaged character on line " +
             itow(static_cast<int32_t>(utf16DamageOf(bytes, utf16FormOf(bytes)).line)) +
             u" (half of a character), so saving would spoil its text. Correct that line in "
             u"Notepad and save it as UTF-8. Nothing was changed.";
    default: return {};
  }
}

std::u16string_view personalFileEncodingName(PersonalFileEncoding encoding) {
  switch (encoding) {
    case PersonalFileEncoding::Windows1256: return u"Windows-1256";
    case PersonalFileEncoding::Utf16:
    case PersonalFileEncoding::DamagedUtf16: return u"UTF-16";
    default: return u"UTF-8";
  }
}

std::u16string personalValue(const PersonalEntry& e) { return e.text + u"," + itow(e.flag); }

std::vector<PersonalRow> readPersonalRows(std::string_view fileBytes) {
  const std::vector<std::u16string> lines = splitLines(decodeProfileText(fileBytes));
  std::vector<PersonalRow> rows;
  std::vector<std::u16string> seenSections;
  std::vector<std::u16string> seenKeys;  // of the current section
  SectionMonth month;
  PersonalRowShows sectionShows = PersonalRowShows::Never;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (const std::optional<std::u16string> name = sectionOf(lines[i])) {
      const bool first = std::find(seenSections.begin(), seenSections.end(), *name) == seenSections.end();
      if (first) seenSections.push_back(*name);
      month = monthOfSection(*name);
      sectionShows = first ? showsOfSection(*name) : PersonalRowShows::Never;
      seenKeys.clear();
      continue;
    }
    const std::optional<KeyLine> k = keyLineOf(lines[i]);
    if (!k || !month.valid) continue;
    const bool firstOfKey = std::find(seenKeys.begin(), seenKeys.end(), k->key) == seenKeys.end();
    if (firstOfKey) seenKeys.push_back(k->key);
    const std::optional<int32_t> day = dayOfKey(k->key);
    if (!day || k->value.empty()) continue;
    PersonalRow row;
    row.entry = {month.calendar,         month.month,  *day,      std::u16string(occasionText(k->value)),
                 occasionFlag(k->value), month.repeat, month.year};
    row.lines = {PersonalLine{i, lines[i]}};
    row.shows = firstOfKey ? sectionShows : PersonalRowShows::Never;
    row.cut = k->cut;
    rows.push_back(std::move(row));
  }
  const std::vector<LeadTime> leads = leadTimesIn(lines);
  for (PersonalRow& row : rows) {
    const std::u16string key = leadKeyOf(row.entry);
    for (const LeadTime& lead : leads) {
      if (lead.key == key) row.entry.leadDays = lead.days;
    }
  }
  joinSafarTwins(rows);
  return rows;
}

std::vector<PersonalEntry> readPersonalEntries(std::string_view fileBytes) {
  std::vector<PersonalEntry> entries;
  for (PersonalRow& row : readPersonalRows(fileBytes)) {
    if (row.shows != PersonalRowShows::Never) entries.push_back(std::move(row.entry));
  }
  return entries;
}

PersonalEditResult applyPersonalEdit(std::string_view fileBytes, const PersonalEdit& edit) {
  PersonalEditResult result;
  result.message = personalFileProblem(fileBytes);
  if (!result.message.empty()) return result;
  const bool writes = edit.kind != PersonalEditKind::Remove;
  std::optional<PersonalRow> row;
  if (edit.kind != PersonalEditKind::Add) {
    row = rowToEdit(readPersonalRows(fileBytes), edit);
    if (!row) {
      result.message = u"The occasion on " + dayName(edit.before) +
                       u" is no longer in the file as it was listed (changed or removed "
                       u"meanwhile). Nothing was changed; the list shows the file as it is now.";
      return result;
    }
  }
  std::vector<std::u16string> lines = splitLines(decodeProfileText(fileBytes));
  const PersonalEntry after = tidyPersonalEntry(edit.after);
  if (writes) {
    result.message = checkPersonalEntry(after);
    if (!result.message.empty()) return result;
    if (edit.kind == PersonalEditKind::Change) {
      result.message = changeProblem(*row, after);
      if (!result.message.empty()) return result;
    }
    const bool moves = edit.kind == PersonalEditKind::Add || !sameDay(row->entry, after);
    if (moves && dayIsIn(lines, sectionsOfDay(after), after.day)) {
      result.message = u"There is already an occasion on " + dayName(after) + u"; change that one instead.";
      return result;
    }
  }
  if (lines.empty()) lines.assign(std::begin(NewFileHeader), std::end(NewFileHeader));
  if (edit.kind == PersonalEditKind::Change && sameDay(row->entry, after)) {
    rewriteRow(lines, *row, after);
  } else {
    // The new line first, then the old one goes: removed first, the old
    // line could take its section with it, and a later section of that
    // name, hidden until then, would get the new line.
    const std::vector<size_t> inserted = writes ? writeDay(lines, after) : std::vector<size_t>{};
    if (row) eraseRow(lines, shiftedPast(*row, inserted));
  }
  // The lead time goes with the occasion: the old row's key leaves [remind]
  // once its lines are gone, the new entry's comes in.
  if (row) removeLead(lines, row->entry);
  if (writes) writeLead(lines, after);
  result.ok = true;
  result.fileBytes = joinLines(lines);
  const PersonalFileEncoding encoding = personalFileEncoding(fileBytes);
  result.keepOriginal =
      encoding == PersonalFileEncoding::Windows1256 || encoding == PersonalFileEncoding::Utf16;
  if (result.keepOriginal) result.originalEncoding = personalFileEncodingName(encoding);
  return result;
}
