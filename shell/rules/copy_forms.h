// The forms of the tray menu's "Copy Today's Date", one row each: the
// command of its item, the date form, the item's English text and its
// Persian text. The dispatch and the resource check
// (tools/resources/check_resources.py) read this table.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calendar/date_formats.h"
#include "resources/resource_ids.h"

struct CopyFormRow {
  DateForm form;
  uint32_t command;
  std::u16string_view english;
  std::u16string_view persian;  // each Latin run isolated (U+2066 .. U+2069)
};

inline constexpr std::array<CopyFormRow, 5> CopyFormRows = {{
    {DateForm::PersianWords, IDM_COPY_PERSIAN_WORDS, u"Persian in words (۱ دی ۱۴۰۵)",
     u"خورشیدی، با نام ماه (۱ دی ۱۴۰۵)"},
    {DateForm::PersianDigits, IDM_COPY_PERSIAN_DIGITS, u"Persian numbers (۱۴۰۵/۱۰/۰۱)",
     u"خورشیدی، با رقم فارسی (۱۴۰۵/۱۰/۰۱)"},
    {DateForm::PersianAscii, IDM_COPY_PERSIAN_ASCII, u"Persian, Latin digits (1405/10/01)",
     u"خورشیدی، با رقم لاتین (\u20661405/10/01\u2069)"},
    {DateForm::Gregorian, IDM_COPY_GREGORIAN, u"Gregorian (2026-12-22)", u"میلادی (\u20662026-12-22\u2069)"},
    {DateForm::Hijri, IDM_COPY_HIJRI, u"Hijri (۱ رجب ۱۴۴۸)", u"قمری (۱ رجب ۱۴۴۸)"},
}};

// A row per form in the enum's order, the last form last, and the commands
// one after another, so a row is found by its command.
constexpr bool copyFormRowsInOrder() {
  for (size_t i = 0; i < CopyFormRows.size(); ++i) {
    if (static_cast<size_t>(CopyFormRows[i].form) != i) return false;
    if (CopyFormRows[i].command != CopyFormRows[0].command + i) return false;
  }
  return CopyFormRows.back().form == DateForm::Hijri;
}
static_assert(copyFormRowsInOrder(), "one row per date form, in the enum's order, with consecutive commands");

// The form of a command of "Copy Today's Date"; nothing for another command.
constexpr std::optional<DateForm> copyFormOfCommand(uint32_t command) {
  const uint32_t first = CopyFormRows.front().command;
  if (command < first || command - first >= CopyFormRows.size()) return std::nullopt;
  return CopyFormRows[command - first].form;
}
