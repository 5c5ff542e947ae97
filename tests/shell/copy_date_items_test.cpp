/*
 * Checks how a menu item's label takes on a given date and how the copied text of a day is formed.
 * The first test passes fixed labels and dates through copyDateItemText, then feeds each result
 * back in. The second builds Hijri months from an in-memory table and compares copiedDateText with
 * dateText on both sides of the day where prediction starts.
 */
#include "shell/rules/copy_date_items.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

#include "calendar/day_numbers.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "tests/support/memory_data_files.h"

namespace {

// The items as the menu resource holds them, with their fixed examples.
TEST(CopyDateItems, TodaysDateReplacesTheExampleIsolatedInItsDirection) {
  // Unicode isolates: rtl or ltr opens a run with its own direction and pop closes it, so the
  // date's digits and parentheses don't reorder with the label around them.
  const std::u16string rtl = u"\u2067";
  const std::u16string ltr = u"\u2066";
  const std::u16string pop = u"\u2069";
  struct Case {
    std::u16string item;
    DateForm form;
    std::u16string date;
    std::u16string expected;
  } cases[] = {
      {u"Persian in words (۱ دی ۱۴۰۵)", DateForm::PersianWords, u"۲۰ اسفند ۱۴۰۵",
       u"Persian in words (" + rtl + u"۲۰ اسفند ۱۴۰۵" + pop + u")"},
      {u"Persian numbers (۱۴۰۵/۱۰/۰۱)", DateForm::PersianDigits, u"۱۴۰۵/۱۲/۲۰",
       u"Persian numbers (" + rtl + u"۱۴۰۵/۱۲/۲۰" + pop + u")"},
      {u"Persian, Latin digits (1405/10/01)", DateForm::PersianAscii, u"1405/12/20",
       u"Persian, Latin digits (" + ltr + u"1405/12/20" + pop + u")"},
      {u"Gregorian (2026-12-22)", DateForm::Gregorian, u"2027-03-11",
       u"Gregorian (" + ltr + u"2027-03-11" + pop + u")"},
      // The date with its own parenthesis (a predicted month) is kept whole.
      {u"Hijri (۱ رجب ۱۴۴۸)", DateForm::Hijri, u"۱ شوال ۱۴۴۸ (پیش‌بینی)",
       u"Hijri (" + rtl + u"۱ شوال ۱۴۴۸ (پیش‌بینی)" + pop + u")"},
      {u"قمری", DateForm::Hijri, u"۱ رجب ۱۴۴۸", u"قمری (" + rtl + u"۱ رجب ۱۴۴۸" + pop + u")"},
  };
  for (const Case& c : cases) {
    const std::u16string shown = copyDateItemText(c.item, c.form, c.date);
    EXPECT_EQ(shown, c.expected) << toUtf8(c.item);
    // Shown again the next day, the item keeps one label and one date.
    EXPECT_EQ(copyDateItemText(shown, c.form, c.date), c.expected) << toUtf8(c.item);
  }
}

TEST(CopyDateItems, APredictedHijriDayIsCopiedWithItsMark) {
  // Arithmetic months only: every day past the table's end is predicted.
  MemoryDataFiles files(
      "[value]\nminJulianday=2460145\nmaxJulianday=2461000\nminYear=1445\nmaxYear=1445\n"
      "endHijri=2460500\npredictedFromJulianday=2460400\n");
  const HijriMonths& hijri = files.hijri();
  // Prediction starts at 2460400: 2460300 falls before it and 2460450 after it, though still below
  // endHijri.
  const JulianDay recorded = 2460300;
  const JulianDay predicted = 2460450;
  ASSERT_FALSE(isPredictedHijriDay(hijri, recorded));
  ASSERT_TRUE(isPredictedHijriDay(hijri, predicted));
  EXPECT_EQ(copiedDateText(hijri, DateForm::Hijri, recorded), dateText(hijri, DateForm::Hijri, recorded));
  // The mark follows the plain date after a space, in its own parentheses, the shape the label
  // test above keeps whole.
  EXPECT_EQ(copiedDateText(hijri, DateForm::Hijri, predicted),
            dateText(hijri, DateForm::Hijri, predicted) + u" (" + std::u16string(PredictedHijriMark) + u")");
  // On the same predicted day the Gregorian text stays plain, since the mark goes with the Hijri
  // form.
  EXPECT_EQ(copiedDateText(hijri, DateForm::Gregorian, predicted),
            dateText(hijri, DateForm::Gregorian, predicted));
}

}  // namespace
