#include "shell/rules/window_layout.h"

#include "page/page_geometry.h"  // truncated

namespace {
constexpr double FiveSixths = 0.8333333333333334;
constexpr double FiveFortyNinths = 0.1020408163265306;
constexpr double TenFortySevenths = 0.2127659574468085;
}  // namespace

CreationSizes creationSizes(int32_t unitX, int32_t unitY) {
  const int32_t rowHeight = truncated(unitY * 1.5);
  return {{0, 0, truncated(unitX * 3.5), rowHeight},
          {0, 0, truncated(unitX * 7.25), rowHeight},
          {0, 0, 3 * unitX, rowHeight},
          {0, 0, truncated(unitX * 13.5), truncated(unitY * 18.6)}};
}

WindowLayout layoutWindow(uint16_t clientWidth, uint16_t clientHeight, int32_t unitX,
                          int32_t unitY, SystemMetrics metrics) {
  const int32_t W = clientWidth - metrics.borderWidth;
  const int32_t H = clientHeight - metrics.borderHeight - metrics.smallCaptionHeight;
  const int32_t top = H / 20;
  const int32_t rowHeight = truncated(unitY * 1.5);
  WindowLayout l{};
  l.page = {W, H};
  l.prevMonthButton = {truncated(W * FiveSixths), top, truncated(unitX * 3.5), rowHeight};
  l.nextMonthButton = {truncated(W * FiveFortyNinths), top, truncated(unitX * 3.5), rowHeight};
  l.yearEdit = {truncated(W * TenFortySevenths), top, truncated(unitX * 7.25), rowHeight};
  l.yearSpin = {truncated(W * TenFortySevenths + unitX * 7.25), top, 2 * unitX, rowHeight};
  l.monthList = {W / 2, top, truncated(unitX * 13.5), truncated(unitY * 18.6)};
  l.eventsButton = {27, truncated(unitY * 1.5 + (H - 35)), 60, 20};
  return l;
}

bool inLinkHoverBox(PageGeometry page, int32_t unitX, int32_t x, int32_t y) {
  const int32_t x0 = linkLeft(page, unitX);
  const int32_t H = page.pageHeight;
  return x0 < x && x < x0 + 100 && H < y && y < H + 13;
}

bool inLinkClickBox(PageGeometry page, int32_t x, int32_t y) {
  const int32_t x1 = (page.pageWidth / 30) * 10 + 7;
  const int32_t H = page.pageHeight;
  return x1 < x && x < x1 + 100 && H - 3 < y && y < H + 10;
}

