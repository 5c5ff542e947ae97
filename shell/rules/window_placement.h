// Where the main window goes on its monitor: scaled no larger than the work
// area allows, moved back inside it, and, opened by the clock, beside the
// notification area at whichever edge the taskbar is. Arithmetic only.
#pragma once
#include <cstdint>

struct ScreenRect {
  int32_t left, top, right, bottom;  // right and bottom exclusive
  constexpr int32_t width() const { return right - left; }
  constexpr int32_t height() const { return bottom - top; }
  friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenSize {
  int32_t width, height;
};

// The resolution the window is drawn at: dpi itself when the window, its
// client area clientAt96 scaled plus the frame of that resolution, fits the
// work area; else the largest resolution down to 96 at which it does (at 96
// the window is as it always was, however small the screen). frameAt(dpi)
// gives the frame's width and height at dpi.
template <typename FrameAt>
int32_t fittedDpi(int32_t dpi, ScreenSize clientAt96, ScreenSize workArea, FrameAt frameAt);
bool windowFits(int32_t dpi, ScreenSize clientAt96, ScreenSize frame, ScreenSize workArea);

// The window moved the least so that it lies inside the work area; one
// larger than the work area keeps its top-left corner in it.
ScreenRect keptInside(ScreenRect window, ScreenRect workArea);

enum class TaskbarEdge { Left, Top, Right, Bottom };
// The edge of the monitor the taskbar lies along: a wide taskbar is at the
// top or the bottom, a tall one at the left or the right.
TaskbarEdge taskbarEdge(ScreenRect monitor, ScreenRect taskbar);

// The window beside the notification area (notifyArea; the taskbar's end
// when unknown), against the taskbar's edge of the work area, a margin
// away from it: under or over the clock on a horizontal taskbar (its right
// edges together, or its left edges on a taskbar whose clock is at the
// left, as on a right-to-left system), beside it on a vertical one; always
// inside the work area.
ScreenRect flyoutRect(ScreenSize window, ScreenRect workArea, TaskbarEdge edge, ScreenRect notifyArea,
                      int32_t margin);

// The rows the coming days show at the top of the window opened by the
// clock without scrolling: all of them up to this many.
inline constexpr int32_t FlyoutListRows = 5;
// The height of that list: its rows in sight (at least one, for the line
// saying nothing comes) of rowHeight each plus its frame, no more than room;
// 0 when not even one row fits there.
int32_t flyoutListHeight(int32_t rows, int32_t rowHeight, int32_t frame, int32_t room);

template <typename FrameAt>
int32_t fittedDpi(int32_t dpi, ScreenSize clientAt96, ScreenSize workArea, FrameAt frameAt) {
  constexpr int32_t Base = 96;
  for (int32_t d = dpi; d > Base; --d) {
    if (windowFits(d, clientAt96, frameAt(d), workArea)) return d;
  }
  return dpi < Base ? dpi : Base;
}
