/*
 * Folding is checked by a round trip, each sample being folded, split at its CRLFs, tested piece
 * by piece for length and character boundaries, then rejoined and compared with the input, while
 * escaping is checked on literal strings.
 */
#include "events/holiday_calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Splits folded output back into its physical lines (without CRLF).
std::vector<std::string> physicalLines(const std::string& folded) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at = folded.find("\r\n"); at != std::string::npos; at = folded.find("\r\n", start)) {
    lines.push_back(folded.substr(start, at - start));
    start = at + 2;
  }
  // A tail without CRLF never enters lines; only this comparison notices it.
  EXPECT_EQ(start, folded.size()) << "the output ends in CRLF";
  return lines;
}

// Drops the one space that folding puts before each continuation; substr(1) throws on an empty
// line, so the caller asserts the sizes first.
std::string unfolded(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += i == 0 ? lines[i] : lines[i].substr(1);
  return out;
}

TEST(HolidayCalendar, FoldsAt75OctetsNeverInsideACharacter) {
  const std::string persian = "\xD8\xB9";          // one 2-octet letter
  const std::string emoji = "\xF0\x9F\x8E\x82";    // one 4-octet character
  // The last sample has 8 + 66 = 74 octets before the emoji, which would fill octets 75 to 78 and
  // so must move whole to the next line.
  const std::string lines[] = {
      "SUMMARY:short",
      std::string(75, 'a'),
      std::string(76, 'a'),
      std::string(200, 'b'),
      "SUMMARY:" + [&] { std::string s; for (int i = 0; i < 60; ++i) s += persian; return s; }(),
      "X:" + [&] { std::string s; for (int i = 0; i < 40; ++i) s += emoji; return s; }(),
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
  // The line feed becomes a backslash and an n; the carriage return vanishes.
  EXPECT_EQ(escapeText("a,b;c\\d\ne\r"), "a\\,b\\;c\\\\d\\ne");
  EXPECT_EQ(escapeText("x=y:z"), "x=y:z");
}

}  // namespace
