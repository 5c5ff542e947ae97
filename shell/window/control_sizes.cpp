#include "shell/window/control_sizes.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "page/page_scale.h"
#include "resources/resource_ids.h"
#include "shell/state/window_state.h"
#include "shell/platform/dpi.h"

namespace {
// Room inside a control's edge around its text or picture, in 96-DPI units.
constexpr int32_t TextPadding = 3;
constexpr int32_t PicturePadding = 2;
// The digits of the edit's three digit systems: ASCII, Persian, Arabic-Indic.
constexpr char16_t FirstDigits[] = {u'0', u'\u06F0', u'\u0660'};
constexpr int32_t DigitCount = 10;
// The longest year the edit shows: a sign and four digits.
constexpr int32_t YearDigits = 4;
constexpr std::u16string_view YearSign = u"-";
// Room for the caret after the last digit, in pixels.
constexpr int32_t CaretRoom = 2;
// The dropped list shows every month.
constexpr int32_t MonthCount = 12;

struct FontMeasure {
  int32_t height = 0;  // pixels
  int32_t widest = 0;  // pixels, of the texts asked for
};

template <typename Texts>
FontMeasure measureFont(const WindowState& w, HDC dc, PageFont font, const Texts& texts) {
  FontMeasure m;
  HFONT handle = w.page.fonts[static_cast<int>(font)];
  HGDIOBJ old = handle != nullptr ? SelectObject(dc, handle) : nullptr;
  TEXTMETRICW tm{};
  if (GetTextMetricsW(dc, &tm)) m.height = tm.tmHeight;
  for (std::u16string_view text : texts) {
    SIZE extent{};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                          &extent);
    m.widest = std::max(m.widest, static_cast<int32_t>(extent.cx));
  }
  if (old != nullptr) SelectObject(dc, old);
  return m;
}

std::u16string_view monthName(int32_t i) {
  const int32_t list = i / MonthCount;
  const int32_t month = i % MonthCount;
  return list == 0 ? JalaliMonthNames[month] : list == 1 ? MiladiMonthNames[month] : HijriMonthNames[month];
}

// The years the edit may show at their widest: a sign and four of one
// digit, in each of its digit systems; the font's metrics pick the widest.
std::vector<std::u16string> widestYearCandidates() {
  std::vector<std::u16string> years;
  for (char16_t first : FirstDigits) {
    for (int32_t d = 0; d < DigitCount; ++d) {
      years.push_back(std::u16string(YearSign) +
                      std::u16string(YearDigits, static_cast<char16_t>(first + d)));
    }
  }
  return years;
}

// What an edit adds around its text, in pixels: its frame and its margins.
int32_t editChrome(HWND edit) {
  RECT window{};
  RECT client{};
  if (!GetWindowRect(edit, &window) || !GetClientRect(edit, &client)) return 0;
  const LRESULT margins = SendMessageW(edit, EM_GETMARGINS, 0, 0);
  return (window.right - window.left - client.right) + LOWORD(margins) + HIWORD(margins) + CaretRoom;
}

// The previous-month face at 100 %, in 96-DPI units: its width.
int32_t arrowPictureWidth(const WindowState& w) {
  HBITMAP face = LoadBitmapW(w.instance, MAKEINTRESOURCEW(IDB_PREV_MONTH));
  BITMAP shape{};
  const bool known = face != nullptr && GetObjectW(face, sizeof shape, &shape) != 0;
  if (face != nullptr) DeleteObject(face);
  return known ? shape.bmWidth : 0;
}
}  // namespace

MeasuredControls measureControls(const WindowState& w, int32_t dpi) {
  HDC dc = GetDC(w.window);
  const FontMeasure year = measureFont(w, dc, PageFont::YearEditFont, widestYearCandidates());
  std::u16string_view names[3 * MonthCount];
  for (int32_t i = 0; i < 3 * MonthCount; ++i) names[i] = monthName(i);
  const FontMeasure months = measureFont(w, dc, PageFont::MonthListFont, names);
  ReleaseDC(w.window, dc);

  const auto units = [dpi](int32_t pixels) { return unscaleLength(pixels, dpi); };
  const int32_t edge = units(systemMetricForDpi(SM_CYEDGE, dpi));
  const int32_t scrollWidth = units(systemMetricForDpi(SM_CXVSCROLL, dpi));
  const int32_t textHeight = std::max(units(year.height), units(months.height));
  MeasuredControls c{};
  c.rowHeight = textHeight + 2 * (edge + TextPadding);
  c.arrowWidth = std::max(c.rowHeight, arrowPictureWidth(w) + 2 * (edge + PicturePadding));
  // Rounded up, so the text is never a pixel short.
  const auto unitsUp = [dpi](int32_t pixels) { return (pixels * BaseDpi + dpi - 1) / dpi; };
  const int32_t chrome = std::max(editChrome(w.yearEdit), 2 * systemMetricForDpi(SM_CYEDGE, dpi));
  c.yearEditWidth = std::max(unitsUp(year.widest + chrome), units(year.widest) + 2 * (edge + TextPadding));
  c.spinWidth = scrollWidth;
  c.monthListWidth = units(months.widest) + scrollWidth + 2 * (edge + TextPadding);
  c.monthListHeight = c.rowHeight + MonthCount * (units(months.height) + 1) + 2 * edge;
  return c;
}
