/*
 * Fits window rectangles into a work area and works out where a window opened beside the
 * notification area goes. flyoutRect picks a position from the taskbar's edge, as taskbarEdge
 * tells it, and lets keptInside correct it. keptInside treats the two axes separately through
 * keptStart and leaves the size alone.
 */
#include "shell/rules/window_placement.h"

#include <algorithm>

#include "page/page_scale.h"

// Only the client is scaled here; frame must already be in pixels for this dpi, which is why
// fittedDpi asks frameAt again at each step. An exact fit counts.
bool windowFits(int32_t dpi, ScreenSize clientAt96, ScreenSize frame, ScreenSize workArea) {
  return scaleLength(clientAt96.width, dpi) + frame.width <= workArea.width &&
         scaleLength(clientAt96.height, dpi) + frame.height <= workArea.height;
}

namespace {
// The start of a span of length moved the least to lie in [low, high); a
// span longer than that starts at low.
int32_t keptStart(int32_t start, int32_t length, int32_t low, int32_t high) {
  // The outer max lets low win for a span that is too long: in [0, 1000), start 900 with length
  // 300 gives 700, but length 1200 gives -200 and then 0.
  return std::max(low, std::min(start, high - length));
}
}  // namespace

ScreenRect keptInside(ScreenRect window, ScreenRect workArea) {
  const int32_t left = keptStart(window.left, window.width(), workArea.left, workArea.right);
  const int32_t top = keptStart(window.top, window.height(), workArea.top, workArea.bottom);
  return {left, top, left + window.width(), top + window.height()};
}

TaskbarEdge taskbarEdge(ScreenRect monitor, ScreenRect taskbar) {
  if (taskbar.width() >= taskbar.height()) {
    // The smaller gap to the monitor's edge decides, and equal gaps count as Bottom.
    return taskbar.top - monitor.top < monitor.bottom - taskbar.bottom ? TaskbarEdge::Top
                                                                       : TaskbarEdge::Bottom;
  }
  return taskbar.left - monitor.left < monitor.right - taskbar.right ? TaskbarEdge::Left : TaskbarEdge::Right;
}

ScreenRect flyoutRect(ScreenSize window, ScreenRect workArea, TaskbarEdge edge, ScreenRect notifyArea,
                      int32_t margin) {
  int32_t left = 0;
  int32_t top = 0;
  const bool horizontal = edge == TaskbarEdge::Top || edge == TaskbarEdge::Bottom;
  if (horizontal) {
    // Compares the two centres doubled, which avoids a division.
    const bool clockAtRight = notifyArea.left + notifyArea.right >= workArea.left + workArea.right;
    left = clockAtRight ? notifyArea.right - window.width : notifyArea.left;
    top = edge == TaskbarEdge::Bottom ? workArea.bottom - margin - window.height : workArea.top + margin;
  } else {
    left = edge == TaskbarEdge::Right ? workArea.right - margin - window.width : workArea.left + margin;
    top = notifyArea.bottom - window.height;
  }
  // First held a margin inside, then in the whole work area, for a window too large for the
  // margins: width 995 in 0 to 1000 with margin 10 goes to 10 to 1005, then to 5 to 1000.
  const ScreenRect inside = keptInside(
      {left, top, left + window.width, top + window.height},
      {workArea.left + margin, workArea.top + margin, workArea.right - margin, workArea.bottom - margin});
  return keptInside(inside, workArea);
}

int32_t flyoutListHeight(int32_t rows, int32_t rowHeight, int32_t frame, int32_t room) {
  if (rowHeight <= 0) return 0;
  // With room 90, frame 4 and rowHeight 20 this is 4, so 8 rows give a height of 84.
  const int32_t fitting = (room - frame) / rowHeight;
  const int32_t shown = std::min({std::max(rows, 1), FlyoutListRows, fitting});
  return shown >= 1 ? shown * rowHeight + frame : 0;
}
