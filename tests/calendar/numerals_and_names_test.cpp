/*
 * Checks how numbers become Persian, Arabic and ASCII digits, how such ASCII text is read back,
 * and how the name tables are indexed. The three digit makers return a NumberText read through
 * view(), while itow returns text that numberOfItowText must turn back into the same number. The
 * name tests pin exact spellings, the differing index bases of the tables and the empty answer
 * outside their range.
 */
#include "calendar/numerals_and_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reader/profile_file.h"
#include "text/utf8.h"

namespace {

TEST(Numerals, DigitForms) {
  struct Case {
    int32_t n;
    std::u16string_view persian;
    std::u16string_view arabic;
  };
  // The lowest int32_t is written as a subtraction because 2147483648 is too large for an int. It
  // is also the value that a plain negation cannot make positive, so its ten digits need their own
  // handling.
  const Case cases[] = {
      {1387, u"\u06F1\u06F3\u06F8\u06F7", u"\u0661\u0663\u0668\u0667"},
      {1429, u"\u06F1\u06F4\u06F2\u06F9", u"\u0661\u0664\u0662\u0669"},
      {0, u"\u06F0", u"\u0660"},
      {10, u"\u06F1\u06F0", u"\u0661\u0660"},
      {30, u"\u06F3\u06F0", u"\u0663\u0660"},
      {-5001, u"-\u06F5\u06F0\u06F0\u06F1", u"-\u0665\u0660\u0660\u0661"},
      {-2147483647 - 1, u"-\u06F2\u06F1\u06F4\u06F7\u06F4\u06F8\u06F3\u06F6\u06F4\u06F8",
       u"-\u0662\u0661\u0664\u0667\u0664\u0668\u0663\u0666\u0664\u0668"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toPersianDigits(c.n).view(), c.persian) << c.n;
    EXPECT_EQ(toArabicDigits(c.n).view(), c.arabic) << c.n;
    EXPECT_EQ(decimalText(c.n).view(), itow(c.n)) << c.n;
  }
}

// A text made earlier keeps its digits whatever is made after it: a long
// number then a short one, in every digit set (the page draws a year and a
// day number side by side).
TEST(Numerals, ATextKeepsItsDigitsWhenAnotherIsMade) {
  // All five texts are made before the first is checked. If the calls shared one buffer, year
  // would by then show the 7 of the last call.
  const NumberText year = toPersianDigits(1387);
  const NumberText day = toPersianDigits(12);
  const NumberText hijri = toArabicDigits(-5);
  const NumberText ascii = decimalText(INT32_MIN);
  const NumberText shorter = decimalText(7);
  EXPECT_EQ(year.view(), u"\u06F1\u06F3\u06F8\u06F7");
  EXPECT_EQ(day.view(), u"\u06F1\u06F2");
  EXPECT_EQ(hijri.view(), u"-\u0665");
  EXPECT_EQ(ascii.view(), u"-2147483648");
  EXPECT_EQ(shorter.view(), u"7");
}

TEST(Numerals, Itow) {
  EXPECT_EQ(itow(0), u"0");
  EXPECT_EQ(itow(1428), u"1428");
  EXPECT_EQ(itow(-61), u"-61");
  EXPECT_EQ(itow(INT32_MIN), u"-2147483648");
}

// A text names a number only when it is that number's itow text: every
// other way of writing it is refused.
TEST(Numerals, TheNumberOfAnItowText) {
  struct Case {
    std::u16string_view text;
    std::optional<int32_t> number;
  };
  // The limits are tried on both sides: 2147483647 is a number and 2147483648 is none. The last
  // row is an Arabic seven, refused because itow writes ASCII digits.
  const Case cases[] = {
      {u"0", 0},
      {u"7", 7},
      {u"1446", 1446},
      {u"-61", -61},
      {u"2147483647", INT32_MAX},
      {u"-2147483648", INT32_MIN},
      {u"00", std::nullopt},
      {u"07", std::nullopt},
      {u"-0", std::nullopt},
      {u"-07", std::nullopt},
      {u"+7", std::nullopt},
      {u" 7", std::nullopt},
      {u"7a", std::nullopt},
      {u"", std::nullopt},
      {u"-", std::nullopt},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"99999999999", std::nullopt},
      {u"\u0667", std::nullopt},
  };
  for (const Case& c : cases) {
    // The narrowing to char serves the failure message only.
    EXPECT_EQ(numberOfItowText(c.text), c.number) << std::string(c.text.begin(), c.text.end());
  }
  // ASSERT stops at the first mismatch, where EXPECT could print some 40000 of them.
  for (int32_t n = -20000; n <= 20000; ++n) ASSERT_EQ(numberOfItowText(itow(n)), n);
}

TEST(Names, FormsThatDiffer) {
  EXPECT_EQ(JalaliMonthNames[0], u"فروردین ");
  // Names count months from 0 and heads from 1, so both lines read the first month; head 13
  // repeats it. The name also ends in a space that the head lacks.
  EXPECT_EQ(JalaliMonthHeads[1], u"فروردین");
  EXPECT_EQ(JalaliMonthHeads[13], JalaliMonthHeads[1]);
  EXPECT_EQ(MiladiMonthHeads[13], u"ژانویه");
  EXPECT_EQ(HijriMonthNames[11], u"ذی الحجه");
  EXPECT_EQ(HijriMonthHeads[12], u"ذیحجه");
  EXPECT_EQ(HijriMonthNames[10], u"ذیقعده");
  EXPECT_EQ(TrayWeekdayNames[1][5], u"FriDay");
  EXPECT_EQ(TrayWeekdayNames[2][1], u" الاثنين");
  // The tray names count weekdays from 0 and the heads from 1: Monday is 1 in the tray row above
  // and 2 here, Friday 5 and 6.
  EXPECT_EQ(ArabicWeekdayHeads[2], u" الاثنين");
  EXPECT_EQ(LatinWeekdayHeads[6], u"FRI");
  // Persian letters, not their Arabic look-alikes.
  EXPECT_NE(TrayWeekdayNames[0][0].find(u'\u06CC'), std::u16string_view::npos);
  EXPECT_NE(TrayWeekdayNames[0][0].find(u'\u06A9'), std::u16string_view::npos);
  EXPECT_NE(ArabicWeekdayHeads[2].find(u'\u064A'), std::u16string_view::npos);
  for (int m = 0; m < 12; ++m) EXPECT_EQ(JalaliMonthNames[m].back(), u' ');
}

TEST(Names, BoundedAccess) {
  EXPECT_EQ(monthName(HijriMonthNames, 0), u"");
  EXPECT_EQ(monthName(HijriMonthNames, 13), u"");
  // monthName takes the month as 1 to 12, so 12 reads element 11 of the table; monthHead below
  // also takes 13, the repeated first month.
  EXPECT_EQ(monthName(HijriMonthNames, 12), u"ذی الحجه");
  EXPECT_EQ(monthHead(HijriMonthHeads, 13), u"محرم");
  EXPECT_EQ(monthHead(HijriMonthHeads, 14), u"");
}

TEST(Names, Utf8RoundTrip) {
  // The emoji lies beyond U+FFFF, so it takes two UTF-16 units and four UTF-8 bytes, and the pair
  // must be joined and split again.
  const std::u16string text = u"سه شنبه \U0001F600";
  EXPECT_EQ(fromUtf8(toUtf8(text)), text);
  // The byte FF occurs nowhere in valid UTF-8 and comes back as the replacement character.
  EXPECT_EQ(fromUtf8("\xFF"), u"\uFFFD");
}

}  // namespace
