#include "shell/rules/shown_month.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "occasions/calendar_data.h"
#include "page/month_page.h"
#include "page/primary_grid.h"
#include "page/page_geometry.h"
#include "page/recording_surface.h"

namespace {

constexpr CalendarDate FixedToday{2026, 12, 24};
CalendarDate fixedToday() { return FixedToday; }

// No data files: the arithmetic Hijri calendar.
const CalendarData& noFiles() {
  static const CalendarData data;
  return data;
}

// The year in the digits of mode's controls, written out here digit by digit.
std::u16string yearInDigits(int32_t year, CalendarMode mode) {
  const char16_t zero = mode == ModeJalali ? u'\u06F0' : mode == ModeHijri ? u'\u0660' : u'0';
  std::u16string text;
  for (const char c : std::to_string(year)) text.push_back(static_cast<char16_t>(zero + (c - '0')));
  return text;
}

// The month and year of the view date in the mode's own calendar.
ShownMonth expectedControls(CalendarMode mode, CalendarDate view) {
  const JulianDay jd = gregorianToJd(view);
  const CalendarDate date = mode == ModeJalali  ? jdToJalali(jd)
                            : mode == ModeHijri ? jdToHijri(noFiles().hijri, jd)
                                                : view;
  return {yearInDigits(date.year, mode), date.month - 1};
}

// The window sets its controls without drawing; they must name the month
// the grid shows (the view date's, in the mode's calendar) in the mode's
// digits, at year and month ends and far from today.
TEST(ShownMonth, NamesTheViewsMonthInTheModesCalendarAndDigits) {
  const CalendarDate dates[] = {{2026, 12, 24}, {2026, 3, 20},  {2026, 3, 21}, {2027, 1, 1},
                                {1921, 3, 21},  {2121, 12, 31}, {2024, 7, 7},  {2000, 2, 29}};
  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    for (CalendarDate d : dates) {
      const ShownMonth expected = expectedControls(mode, d);
      const ShownMonth shown = shownMonth(noFiles().hijri, mode, d);
      EXPECT_EQ(shown.yearText, expected.yearText) << mode << " " << d.year << "-" << d.month << "-" << d.day;
      EXPECT_EQ(shown.monthIndex, expected.monthIndex)
          << mode << " " << d.year << "-" << d.month << "-" << d.day;
    }
  }
}

bool hasAsciiDigitOrComma(const std::u16string& text) {
  for (char16_t c : text) {
    if ((c >= u'0' && c <= u'9') || c == u',') return true;
  }
  return false;
}

TEST(PageName, ReadsInPersianDigitsWithoutStrayCommas) {
  struct Case {
    CalendarMode mode;
    CalendarDate view;
    std::u16string expected;
  };
  const Case cases[] = {
      {ModeJalali, {2027, 2, 1}, u"بهمن ۱۴۰۵، امروز: ۳ دی ۱۴۰۵"},
      {ModeHijri, {2026, 12, 24}, u"رجب ۱۴۴۸، امروز: ۳ دی ۱۴۰۵"},
      // Not "January ۲۰۲۷": the Gregorian month too in the name's one language.
      {ModeMiladi, {2027, 1, 1}, u"ژانویه ۲۰۲۷، امروز: ۳ دی ۱۴۰۵"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pageName(noFiles().hijri, c.mode, c.view, fixedToday()), c.expected);
  }
  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    const std::u16string name = pageName(noFiles().hijri, mode, {2026, 12, 24}, fixedToday());
    EXPECT_FALSE(hasAsciiDigitOrComma(name)) << mode;
    for (char16_t c : name) EXPECT_FALSE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << mode;
    // The Gregorian year, in Persian digits, only where it is the shown one.
    EXPECT_EQ(name.find(u"۲۰۲۶") != std::u16string::npos, mode == ModeMiladi) << mode;
  }
}

}  // namespace
