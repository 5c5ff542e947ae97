// The table of "Copy Today's Date": each item's command copies its form, and
// the example each item shows (in English and in Persian) is that form's
// text of a real day.
#include "shell/rules/copy_forms.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "tests/support/memory_data_files.h"

namespace {

// The text between the label's last parentheses, without isolating marks.
std::u16string example(std::u16string_view label) {
  const size_t open = label.rfind(u'(');
  const size_t close = label.rfind(u')');
  if (open == std::u16string_view::npos || close < open) return {};
  std::u16string text;
  for (const char16_t c : label.substr(open + 1, close - open - 1)) {
    if (c != u'\u2066' && c != u'\u2069') text += c;
  }
  return text;
}

TEST(CopyForms, EachItemShowsItsFormOfARealDay) {
  MemoryDataFiles files;
  const HijriMonths& hijri = files.hijri();
  const JulianDay firstOfDey1405 = jalaliToJd(1405, 10, 1);  // 22 December 2026
  const JulianDay firstOfRajab1448 = hijriToJd(hijri, 1448, 7, 1);
  for (const CopyFormRow& row : CopyFormRows) {
    const JulianDay day = row.form == DateForm::Hijri ? firstOfRajab1448 : firstOfDey1405;
    const std::u16string text = dateText(hijri, row.form, day);
    EXPECT_EQ(example(row.english), text) << toUtf8(row.english);
    EXPECT_EQ(example(row.persian), text) << toUtf8(row.persian);
  }
}

TEST(CopyForms, CommandsOfTheSubMenuAndNoOther) {
  for (const CopyFormRow& row : CopyFormRows) EXPECT_EQ(copyFormOfCommand(row.command), row.form);
  EXPECT_EQ(copyFormOfCommand(IDM_COPY_PERSIAN_WORDS - 1), std::nullopt);
  EXPECT_EQ(copyFormOfCommand(IDM_COPY_HIJRI + 1), std::nullopt);
}

}  // namespace
