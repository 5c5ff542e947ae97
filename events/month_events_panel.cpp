// The holiday list under the grid: up to seven holidays of the shown month,
// each row the occasion's text ending at x and the Persian day number right of it.
#include "events/month_events_panel.h"

#include <algorithm>
#include <memory>

#include "calendar/day_numbers.h"
#include "calendar/hijri_calendar.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/lookups/occasions.h"
#include "events/lookups/personal_occasions.h"
#include "page/page_geometry.h"

namespace {

constexpr int32_t MaxPanelRows = 7;

struct PanelEntry {
  int32_t day;
  int32_t month;
  int32_t year;
};

struct PanelList {
  PanelEntry entries[MaxPanelRows];
  int32_t count = 0;
  bool full() const { return count >= MaxPanelRows; }
  void addIfHoliday(CalendarDate persian) {
    if (!full() && isHoliday(persian.year, persian.month, persian.day) == 1) {
      entries[count++] = {persian.day, persian.month, persian.year};
    }
  }
};

// Holidays among the days first, first + 1, ... first + length - 1.
void collectDays(PanelList& list, JulianDay first, int32_t length) {
  for (int32_t i = 0; i < length && !list.full(); ++i) list.addIfHoliday(jdToJalali(first + i));
}

PanelList collectHolidays(CalendarMode mode, int32_t year, int32_t month, JulianDay viewDay) {
  PanelList list;
  if (mode == ModeMiladi) {
    collectDays(list, gregorianToJd(year, month, 1), gregorianMonthDays(year, month));
  } else if (mode == ModeHijri) {
    const CalendarDate h = jdToHijri(viewDay);
    collectDays(list, hijriToJd(h.year, h.month, 1), hijriMonthTable(h.year)[h.month]);
  } else {
    const CalendarDate p = jdToJalali(viewDay);
    const int32_t length = jalaliMonthDays(p.year, p.month);
    for (int32_t d = 1; d <= length && !list.full(); ++d) list.addIfHoliday({p.year, p.month, d});
  }
  return list;
}

// The text a row shows, or nothing (the row then stays empty).
// The user's first own occasion with flag 1 on the day, when there is one.
bool personalHolidayText(const PanelEntry& e, OccasionValue& own) {
  const DayPersonalOccasions day = personalOccasionsOn(jalaliToJd(e.year, e.month, e.day));
  for (int32_t i = 0; i < day.count; ++i) {
    if (occasionFlag(day.items[i].value) == 1) {
      own = day.items[i].value;
      return true;
    }
  }
  return false;
}

bool chooseRowText(const PanelEntry& e, bool hijriInRange, OccasionValue& persian,
                   OccasionValue& hijri, OccasionValue& own, std::u16string_view& text) {
  persian = persianOccasion(e.month, e.day);
  const int32_t persianFlag = occasionFlag(persian);
  int32_t hijriFlag = 0;
  if (hijriInRange) {
    const CalendarDate h = jdToHijri(jalaliToJd(e.year, e.month, e.day));
    hijri = hijriOccasion(h.year, h.month, h.day);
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
  if (persianFlag != 1 && personalHolidayText(e, own)) {
    text = occasionText(own);
    return true;
  }
  return false;
}

// Where the rows go: the right end of their texts, the first row's top and
// the step from one row to the next.
struct PanelRows {
  int32_t right;
  int32_t top;
  int32_t step;
};

// As the page has always placed them, by the metrics of the surface's
// default font.
PanelRows characterRows(DrawingSurface& s, PageGeometry g) {
  const TextMetrics metrics = s.textMetrics();
  const int32_t lineHeight = metrics.height + metrics.externalLeading;
  return {static_cast<int32_t>(g.pageWidth * PanelRightFactor + 3.5 * metrics.aveCharWidth + 7),
          g.pageHeight - 80, lineHeight - 4};
}

// Measured in the rows' own font: a row follows the one above where its
// letters end, and the rows start higher when the last one would
// otherwise reach under the page, where the link is.
PanelRows measuredRows(DrawingSurface& s, PageGeometry g, const PanelList& list,
                       bool hijriInRange) {
  // A unit of room here and there: the metrics come back rounded to 96-DPI
  // units.
  constexpr int32_t RoundingRoom = 1;
  s.selectFont(PageFont::eventsFont);
  const TextMetrics metrics = s.textMetrics();
  const int32_t step = metrics.height - metrics.internalLeading + RoundingRoom;
  int32_t lastRow = -1;
  for (int32_t k = 0; k < list.count; ++k) {
    OccasionValue persian;
    OccasionValue hijri;
    OccasionValue own;
    std::u16string_view text;
    if (chooseRowText(list.entries[k], hijriInRange, persian, hijri, own, text)) lastRow = k;
  }
  const int32_t H = g.pageHeight;
  const int32_t top =
      std::min(H - 80, H - RoundingRoom - metrics.height - std::max(lastRow, 0) * step);
  return {static_cast<int32_t>(g.pageWidth * PanelRightFactor + 3.5 * metrics.aveCharWidth + 7),
          top, step};
}

}  // namespace

void drawMonthEventsPanel(const PageContext& page, CalendarMode mode, int32_t year, int32_t month,
                          int32_t day) {
  const JulianDay viewDay = gregorianToJd(year, month, day);
  const PanelList list = collectHolidays(mode, year, month, viewDay);

  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  // The range test uses the shown date, not the row's own date.
  const HijriLimits& limits = hijriLimits();
  const bool hijriInRange = limits.minJulianday <= viewDay && viewDay <= limits.maxJulianday;
  const PanelRows rows = surface->placesTextByExtent()
                             ? measuredRows(*surface, page.geometry, list, hijriInRange)
                             : characterRows(*surface, page.geometry);
  const int32_t x = rows.right;

  for (int32_t k = 0; k < list.count; ++k) {
    const PanelEntry& e = list.entries[k];
    OccasionValue persian;
    OccasionValue hijri;
    OccasionValue own;
    std::u16string_view text;
    if (!chooseRowText(e, hijriInRange, persian, hijri, own, text)) continue;
    const int32_t y = rows.top + rows.step * k;
    surface->selectFont(PageFont::eventsFont);
    surface->setTransparentBackground();
    surface->setTextAlign(TextAlign::Left);
    surface->drawText(x + 17, y, writeDecimal(e.day));
    surface->setTextAlign(TextAlign::Right);
    surface->drawText(x, y, text);
  }
}
