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

CalendarDate fixedToday() { return {2026, 12, 24}; }

// No data files: the arithmetic Hijri calendar.
const CalendarData& noFiles() {
  static const CalendarData data;
  return data;
}

// What the page's grid itself puts into the controls when it draws.
ShownMonth drawnControls(CalendarMode mode, CalendarDate view) {
  PageRecorder recorder;
  const PageContext page{{400, 500}, &recorder, &recorder, &fixedToday, noFiles()};
  drawPrimaryGrid(page, mode, view.year, view.month, view.day, pageLayout(page.geometry).rowHeight);
  ShownMonth drawn{u"", -1};
  for (const RecordedOp& op : recorder.ops) {
    if (op.kind == RecordedOp::YearText) drawn.yearText = op.text;
    if (op.kind == RecordedOp::MonthSelection && op.list == mode) drawn.monthIndex = op.a;
  }
  return drawn;
}

// The window sets its controls without drawing; they must say what the
// grid says, at year and month ends and far from today.
TEST(ShownMonth, SaysWhatTheGridPutsIntoTheControls) {
  const CalendarDate dates[] = {{2026, 12, 24}, {2026, 3, 20}, {2026, 3, 21}, {2027, 1, 1},
                                {1921, 3, 21}, {2121, 12, 31}, {2024, 7, 7},  {2000, 2, 29}};
  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    for (CalendarDate d : dates) {
      const ShownMonth expected = drawnControls(mode, d);
      const ShownMonth shown = shownMonth(noFiles().hijri, mode, d);
      EXPECT_EQ(shown.yearText, expected.yearText) << mode << " " << d.year << "-" << d.month << "-" << d.day;
      EXPECT_EQ(shown.monthIndex, expected.monthIndex) << mode << " " << d.year << "-" << d.month << "-" << d.day;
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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pageName(noFiles().hijri, c.mode, c.view, fixedToday()), c.expected);
  }
  for (CalendarMode mode : {ModeJalali, ModeMiladi, ModeHijri}) {
    const std::u16string name = pageName(noFiles().hijri, mode, {2026, 12, 24}, fixedToday());
    EXPECT_FALSE(hasAsciiDigitOrComma(name)) << mode;
    // The Gregorian year, in Persian digits, only where it is the shown one.
    EXPECT_EQ(name.find(u"۲۰۲۶") != std::u16string::npos, mode == ModeMiladi) << mode;
  }
}

}  // namespace
