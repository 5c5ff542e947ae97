// The values every drawing routine of the page derives from the page width W
// and height H, the font requests of the eight page fonts, and the colours.
#pragma once
#include <cstdint>
#include <string_view>

#include "page/drawing_surface.h"
#include "page/month_page.h"
#include "resources/resource_ids.h"

struct FontRequest {
  std::u16string_view face;
  int32_t height;
  int32_t width;
  int32_t weight;
  // Common to all eight: escapement 0, orientation 0, no italic, underline or
  // strike-out, ANSI_CHARSET, OUT_OUTLINE_PRECIS, CLIP_CHARACTER_PRECIS,
  // ANTIALIASED_QUALITY, FIXED_PITCH | FF_DECORATIVE.
};
const FontRequest& pageFontRequest(PageFont font);

// Derived afresh from W and H at each drawing; all integer, divisions
// truncating, the fractional factors double constants truncated.
struct PageLayout {
  int32_t columnWidth;          // cw: width of one weekday column
  int32_t rowHeight;            // rh: height of one week row
  int32_t weekdayLeft;          // m14: left edge of weekday column 0
  int32_t weekdayTop;           // yw: top of the weekday row
  int32_t gridMargin;           // m13: grid column p begins at m13 - 1 + p * cw
  int32_t gridOrigin;           // y0: primary numbers of row r stand at y0 + 10 + (r - 1) * rh
  int32_t secondaryOrigin;      // ys: origin of the secondary day numbers
  int32_t firstSecondaryLeft;   // xm
  int32_t secondSecondaryLeft;  // xh
  int32_t headerTop;            // yh: header line of the first secondary calendar
  int32_t headerYearLeft;       // x0: left end of the header years
  int32_t headerNameRight;      // xr: right anchor of the header month names
};

inline constexpr double HeaderYearFactor = 0.2173913043478261;  // 5 / 23
inline constexpr double HeaderNameFactor = 0.7299270072992701;  // 100 / 137
// The double next below 10 / 13; the panel's right edge and the holiday
// rows are placed with it.
inline constexpr double PanelRightFactor = 0.7692307692307692;

constexpr int32_t truncated(double v) { return static_cast<int32_t>(v); }

constexpr PageLayout pageLayout(PageGeometry g) {
  const int32_t W = g.pageWidth;
  const int32_t H = g.pageHeight;
  PageLayout l{};
  l.columnWidth = (W / 7) * 6 / 7;
  l.rowHeight = (H / 24) * 15 / 6;
  l.weekdayLeft = W / 14 + 1;
  l.weekdayTop = (H / 50) * 8;
  l.gridMargin = W / 13;
  l.gridOrigin = l.rowHeight + (H / 52) * 8 + 5;
  l.secondaryOrigin = H / 16 + l.rowHeight + (H / 52) * 8;
  l.firstSecondaryLeft = W / 70 + W / 14 + 7;
  l.secondSecondaryLeft = W / 16 + W / 14 + 7;
  l.headerTop = (H / 52) * 10 - 20;
  l.headerYearLeft = truncated(W * HeaderYearFactor);
  l.headerNameRight = truncated(W * HeaderNameFactor);
  return l;
}

// The rounded panel behind the grid (right and bottom exclusive).
struct PanelRect {
  int32_t left, top, right, bottom;
};
constexpr PanelRect panelRect(PageGeometry g) {
  return {27, (g.pageHeight / 40) * 8, truncated(g.pageWidth * PanelRightFactor + 67), g.pageHeight - 79};
}

// The events button stands under the panel at the page's left edge, its
// top at least EventsButtonRise above the page's bottom (the window places
// it, shell/rules/window_layout.cpp); the holiday rows leave its corner free.
inline constexpr int32_t EventsButtonLeft = 27;
inline constexpr int32_t EventsButtonWidth = 60;
inline constexpr int32_t EventsButtonHeight = 20;
inline constexpr int32_t EventsButtonRise = 35;

// Attributes all eight font requests share (CreateFontW arguments).
inline constexpr int32_t FontEscapement = 0;
inline constexpr int32_t FontOrientation = 0;
inline constexpr uint8_t FontCharSet = 0;            // ANSI_CHARSET
inline constexpr uint8_t FontOutPrecision = 8;       // OUT_OUTLINE_PRECIS
inline constexpr uint8_t FontClipPrecision = 1;      // CLIP_CHARACTER_PRECIS
inline constexpr uint8_t FontQuality = 4;            // ANTIALIASED_QUALITY
inline constexpr uint8_t FontPitchAndFamily = 0x51;  // FIXED_PITCH | FF_DECORATIVE

// The name of a font as the ops listing writes it.
const char* pageFontName(PageFont font);

// Fixed colours (COLORREF 0x00BBGGRR).
inline constexpr Colour PageBackgroundColour = rgb(243, 246, 247);
inline constexpr Colour PanelColour = rgb(255, 255, 225);
inline constexpr Colour SelectedDayColour = rgb(204, 228, 247);  // behind the chosen day's number
inline constexpr Colour TextBlack = rgb(0, 0, 0);
inline constexpr Colour HolidayRed = rgb(255, 0, 0);
inline constexpr Colour LinkRed = rgb(255, 0, 0);  // the web link under the page
inline constexpr Colour FirstSecondaryBlue = rgb(13, 20, 158);
inline constexpr Colour SecondSecondaryTeal = rgb(39, 172, 159);
inline constexpr Colour HijriNextMonthColour = rgb(73, 3, 11);
// The small dot on a day with one of the user's own occasions: a quiet grey-blue.
inline constexpr Colour PersonalMarkColour = rgb(120, 144, 170);

// The weekday pictures of Jalali Mode: bitmap 214 (Friday) to 220 (Saturday).
inline constexpr int32_t FirstWeekdayBitmap = IDB_WEEKDAY_FIRST;
inline constexpr int32_t WeekdayBitmapCount = IDB_WEEKDAY_LAST - IDB_WEEKDAY_FIRST + 1;
inline constexpr int32_t WeekdayBitmapWidth = 30;
inline constexpr int32_t WeekdayBitmapShown = 30;  // of 32 rows, the top 30 reach the page

static_assert(pageLayout({393, 509}).columnWidth == 48);
static_assert(pageLayout({393, 509}).rowHeight == 52);
static_assert(pageLayout({393, 509}).gridOrigin == 129);
static_assert(pageLayout({393, 509}).headerYearLeft == 85);
static_assert(pageLayout({393, 509}).headerNameRight == 286);
static_assert(panelRect({221, 0}).right == 236);
static_assert(panelRect({390, 0}).right == 367);
