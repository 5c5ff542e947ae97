// The rows of the events dialog: every day of the shown Persian month that
// has a Persian or a Hijri occasion, red when the day is a holiday.
#include "events/events_dialog.h"

#include "calendar/day_numbers.h"
#include "calendar/numerals_and_names.h"
#include "calendar/persian_calendar.h"
#include "events/lookups/occasions.h"
#include "page/page_geometry.h"

namespace {
// The Hijri text is moved left by an estimate of this many pixels per
// character of the whole Persian value.
constexpr int32_t EstimatedCharWidth = 7;
}  // namespace

void paintEventsDialog(DrawingSurface& surface, CalendarDate viewDate) {
  const CalendarDate p = jdToJalali(gregorianToJd(viewDate));
  const int32_t length = jalaliMonthDays(p.year, p.month);
  const TextMetrics metrics = surface.textMetrics();
  const int32_t acw = metrics.aveCharWidth;
  const int32_t lineHeight = metrics.height + metrics.externalLeading;

  int32_t row = 1;
  for (int32_t d = 1; d <= length; ++d) {
    const CalendarDate h = jdToHijri(jalaliToJd(p.year, p.month, d));
    const OccasionValue hijri = hijriOccasion(h.year, h.month, h.day);
    const OccasionValue persian = persianOccasion(p.month, d);
    if (persian.empty() && hijri.empty()) continue;

    surface.setTextColour(isHoliday(p.year, p.month, d) == 1 ? HolidayRed : TextBlack);
    surface.selectFont(PageFont::eventsFont);
    surface.setTransparentBackground();
    const int32_t y = row * lineHeight;
    surface.setTextAlign(TextAlign::Left);
    surface.drawText(acw + 495, y, writeDecimal(d));
    surface.setTextAlign(TextAlign::Right);
    surface.drawText(acw + 483, y, occasionText(persian));
    const int32_t persianLength = static_cast<int32_t>(persian.size());
    surface.drawText(acw + 483 - EstimatedCharWidth * persianLength, y, occasionText(hijri));
    ++row;
  }
}
