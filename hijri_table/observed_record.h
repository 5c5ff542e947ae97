// The observed record of Hijri month starts in Iran: its lines, parsed and
// checked.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_date.h"

namespace hijri_table {

// One line of the record: "HY/HM YYYY-MM-DD # sources", with a leading "*"
// when the month was observed on another day than the calendar had said.
struct ObservedMonth {
  int32_t year;
  int32_t month;
  JulianDay start;
  bool corrected;  // the line began with "*"
  int32_t line;    // 1-based line number in the file
};

struct RecordParse {
  std::vector<ObservedMonth> months;
  std::string error;  // empty when the record is usable
  int32_t errorLine = 0;
  bool ok() const { return error.empty(); }
};

// Parses and checks the record: every non-blank line well formed, month 1 to
// 12, a valid Gregorian date, each line the month after the one before (no
// gap, no repeat), 29 or 30 days after the start before it. The first line
// must be a month 1 (the year before it absorbs the difference to the
// arithmetic calendar). A UTF-8 byte-order mark is fine; lines end at CR, LF
// or CRLF.
RecordParse parseRecord(std::string_view text);

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace hijri_table
