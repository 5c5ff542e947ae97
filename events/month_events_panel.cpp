// The holiday list under the grid: up to seven holidays of the shown month,
// each row the occasion's text ending at x and the Persian day number right of it.
#include "events/month_events_panel.h"

#include <algorithm>
#include <memory>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/hijri_prediction.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "occasions/occasions.h"
#include "occasions/personal_occasions.h"
#include "page/page_geometry.h"

namespace {

// The quiet line under the holidays of a Hijri page whose month is predicted.
constexpr std::u16string_view PredictedMonthLine =
    u"\u067E\u06CC\u0634\u200C\u0628\u06CC\u0646\u06CC: \u0634\u0627\u06CC\u062F "
    u"\u06CC\u06A9 \u0631\u0648\u0632 \u062C\u0627\u0628\u0647\u200C\u062C\u0627 "
    u"\u0634\u0648\u062F";  // "پیش‌بینی: شاید یک روز جابه‌جا شود" (prediction: may move a day)
constexpr Colour QuietGrey = rgb(128, 128, 128);
// A unit of room here and there: the metrics come back rounded to 96-DPI
// units.
constexpr int32_t RoundingRoom = 1;

// Whether the Hijri month of the shown day is predicted.
bool predictedMonthShown(const HijriMonths& months, JulianDay viewDay) {
  const CalendarDate h = jdToHijri(months, viewDay);
  return isPredictedHijriDay(months, hijriToJd(months, h.year, h.month, 1));
}

// A lunar holiday of a predicted month carries the mark, as in the events dialog.
std::u16string markOf(const HijriMonths& months, std::u16string_view text, const OccasionValue& hijri,
                      JulianDay jd) {
  std::u16string mark;
  if (occasionFlag(hijri) == 1 && text == occasionText(hijri) && isPredictedHijriDay(months, jd)) {
    mark += u" (";
    mark += PredictedHijriMark;
    mark += u")";
  }
  return mark;
}

}  // namespace

void PanelList::addIfHoliday(CalendarDate persian) {
  if (!full() && isHoliday(data, persian.year, persian.month, persian.day) == 1) {
    entries[count++] = {persian.day, persian.month, persian.year};
  }
}

namespace {

// Holidays among the days first, first + 1, ... first + length - 1.
void collectDays(PanelList& list, JulianDay first, int32_t length) {
  for (int32_t i = 0; i < length && !list.full(); ++i) list.addIfHoliday(jdToJalali(first + i));
}

PanelList collectHolidays(const CalendarData& data, CalendarMode mode, int32_t year, int32_t month,
                          JulianDay viewDay) {
  PanelList list{data};
  if (mode == ModeMiladi) {
    collectDays(list, gregorianToJd(year, month, 1), gregorianMonthDays(year, month));
  } else if (mode == ModeHijri) {
    const CalendarDate h = jdToHijri(data.hijri, viewDay);
    collectDays(list, hijriToJd(data.hijri, h.year, h.month, 1),
                hijriMonthTable(data.hijri, h.year)[h.month]);
  } else {
    const CalendarDate p = jdToJalali(viewDay);
    const int32_t length = jalaliMonthDays(p.year, p.month);
    for (int32_t d = 1; d <= length && !list.full(); ++d) list.addIfHoliday({p.year, p.month, d});
  }
  return list;
}

// The text a row shows, or nothing (the row then stays empty).
// The user's first own occasion with flag 1 on the day, when there is one.
bool personalHolidayText(const CalendarData& data, const PanelEntry& e, OccasionValue& own) {
  const DayPersonalOccasions day = personalOccasionsOn(data, jalaliToJd(e.year, e.month, e.day));
  for (int32_t i = 0; i < day.count; ++i) {
    if (occasionFlag(day.items[i].value) == 1) {
      own = day.items[i].value;
      return true;
    }
  }
  return false;
}

bool chooseRowText(const CalendarData& data, const PanelEntry& e, bool hijriInRange, OccasionValue& persian,
                   OccasionValue& hijri, OccasionValue& own, std::u16string_view& text) {
  persian = persianOccasion(data, e.month, e.day);
  const int32_t persianFlag = occasionFlag(persian);
  int32_t hijriFlag = 0;
  if (hijriInRange) {
    const CalendarDate h = jdToHijri(data.hijri, jalaliToJd(e.year, e.month, e.day));
    hijri = hijriOccasion(data, h.year, h.month, h.day);
    hijriFlag = occasionFlag(hijri);
  }
  if (hijriFlag == 1) {
    text = occasionText(hijri);
    return persianFlag == 0 || persianFlag == 1;
  }
  if (hijriFlag == 0 && persianFlag == 1) {
    text = occasionText(persian);
    return true;
  }
  // A day listed only for the user's own holiday shows that occasion.
  if (persianFlag != 1 && personalHolidayText(data, e, own)) {
    text = occasionText(own);
    return true;
  }
  return false;
}

// As the page has always placed them, by the metrics of the surface's
// default font.
PanelRows characterRows(DrawingSurface& s, PageGeometry g) {
  const TextMetrics metrics = s.textMetrics();
  const int32_t lineHeight = metrics.height + metrics.externalLeading;
  return {static_cast<int32_t>(g.pageWidth * PanelRightFactor + 3.5 * metrics.aveCharWidth + 7),
          g.pageHeight - 80, lineHeight - 4};
}

// The index of the last row that shows a text (the quiet line counts), or -1.
int32_t lastShownRow(const PanelList& list, bool hijriInRange, bool quietLine) {
  if (quietLine) return list.count;
  int32_t lastRow = -1;
  for (int32_t k = 0; k < list.count; ++k) {
    OccasionValue persian;
    OccasionValue hijri;
    OccasionValue own;
    std::u16string_view text;
    if (chooseRowText(list.data, list.entries[k], hijriInRange, persian, hijri, own, text)) {
      lastRow = k;
    }
  }
  return lastRow;
}

// Measured in the rows' own font: a row follows the one above where its
// letters end, and the rows start higher when the last one would
// otherwise reach under the page, where the link is.
PanelRows measuredRows(DrawingSurface& s, PageGeometry g, int32_t lastRow) {
  s.selectFont(PageFont::EventsFont);
  const TextMetrics metrics = s.textMetrics();
  const int32_t step = metrics.height - metrics.internalLeading + RoundingRoom;
  const int32_t H = g.pageHeight;
  const int32_t top = std::min(H - 80, H - RoundingRoom - metrics.height - std::max(lastRow, 0) * step);
  return {static_cast<int32_t>(g.pageWidth * PanelRightFactor + 3.5 * metrics.aveCharWidth + 7), top, step};
}

// The range test uses the shown date, not the row's own date.
bool hijriInRange(const CalendarData& data, JulianDay viewDay) {
  const HijriLimits& limits = data.hijri.limits;
  return limits.minJulianday <= viewDay && viewDay <= limits.maxJulianday;
}

bool quietLineShown(const CalendarData& data, CalendarMode mode, JulianDay viewDay) {
  return mode == ModeHijri && hijriInRange(data, viewDay) && predictedMonthShown(data.hijri, viewDay);
}

// A row's text cut to end with an ellipsis where it would run past the
// panel's left edge; the surface must measure, or the text stays whole.
// The cut falls between words where one fits, so no letter is left halved.
// Where a row's text may begin: the panel's left edge, or past the events
// button for a row that reaches down beside it.
int32_t rowTextLeftLimit(PageGeometry g, int32_t rowBottom) {
  constexpr int32_t ButtonGap = 2;
  if (rowBottom > g.pageHeight - EventsButtonRise) return EventsButtonLeft + EventsButtonWidth + ButtonGap;
  return panelRect(g).left;
}

// The mark stays whole after the cut.
std::u16string fittedRowText(DrawingSurface& s, std::u16string_view text, const std::u16string& mark,
                             int32_t room) {
  std::u16string whole = std::u16string(text) + mark;
  if (!s.measuresTextWidths() || s.textWidth(whole) <= room) return whole;
  constexpr std::u16string_view Ellipsis = u"\u2026";
  std::u16string cut(text);
  while (!cut.empty()) {
    const size_t space = cut.find_last_of(u' ');
    cut.resize(space == std::u16string::npos || space == 0 ? cut.size() - 1 : space);
    const std::u16string shown = cut + std::u16string(Ellipsis) + mark;
    if (s.textWidth(shown) <= room) return shown;
  }
  return std::u16string(Ellipsis) + mark;
}

}  // namespace

PanelList collectMonthHolidays(const CalendarData& data, CalendarMode mode, CalendarDate view) {
  return collectHolidays(data, mode, view.year, view.month, gregorianToJd(view.year, view.month, view.day));
}

// The rows as the page has always placed them; where the last one would
// reach the link under the page, all of them stand higher by as much.
PanelRows planMonthEventRows(DrawingSurface& s, const PageContext& page, CalendarMode mode, CalendarDate view,
                             const PanelList& list) {
  const JulianDay viewDay = gregorianToJd(view.year, view.month, view.day);
  const bool inRange = hijriInRange(page.data, viewDay);
  const bool quietLine = quietLineShown(page.data, mode, viewDay);
  const int32_t lastRow = lastShownRow(list, inRange, quietLine);
  PanelRows rows =
      s.placesTextByExtent() ? measuredRows(s, page.geometry, lastRow) : characterRows(s, page.geometry);
  s.selectFont(PageFont::EventsFont);
  const TextMetrics metrics = s.textMetrics();
  if (lastRow < 0) return rows;
  const int32_t H = page.geometry.pageHeight;
  rows.top = std::min(rows.top, H - metrics.height - lastRow * rows.step);
  rows.textTop = rows.top + metrics.internalLeading;
  return rows;
}

void drawMonthEventsPanel(const PageContext& page, CalendarMode mode, CalendarDate view,
                          const PanelList& list, const PanelRows& rows) {
  const JulianDay viewDay = gregorianToJd(view.year, view.month, view.day);
  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  const bool inRange = hijriInRange(page.data, viewDay);
  const bool quietLine = quietLineShown(page.data, mode, viewDay);
  const int32_t x = rows.right;

  for (int32_t k = 0; k < list.count; ++k) {
    const PanelEntry& e = list.entries[k];
    OccasionValue persian;
    OccasionValue hijri;
    OccasionValue own;
    std::u16string_view text;
    if (!chooseRowText(page.data, e, inRange, persian, hijri, own, text)) continue;
    const int32_t y = rows.top + rows.step * k;
    surface->selectFont(PageFont::EventsFont);
    surface->setTransparentBackground();
    surface->setTextAlign(TextAlign::Left);
    surface->drawText(x + 17, y, decimalText(e.day).view());
    surface->setTextAlign(TextAlign::Right);
    const int32_t room = x - rowTextLeftLimit(page.geometry, y + surface->textMetrics().height);
    const std::u16string mark = markOf(page.data.hijri, text, hijri, jalaliToJd(e.year, e.month, e.day));
    surface->drawText(x, y, fittedRowText(*surface, text, mark, room));
  }
  // On a Hijri page of a predicted month, one quiet line says so.
  if (quietLine) {
    const int32_t y = rows.top + rows.step * list.count;
    surface->selectFont(PageFont::EventsFont);
    surface->setTransparentBackground();
    surface->setTextColour(QuietGrey);
    surface->setTextAlign(TextAlign::Right);
    surface->drawText(x, y, PredictedMonthLine);
  }
}
