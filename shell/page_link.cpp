/*
 * Paints the web link in red below the page and answers the mouse over it. Painting measures the
 * text and leaves its width in AppState's linkTextWidth; the cursor and click tests read that
 * width, so they follow the text as last drawn. Positions and hit boxes are kept in 96-DPI units,
 * and pixels appear only in the GDI calls and the mouse positions.
 */
#include "shell/page_link.h"

#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "shell/app_state.h"
#include "shell/help_and_about.h"
#include "shell/rules/window_layout.h"
#include "shell/settings.h"

namespace {
int32_t mouseX(LPARAM lParam) { return LOWORD(lParam); }
int32_t mouseY(LPARAM lParam) { return HIWORD(lParam); }
}  // namespace

// The underline and the click area reach to the end of the text as drawn.
void drawLink(HDC dc) {
  AppState& a = app();
  HGDIOBJ oldFont = SelectObject(dc, a.fonts[static_cast<int>(PageFont::LinkFont)]);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, LinkRed);
  const int32_t x0 = linkLeft(a.geometry, a.unitX);
  const int32_t H = a.geometry.pageHeight;
  const int length = static_cast<int>(a.linkText.size());
  SIZE extent{};
  GetTextExtentPoint32W(dc, a.linkText.c_str(), length, &extent);
  // Kept in 96-DPI units for the hit tests: at 144 DPI, 150 measured pixels become 100. The link
  // font must already be selected, or the width would be that of another font.
  a.linkTextWidth = unscaleLength(extent.cx, a.dpi);
  const auto s = [&](int32_t v) { return scaleLength(v, a.dpi); };
  TextOutW(dc, s(x0), s(H), a.linkText.c_str(), length);
  MoveToEx(dc, s(x0), s(H + 13), nullptr);
  LineTo(dc, s(x0 + linkUnderlineLength(a.linkTextWidth)), s(H + 13));
  SelectObject(dc, oldFont);
}

// The mouse arrives in pixels of the window's resolution; the boxes are in
// 96-DPI units.
void showLinkCursor(LPARAM mousePosition) {
  const AppState& a = app();
  if (inLinkHoverBox(a.geometry, a.unitX, unscaleLength(mouseX(mousePosition), a.dpi),
                     unscaleLength(mouseY(mousePosition), a.dpi), a.linkTextWidth)) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  }
}

void openLinkAt(LPARAM mousePosition) {
  const AppState& a = app();
  if (inLinkClickBox(a.geometry, unscaleLength(mouseX(mousePosition), a.dpi),
                     unscaleLength(mouseY(mousePosition), a.dpi), a.unitX, a.linkTextWidth)) {
    openWithShell(siteUrl, SW_SHOW);
  }
}
