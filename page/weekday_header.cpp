// The first item of the page: the rounded panel behind the grid and the row
// of weekday names (pictures in Jalali Mode, text in the other two modes).
#include "page/weekday_header.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>

#include "calendar/numerals_and_names.h"
#include "page/page_geometry.h"

namespace {

// Where texts are placed by their widths: the space kept between two
// neighbouring weekday names, in 96-DPI units.
constexpr int32_t WeekdayNameGap = 2;

std::u16string_view trimmed(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Whether the names, each centred in its column, keep apart in the font
// selected from the names apart columns away (1: neighbours on one line; 2:
// on two lines taken in turn).
bool namesFitColumns(DrawingSurface& s, int32_t columnWidth, int32_t apart) {
  for (int32_t j = apart; j < 7; ++j) {
    const int32_t a = s.textWidth(trimmed(ArabicWeekdayHeads[j - apart]));
    const int32_t b = s.textWidth(trimmed(ArabicWeekdayHeads[j]));
    if ((a + b) / 2 + WeekdayNameGap > apart * columnWidth) return false;
  }
  return true;
}

// The Arabic weekday names placed by their widths, centred in their
// columns: on one line in the weekday font or, where that makes neighbours
// run into one another, the first smaller page font in which they keep
// apart; where none does, on two lines taken in turn, in the first font
// whose two lines end above the grid's numbers.
void drawMeasuredArabicNames(DrawingSurface& s, const PageLayout& l) {
  constexpr PageFont Fonts[] = {PageFont::HijriWeekdayFont, PageFont::SecondaryFont, PageFont::EventsFont};
  const int32_t top = l.weekdayTop + 20;
  int32_t lines = 1;
  int32_t lineStep = 0;
  bool placed = false;
  for (PageFont font : Fonts) {
    s.selectFont(font);
    if (namesFitColumns(s, l.columnWidth, 1)) {
      placed = true;
      break;
    }
  }
  for (size_t i = 0; !placed && i < std::size(Fonts); ++i) {
    s.selectFont(Fonts[i]);
    const TextMetrics m = s.textMetrics();
    lineStep = m.height - m.internalLeading + 1;
    lines = 2;
    placed = top + lineStep + m.height <= l.gridOrigin + 10 && namesFitColumns(s, l.columnWidth, 2);
  }
  for (int32_t j = 0; j < 7; ++j) {
    const std::u16string_view name = trimmed(ArabicWeekdayHeads[j]);
    const int32_t centre = l.weekdayLeft + (6 - j) * l.columnWidth + l.columnWidth / 2;
    s.drawText(centre - s.textWidth(name) / 2, top + (j % lines) * lineStep, name);
  }
}

// Whether the names, each at its column's left edge as the seed places them,
// run into the neighbour on their left.
bool seedArabicNamesRunTogether(DrawingSurface& s, const PageLayout& l) {
  for (int32_t j = 1; j < 7; ++j) {
    if (s.textWidth(ArabicWeekdayHeads[j]) > l.columnWidth) return true;
  }
  return false;
}

}  // namespace

void drawWeekdayHeader(DrawingSurface& s, const PageContext& page, CalendarMode mode, int32_t panelBottom) {
  if (mode == ModeMiladi) s.selectFont(PageFont::MiladiFont);
  if (mode == ModeHijri) s.selectFont(PageFont::HijriWeekdayFont);
  const PanelRect panel = panelRect(page.geometry);
  s.roundRect(panel.left, panel.top, panel.right, panelBottom, PanelColour);

  const PageLayout l = pageLayout(page.geometry);
  const int32_t cw = l.columnWidth;
  if (mode == ModeJalali) {
    // Bitmap 214 (Friday) lands in column 0, 220 (Saturday) in column 6.
    for (int32_t i = 0; i < 7; ++i) {
      s.andBitmap(FirstWeekdayBitmap + i, l.weekdayLeft + i * cw + 5, l.weekdayTop + 20, WeekdayBitmapWidth,
                  WeekdayBitmapShown);
    }
  } else if (mode == ModeMiladi) {
    s.setTransparentBackground();
    for (int32_t i = 0; i < 7; ++i) {
      s.drawText(l.weekdayLeft + i * cw + 12, l.weekdayTop + 25, LatinWeekdayHeads[i]);
    }
  } else if (s.placesTextByExtent() || (s.measuresTextWidths() && seedArabicNamesRunTogether(s, l))) {
    s.setTransparentBackground();
    drawMeasuredArabicNames(s, l);
  } else {
    s.setTransparentBackground();
    for (int32_t j = 0; j < 7; ++j) {
      s.drawText(l.weekdayLeft + (6 - j) * cw + 5, l.weekdayTop + 20, ArabicWeekdayHeads[j]);
    }
  }
}
