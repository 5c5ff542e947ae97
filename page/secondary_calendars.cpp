// The two secondary calendars of a page: a header line with the secondary
// year and the names of the secondary month in which the primary month
// begins and of the month after it, and in every cell the secondary day.
#include "page/secondary_calendars.h"

#include <algorithm>
#include <memory>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "page/digit_text.h"
#include "page/grid_placement.h"
#include "page/page_geometry.h"

namespace {

enum class Calendar { Gregorian, Persian, Hijri };

// What distinguishes the six members: mode by role.
struct SecondaryMember {
  Calendar calendar;
  Digits digits;
  int32_t numberShift;     // added to x and y of every number
  bool fridayTwice;        // numbers of the Friday column drawn twice
  bool onlyInHijriLimits;  // drawn only when day 1 lies within the limits
  Colour nextNameColour;
  int32_t nextNameShift;
  bool slashAfterSecondYear;  // "/" placed by the second year's length
  bool measureSecondaryFont;  // metrics taken after selecting secondaryFont
};

constexpr SecondaryMember Members[3][2] = {
    // Jalali Mode: Gregorian, Hijri.
    {{Calendar::Gregorian, Digits::Ascii, -1, true, false, TextBlack, 1, false, false},
     {Calendar::Hijri, Digits::Arabic, 0, true, true, HijriNextMonthColour, 0, true, false}},
    // Miladi Mode: Persian, Hijri.
    {{Calendar::Persian, Digits::Persian, 0, false, false, TextBlack, 1, false, false},
     {Calendar::Hijri, Digits::Arabic, 0, false, true, TextBlack, 0, false, false}},
    // Hijri Mode: Gregorian, Persian.
    {{Calendar::Gregorian, Digits::Ascii, -1, false, false, TextBlack, 1, false, false},
     {Calendar::Persian, Digits::Persian, 0, false, false, TextBlack, 2, false, true}},
};

CalendarDate toCalendar(const HijriMonths& hijri, Calendar c, JulianDay jd) {
  if (c == Calendar::Gregorian) return jdToGregorian(jd);
  if (c == Calendar::Persian) return jdToJalali(jd);
  return jdToHijri(hijri, jd);
}

std::u16string_view monthHeadName(Calendar c, int32_t m) {
  const HeadTable14& table = c == Calendar::Gregorian ? MiladiMonthHeads
                             : c == Calendar::Persian ? JalaliMonthHeads
                                                      : HijriMonthHeads;
  return monthHead(table, m);
}

int32_t textLength(std::u16string_view text) { return static_cast<int32_t>(text.size()); }

// Where texts are placed by their widths: the space between the texts of a
// header line, and between the two header lines, in 96-DPI units.
constexpr int32_t HeaderTextGap = 3;
constexpr int32_t HeaderLineGap = 1;

void drawHeaderYears(DrawingSurface& s, const SecondaryMember& member, const PageLayout& l, int32_t top,
                     int32_t acw, CalendarDate start) {
  s.selectFont(PageFont::SecondaryFont);
  const NumberText first = renderNumber(start.year, member.digits);
  s.drawText(l.headerYearLeft, top, first.view());
  if (start.month != 12) return;
  const NumberText second = renderNumber(start.year + 1, member.digits);
  const int32_t k = member.slashAfterSecondYear ? second.size() : first.size();
  const int32_t seedSlash = l.headerYearLeft + k * acw;
  const int32_t seedSecond = l.headerYearLeft + (k + 1) * acw;
  const bool seedRunsTogether =
      s.measuresTextWidths() && (l.headerYearLeft + s.textWidth(first.view()) > seedSlash ||
                                 seedSlash + s.textWidth(u"/") > seedSecond);
  if (s.placesTextByExtent() || seedRunsTogether) {
    const int32_t slashLeft = l.headerYearLeft + s.textWidth(first.view());
    s.drawText(slashLeft, top, u"/");
    s.drawText(slashLeft + s.textWidth(u"/"), top, second.view());
    return;
  }
  s.drawText(seedSlash, top, u"/");
  s.drawText(seedSecond, top, second.view());
}

// Left edges of the three texts of a header's month names, from right to
// left in reading order: the month the page begins in, the arrow, the next.
struct HeaderNameLefts {
  int32_t current;
  int32_t arrow;
  int32_t next;
};

// By the average character width, as the page has always placed them.
HeaderNameLefts namesByCharacterWidth(const SecondaryMember& member, int32_t right, int32_t acw, int32_t a,
                                      int32_t b) {
  return {right - (a - 2) * acw, right - a * acw, right - (a + b) * acw - member.nextNameShift};
}

// By measured widths: the current name ends where the character-width
// placement puts its end, and each text ends a small gap before the next.
HeaderNameLefts namesByExtent(DrawingSurface& s, int32_t right, std::u16string_view current,
                              std::u16string_view next) {
  const int32_t end = right + 2 * s.textMetrics().aveCharWidth;
  HeaderNameLefts lefts{};
  lefts.current = end - s.textWidth(current);
  lefts.arrow = lefts.current - HeaderTextGap - s.textWidth(u"\u2190");
  lefts.next = lefts.arrow - HeaderTextGap - s.textWidth(next);
  return lefts;
}

void drawHeaderNames(DrawingSurface& s, const SecondaryMember& member, Colour roleColour, const PageLayout& l,
                     int32_t top, int32_t acw, int32_t month) {
  s.selectFont(PageFont::EventsFont);
  const std::u16string_view current = monthHeadName(member.calendar, month);
  const std::u16string_view next = monthHeadName(member.calendar, month + 1);
  HeaderNameLefts lefts =
      s.placesTextByExtent()
          ? namesByExtent(s, l.headerNameRight, current, next)
          : namesByCharacterWidth(member, l.headerNameRight, acw, textLength(current), textLength(next));
  const bool seedRunsTogether =
      !s.placesTextByExtent() && s.measuresTextWidths() &&
      (lefts.arrow + s.textWidth(u"\u2190") > lefts.current || lefts.next + s.textWidth(next) > lefts.arrow);
  if (seedRunsTogether) lefts = namesByExtent(s, l.headerNameRight, current, next);
  s.setTextColour(roleColour);
  s.drawText(lefts.current, top, current);
  s.setTextColour(TextBlack);
  s.drawText(lefts.arrow, top, u"\u2190");
  s.setTextColour(member.nextNameColour);
  s.drawText(lefts.next, top, next);
}

// The second header line stands a line above the first: at 96 DPI by the
// metrics first measured, as it always has; elsewhere one line of the
// header's taller font above it.
int32_t secondHeaderTop(DrawingSurface& s, const PageLayout& l, int32_t H, const TextMetrics& measured) {
  if (!s.placesTextByExtent()) {
    return (H / 52) * 10 - (measured.height + measured.internalLeading) - 15;
  }
  int32_t height = 0;
  for (PageFont font : {PageFont::SecondaryFont, PageFont::EventsFont}) {
    s.selectFont(font);
    height = std::max(height, s.textMetrics().height);
  }
  return l.headerTop - height - HeaderLineGap;
}

// Where the second header line shows two years, its slash stands as tall as
// its font; at 96 DPI a measuring surface keeps it above the first line's
// years, which the seed's place can touch.
int32_t clearOfFirstLine(DrawingSurface& s, const PageLayout& l, int32_t top) {
  if (s.placesTextByExtent() || !s.measuresTextWidths()) return top;
  s.selectFont(PageFont::SecondaryFont);
  const TextMetrics m = s.textMetrics();
  const int32_t firstLineTop = l.headerTop + m.internalLeading;
  return std::min(top, firstLineTop - m.height);
}

}  // namespace

void drawSecondaryCalendar(const PageContext& page, CalendarMode mode, SecondaryRole role, int32_t viewYear,
                           int32_t viewMonth, int32_t viewDay, int32_t rowStep) {
  const bool first = role == SecondaryRole::FirstSecondary;
  const SecondaryMember& member = Members[mode == ModeMiladi ? 1 : mode == ModeHijri ? 2 : 0][first ? 0 : 1];
  const PrimaryMonth shown = primaryMonth(page.data.hijri, mode, {viewYear, viewMonth, viewDay});
  const JulianDay dayOne = shown.dayZero + 1;
  if (member.onlyInHijriLimits) {
    const HijriLimits& limits = page.data.hijri.limits;
    if (dayOne > limits.maxJulianday || dayOne < limits.minJulianday) return;
  }
  const CalendarDate start = toCalendar(page.data.hijri, member.calendar, dayOne);

  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  DrawingSurface& s = *surface;
  if (member.measureSecondaryFont) s.selectFont(PageFont::SecondaryFont);
  const TextMetrics metrics = s.textMetrics();
  const int32_t acw = metrics.aveCharWidth;
  s.setTransparentBackground();

  const PageLayout l = pageLayout(page.geometry);
  const int32_t H = page.geometry.pageHeight;
  int32_t top = first ? l.headerTop : secondHeaderTop(s, l, H, metrics);
  if (!first && start.month == 12) top = clearOfFirstLine(s, l, top);
  const Colour roleColour = first ? FirstSecondaryBlue : SecondSecondaryTeal;
  drawHeaderYears(s, member, l, top, acw, start);
  drawHeaderNames(s, member, roleColour, l, top, acw, start.month);

  s.selectFont(PageFont::SecondaryFont);
  const int32_t left = (first ? l.firstSecondaryLeft : l.secondSecondaryLeft) + member.numberShift;
  const int32_t originY = l.secondaryOrigin + member.numberShift;
  // Each cell shows the secondary day of its own day number: numbers start
  // again at 1 at every secondary month's end, also where a primary month
  // touches three secondary months, and they agree with the conversions
  // in years whose month lengths do not add up to the year.
  bool wrapped = false;
  walkGrid(shown.dayZero, shown.length, [&](bool placed, int32_t day, int32_t col, int32_t row) {
    if (!placed) return;
    const CalendarDate date = toCalendar(page.data.hijri, member.calendar, shown.dayZero + day);
    wrapped = wrapped || date.month != start.month || date.year != start.year;
    s.setTextColour(wrapped ? TextBlack : roleColour);
    const NumberText text = renderNumber(date.day, member.digits);
    const int32_t x = left + gridPosition(mode, col) * l.columnWidth;
    const int32_t y = originY + (row - 1) * rowStep;
    s.drawText(x, y, text.view());
    if (member.fridayTwice && col == 6) s.drawText(x, y, text.view());
  });
}
