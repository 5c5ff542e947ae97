// What the layout's test hooks answer (shell/test_hooks.h): the page's
// layout sent in one WM_COPYDATA, and the room a control leaves its text.
#pragma once
#include <windows.h>

#include <cstdint>

// What the hook PageLayout sends in one WM_COPYDATA (dwData PageLayoutTag):
// this header, then textCount boxes of four int32 (left, top, right, bottom,
// the right and bottom exclusive) in client pixels, the link's box last.
inline constexpr ULONG_PTR PageLayoutTag = 0x564C4159;
struct PageLayoutReport {
  int32_t textCount;
  int32_t pageRight;  // the page's size in client pixels; the link stands under it
  int32_t pageBottom;
  int32_t panelLeft;  // the panel behind the grid
  int32_t panelTop;
  int32_t panelRight;
  int32_t panelBottom;
};
inline constexpr LRESULT NoSuchControl = -0x7FFF;
