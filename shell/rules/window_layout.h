// Where the main window's controls go and where the link under the page
// reacts: arithmetic only, no window system.
#pragma once
#include <cstdint>

#include "page/month_page.h"

struct ControlRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  friend constexpr bool operator==(const ControlRect&, const ControlRect&) = default;
};

struct SystemMetrics {
  int32_t borderWidth;         // SM_CXBORDER
  int32_t borderHeight;        // SM_CYBORDER
  int32_t smallCaptionHeight;  // SM_CYSMCAPTION
};

struct WindowLayout {
  PageGeometry page;
  ControlRect prevMonthButton;
  ControlRect nextMonthButton;
  ControlRect yearEdit;
  ControlRect yearSpin;
  ControlRect monthList;  // the three lists share one place
  ControlRect eventsButton;
};

// clientWidth and clientHeight are the words of WM_SIZE, read unsigned.
WindowLayout layoutWindow(uint16_t clientWidth, uint16_t clientHeight, int32_t unitX, int32_t unitY,
                          SystemMetrics metrics);

// The controls' sizes in 96-DPI units taken from the real metrics of their
// fonts and of the system at a resolution other than 96
// (shell/control_sizes.cpp measures them): dialog base units come from the
// system font, which grows unlike the page's fonts.
struct MeasuredControls {
  int32_t rowHeight;  // the arrows, the year edit and its spin, a closed month list
  int32_t arrowWidth;
  int32_t yearEditWidth;
  int32_t spinWidth;
  int32_t monthListWidth;
  int32_t monthListHeight;  // with its list dropped
};
// The same places as layoutWindow, the measured sizes, and nothing over
// anything else: the controls of the top row keep a small gap between them
// and the month list gives way to the previous-month button.
WindowLayout layoutMeasuredWindow(uint16_t clientWidth, uint16_t clientHeight, MeasuredControls sizes,
                                  SystemMetrics metrics);

// Sizes the controls are created with, before the first layout.
struct CreationSizes {
  ControlRect arrowButton;
  ControlRect yearEdit;
  ControlRect yearSpin;
  ControlRect monthList;
};
CreationSizes creationSizes(int32_t unitX, int32_t unitY);

// x of the link text and its underline.
constexpr int32_t linkLeft(PageGeometry page, int32_t unitX) { return page.pageWidth / 2 - 8 * unitX; }
// The hand cursor shows inside this box...
// Both boxes are at least 100 pixels wide and reach at least to the end of
// the text as drawn (textWidth), so that every letter answers.
bool inLinkHoverBox(PageGeometry page, int32_t unitX, int32_t x, int32_t y, int32_t textWidth = 0);
// ...and a click opens the site inside this one, which is placed differently.
bool inLinkClickBox(PageGeometry page, int32_t x, int32_t y, int32_t unitX = 0, int32_t textWidth = 0);
// The underline: 103 pixels, or the text's width when that is more.
constexpr int32_t linkUnderlineLength(int32_t textWidth) { return textWidth > 103 ? textWidth : 103; }
