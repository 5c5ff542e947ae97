// The first item of the page: the rounded panel behind the grid and the row
// of weekday names (pictures in Jalali Mode, text in the other two modes).
#include "page/weekday_header.h"

#include <memory>

#include "calendar/numerals_and_names.h"
#include "page/page_geometry.h"

void drawWeekdayHeader(const PageContext& page, CalendarMode mode) {
  const std::unique_ptr<DrawingSurface> surface = page.surfaces->obtain();
  DrawingSurface& s = *surface;
  if (mode == ModeMiladi) s.selectFont(PageFont::MiladiFont);
  if (mode == ModeHijri) s.selectFont(PageFont::HijriWeekdayFont);
  const PanelRect panel = panelRect(page.geometry);
  s.roundRect(panel.left, panel.top, panel.right, panel.bottom, PanelColour);

  const PageLayout l = pageLayout(page.geometry);
  const int32_t cw = l.columnWidth;
  if (mode == ModeJalali) {
    // Bitmap 214 (Friday) lands in column 0, 220 (Saturday) in column 6.
    for (int32_t i = 0; i < 7; ++i) {
      s.andBitmap(FirstWeekdayBitmap + i, l.weekdayLeft + i * cw + 5, l.weekdayTop + 20,
                  WeekdayBitmapWidth, WeekdayBitmapShown);
    }
  } else if (mode == ModeMiladi) {
    s.setTransparentBackground();
    for (int32_t i = 0; i < 7; ++i) {
      s.drawText(l.weekdayLeft + i * cw + 12, l.weekdayTop + 25, LatinWeekdayHeads[i]);
    }
  } else {
    s.setTransparentBackground();
    for (int32_t j = 0; j < 7; ++j) {
      s.drawText(l.weekdayLeft + (6 - j) * cw + 5, l.weekdayTop + 20, ArabicWeekdayHeads[j]);
    }
  }
}
