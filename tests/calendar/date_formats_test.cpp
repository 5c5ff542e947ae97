#include "calendar/date_formats.h"

#include <gtest/gtest.h>

#include <optional>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "text/utf8.h"

namespace {

TEST(DateFormats, EachFormOfOneDay) {
  // 1 Dey 1405 is 22 December 2026.
  const CalendarDate persian = jdToJalali(gregorianToJd(2026, 12, 22));
  // Stops here if the conversion is wrong, since the Persian texts below are all made from this
  // date.
  ASSERT_EQ(persian, (CalendarDate{1405, 10, 1}));
  EXPECT_EQ(persianDateInWords(persian), u"۱ دی ۱۴۰۵");
  EXPECT_EQ(persianDateNumeric(persian, true), u"۱۴۰۵/۱۰/۰۱");
  EXPECT_EQ(persianDateNumeric(persian, false), u"1405/10/01");
  EXPECT_EQ(gregorianDateText({2026, 12, 22}), u"2026-12-22");
  EXPECT_EQ(hijriDateInWords({1448, 7, 1}), u"۱ رجب ۱۴۴۸");
  // The menu's forms of one day, by its day number.
  const JulianDay jd = gregorianToJd(2026, 12, 22);
  // The arithmetic months need no calendar file, so the result does not depend on data on disk.
  const HijriMonths hijri = arithmeticHijriMonths();
  EXPECT_EQ(dateText(hijri, DateForm::PersianWords, jd), u"۱ دی ۱۴۰۵");
  EXPECT_EQ(dateText(hijri, DateForm::PersianDigits, jd), u"۱۴۰۵/۱۰/۰۱");
  EXPECT_EQ(dateText(hijri, DateForm::PersianAscii, jd), u"1405/10/01");
  EXPECT_EQ(dateText(hijri, DateForm::Gregorian, jd), u"2026-12-22");
  // Compared with the converted day instead of a fixed text: this checks the choice of form, not
  // the Hijri conversion.
  EXPECT_EQ(dateText(hijri, DateForm::Hijri, jd), hijriDateInWords(jdToHijri(hijri, jd)));
}

// Words keep the day and year unpadded, while the numeric form fills the year to four digits and
// month and day to two: year 999 gives 0999/01/01.
TEST(DateFormats, NamesHaveNoTrailingBlankAndNumbersArePadded) {
  struct Case {
    CalendarDate persian;
    std::u16string words;
    std::u16string numeric;
  } cases[] = {
      {{1405, 7, 9}, u"۹ مهر ۱۴۰۵", u"1405/07/09"},
      {{1405, 12, 29}, u"۲۹ اسفند ۱۴۰۵", u"1405/12/29"},
      {{999, 1, 1}, u"۱ فروردین ۹۹۹", u"0999/01/01"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(persianDateInWords(c.persian), c.words);
    EXPECT_EQ(persianDateNumeric(c.persian, false), c.numeric);
  }
  EXPECT_EQ(hijriDateInWords({1447, 12, 10}), u"۱۰ ذی الحجه ۱۴۴۷");
  EXPECT_EQ(gregorianDateText({802, 3, 5}), u"0802-03-05");
}

// A typed first day of a month: the ISO form in any of the digits, or nothing.
TEST(DateFormats, ATypedGregorianDateIsReadOnlyWhenItIsARealDay) {
  const struct {
    std::u16string_view text;
    std::optional<JulianDay> day;
  } cases[] = {
      {u"2027-05-17", gregorianToJd(2027, 5, 17)},
      {u"  2027-5-7 ", gregorianToJd(2027, 5, 7)},
      {u"\u06F2\u06F0\u06F2\u06F7-\u06F0\u06F5-\u06F1\u06F7", gregorianToJd(2027, 5, 17)},
      // Arabic-Indic digits, as an Arabic keyboard types them, and a mix.
      {u"\u0662\u0660\u0662\u0667-\u0660\u0665-\u0661\u0667", gregorianToJd(2027, 5, 17)},
      {u"\u06F2\u06F0\u0662\u0667-05-1\u06F7", gregorianToJd(2027, 5, 17)},
      {u"2024-02-29", gregorianToJd(2024, 2, 29)},
      {u"2027-02-29", std::nullopt},
      {u"2027-13-01", std::nullopt},
      {u"2027-00-10", std::nullopt},
      {u"2027-05-00", std::nullopt},
      {u"2027-05-17x", std::nullopt},
      {u"2027-05-17 1", std::nullopt},
      {u"2027/05/17", std::nullopt},
      {u"-2027-05-17", std::nullopt},
      {u"20270-05-17", std::nullopt},
      {u"2027-005-17", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseGregorianDateText(c.text), c.day) << toUtf8(c.text);
  }
}

}  // namespace
