/*
 * Measures the year edit, spin control, month lists and arrows from the fonts and system metrics
 * at a given resolution. Texts are measured in pixels on the window's device context, and the
 * results are turned into 96-DPI units before any padding is added, because the paddings are in
 * those units. Nothing is moved here; the caller gets the sizes.
 */
#include "shell/control_sizes.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "calendar/numerals_and_names.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/window_state.h"
#include "shell/dpi.h"

namespace {
// Room inside a control's edge around its text or picture, in 96-DPI units.
constexpr int32_t TextPadding = 3;
constexpr int32_t PicturePadding = 2;
// The widest year the edit shows: four digits of any of its digit systems.
constexpr std::u16string_view WidestYears[] = {u"8888", u"\u06F8\u06F8\u06F8\u06F8",
                                               u"\u0668\u0668\u0668\u0668"};
// The dropped list shows every month.
constexpr int32_t MonthCount = 12;

struct FontMeasure {
  int32_t height = 0;   // pixels
  int32_t widest = 0;   // pixels, of the texts asked for
};

// The page's fonts must exist already: with a null handle the context's own font is measured
// instead. A failed height query leaves 0.
template <typename Texts>
FontMeasure measureFont(const WindowState& w, HDC dc, PageFont font, const Texts& texts) {
  FontMeasure m;
  HFONT handle = w.page.fonts[static_cast<int>(font)];
  HGDIOBJ old = handle != nullptr ? SelectObject(dc, handle) : nullptr;
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) m.height = tm.tmHeight;
  for (std::u16string_view text : texts) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                          static_cast<int>(text.size()), &extent);
    m.widest = std::max(m.widest, static_cast<int32_t>(extent.cx));
  }
  // The old font goes back before the context is released, so the page's font is not left selected
  // in it.
  if (old != nullptr) SelectObject(dc, old);
  return m;
}

// Maps 0 to 35 onto the three lists in turn: 14 gives list 1 and month 2, the third Miladi name.
std::u16string_view monthName(int32_t i) {
  const int32_t list = i / MonthCount;
  const int32_t month = i % MonthCount;
  return list == 0 ? JalaliMonthNames[month] : list == 1 ? MiladiMonthNames[month]
                                                         : HijriMonthNames[month];
}

// The previous-month face at 100 %, in 96-DPI units: its width.
int32_t arrowPictureWidth(const WindowState& w) {
  HBITMAP face = LoadBitmapW(w.instance, MAKEINTRESOURCEW(IDB_PREV_MONTH));
  BITMAP shape{};
  const bool known = face != nullptr && GetObjectW(face, sizeof shape, &shape) != 0;
  if (face != nullptr) DeleteObject(face);
  // A picture that cannot be loaded counts as width 0, and the arrow then takes the row's height
  // as its width.
  return known ? shape.bmWidth : 0;
}
}  // namespace

MeasuredControls measureControls(const WindowState& w, int32_t dpi) {
  HDC dc = GetDC(w.window);
  const FontMeasure year = measureFont(w, dc, PageFont::YearEditFont, WidestYears);
  std::u16string_view names[3 * MonthCount];
  // All 36 names are measured together, so the three lists share one width and switching the mode
  // does not change it.
  for (int32_t i = 0; i < 3 * MonthCount; ++i) names[i] = monthName(i);
  const FontMeasure months = measureFont(w, dc, PageFont::MonthListFont, names);
  ReleaseDC(w.window, dc);

  // At 144 DPI, 30 pixels become 20 units.
  const auto units = [dpi](int32_t pixels) { return unscaleLength(pixels, dpi); };
  const int32_t edge = units(systemMetricForDpi(SM_CYEDGE, dpi));
  const int32_t scrollWidth = units(systemMetricForDpi(SM_CXVSCROLL, dpi));
  const int32_t textHeight = std::max(units(year.height), units(months.height));
  MeasuredControls c{};
  // The taller of the two fonts decides: a text of 16 with an edge of 2 gives 16 + 2 * (2 + 3) =
  // 26.
  c.rowHeight = textHeight + 2 * (edge + TextPadding);
  // Never narrower than high: with the same edge, a picture of 16 needs 24, so a row of 26 wins.
  c.arrowWidth = std::max(c.rowHeight, arrowPictureWidth(w) + 2 * (edge + PicturePadding));
  c.yearEditWidth = units(year.widest) + 2 * (edge + TextPadding);
  c.spinWidth = scrollWidth;
  c.monthListWidth = units(months.widest) + scrollWidth + 2 * (edge + TextPadding);
  // The closed row plus the dropped part, one unit extra per month: 26 + 12 * (16 + 1) + 2 * 2 =
  // 234.
  c.monthListHeight = c.rowHeight + MonthCount * (units(months.height) + 1) + 2 * edge;
  return c;
}
