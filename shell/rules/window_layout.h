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
  int32_t borderWidth;        // SM_CXBORDER
  int32_t borderHeight;       // SM_CYBORDER
  int32_t smallCaptionHeight; // SM_CYSMCAPTION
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
WindowLayout layoutWindow(uint16_t clientWidth, uint16_t clientHeight, int32_t unitX,
                          int32_t unitY, SystemMetrics metrics);

// Sizes the controls are created with, before the first layout.
struct CreationSizes {
  ControlRect arrowButton;
  ControlRect yearEdit;
  ControlRect yearSpin;
  ControlRect monthList;
};
CreationSizes creationSizes(int32_t unitX, int32_t unitY);

// x of the link text and its underline.
constexpr int32_t linkLeft(PageGeometry page, int32_t unitX) {
  return page.pageWidth / 2 - 8 * unitX;
}
// The hand cursor shows inside this box...
bool inLinkHoverBox(PageGeometry page, int32_t unitX, int32_t x, int32_t y);
// ...and a click opens the site inside this one, which is placed differently.
bool inLinkClickBox(PageGeometry page, int32_t x, int32_t y);

