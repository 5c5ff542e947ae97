/*
 * Turns a client size into a page size and control rectangles, and tests points against the link's
 * two boxes. Both layouts take the borders and the caption off the client first, then place the
 * top row at fixed fractions of the rest. layoutWindow sizes that row by unitX and unitY, while
 * layoutMeasuredWindow takes given sizes and shifts neighbours apart. The boxes depend on the same
 * PageGeometry that a layout returns as its page.
 */
#include "shell/rules/window_layout.h"

#include <algorithm>

#include "page/page_geometry.h"  // truncated

namespace {
constexpr double FiveSixths = 0.8333333333333334;
constexpr double FiveFortyNinths = 0.1020408163265306;
constexpr double TenFortySevenths = 0.2127659574468085;
}  // namespace

CreationSizes creationSizes(int32_t unitX, int32_t unitY) {
  const int32_t rowHeight = truncated(unitY * 1.5);
  // Sizes match layoutWindow's except the spin's width, 3 units against 2 there.
  return {{0, 0, truncated(unitX * 3.5), rowHeight},
          {0, 0, truncated(unitX * 7.25), rowHeight},
          {0, 0, 3 * unitX, rowHeight},
          {0, 0, truncated(unitX * 13.5), truncated(unitY * 18.6)}};
}

WindowLayout layoutWindow(uint16_t clientWidth, uint16_t clientHeight, int32_t unitX, int32_t unitY,
                          SystemMetrics metrics) {
  // The unsigned words become int before the subtraction, so a client width of 0 gives a negative
  // W instead of wrapping round.
  const int32_t W = clientWidth - metrics.borderWidth;
  const int32_t H = clientHeight - metrics.borderHeight - metrics.smallCaptionHeight;
  const int32_t top = H / 20;
  const int32_t rowHeight = truncated(unitY * 1.5);
  WindowLayout l{};
  l.page = {W, H};
  l.prevMonthButton = {truncated(W * FiveSixths), top, truncated(unitX * 3.5), rowHeight};
  l.nextMonthButton = {truncated(W * FiveFortyNinths), top, truncated(unitX * 3.5), rowHeight};
  l.yearEdit = {truncated(W * TenFortySevenths), top, truncated(unitX * 7.25), rowHeight};
  // Truncated once, after the sum, so the spin may start a pixel past the edit's end: W 807 and
  // unitX 10 give 171.7 + 72.5, so 244, against 171 + 72 = 243.
  l.yearSpin = {truncated(W * TenFortySevenths + unitX * 7.25), top, 2 * unitX, rowHeight};
  l.monthList = {W / 2, top, truncated(unitX * 13.5), truncated(unitY * 18.6)};
  l.eventsButton = {EventsButtonLeft, truncated(unitY * 1.5 + (H - EventsButtonRise)), EventsButtonWidth,
                    EventsButtonHeight};
  return l;
}

WindowLayout layoutMeasuredWindow(uint16_t clientWidth, uint16_t clientHeight, MeasuredControls c,
                                  SystemMetrics metrics) {
  constexpr int32_t Gap = 2;
  const int32_t W = clientWidth - metrics.borderWidth;
  const int32_t H = clientHeight - metrics.borderHeight - metrics.smallCaptionHeight;
  const int32_t top = H / 20;
  WindowLayout l{};
  l.page = {W, H};
  const int32_t prevX = std::min(truncated(W * FiveSixths), W - c.arrowWidth);
  const int32_t nextX = truncated(W * FiveFortyNinths);
  // Pushed right when the arrow needs the room: W 300 and arrowWidth 60 give nextX 30, so the edit
  // starts at 92 instead of 63. spinX and listX build on this value, so the order of these lines
  // matters.
  const int32_t yearX = std::max(truncated(W * TenFortySevenths), nextX + c.arrowWidth + Gap);
  const int32_t spinX = yearX + c.yearEditWidth;
  const int32_t listX = std::max(W / 2, spinX + c.spinWidth + Gap);
  l.prevMonthButton = {prevX, top, c.arrowWidth, c.rowHeight};
  l.nextMonthButton = {nextX, top, c.arrowWidth, c.rowHeight};
  l.yearEdit = {yearX, top, c.yearEditWidth, c.rowHeight};
  l.yearSpin = {spinX, top, c.spinWidth, c.rowHeight};
  // Only this control shrinks: with prevX 240 and listX 200 it gets at most 38, and 0 when no room
  // is left.
  l.monthList = {listX, top, std::max(0, std::min(c.monthListWidth, prevX - Gap - listX)), c.monthListHeight};
  l.eventsButton = {EventsButtonLeft, c.rowHeight + (H - EventsButtonRise), EventsButtonWidth,
                    EventsButtonHeight};
  return l;
}

bool inLinkHoverBox(PageGeometry page, int32_t unitX, int32_t x, int32_t y, int32_t textWidth) {
  const int32_t x0 = linkLeft(page, unitX);
  const int32_t H = page.pageHeight;
  const int32_t right = std::max(x0 + 100, x0 + textWidth + 1);
  return x0 < x && x < right && H < y && y < H + 13;
}

bool inLinkClickBox(PageGeometry page, int32_t x, int32_t y, int32_t unitX, int32_t textWidth) {
  // The division comes first and drops the remainder: a page width of 640 gives 21 * 10 + 7 = 217.
  const int32_t x1 = (page.pageWidth / 30) * 10 + 7;
  const int32_t H = page.pageHeight;
  // Without a text width unitX is not used, and the box is x1 + 100 at its right.
  const int32_t textEnd = textWidth > 0 ? linkLeft(page, unitX) + textWidth + 1 : 0;
  const int32_t right = std::max(x1 + 100, textEnd);
  return x1 < x && x < right && H - 3 < y && y < H + 10;
}
