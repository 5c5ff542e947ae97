#include "shell/window/page_link.h"

#include "page/page_geometry.h"
#include "page/page_scale.h"
#include "shell/state/window_state.h"
#include "shell/platform/dpi.h"
#include "shell/dialogs/help_and_about.h"
#include "shell/rules/window_layout.h"
#include "shell/stores/settings.h"

namespace {
int32_t mouseX(LPARAM lParam) { return LOWORD(lParam); }
int32_t mouseY(LPARAM lParam) { return HIWORD(lParam); }
}  // namespace

HFONT linkFont(const WindowState& w) { return w.page.fonts[static_cast<int>(PageFont::LinkFont)]; }

void measureLinkText(WindowState& w) {
  HDC dc = GetDC(w.window);
  if (dc == nullptr) return;
  HGDIOBJ oldFont = SelectObject(dc, linkFont(w));
  SIZE extent{};
  GetTextExtentPoint32W(dc, w.linkText.c_str(), static_cast<int>(w.linkText.size()), &extent);
  w.linkTextWidth = unscaleLength(extent.cx, w.dpi);
  TEXTMETRICW tm{};
  SelectObject(dc, oldFont);
  GetTextMetricsW(dc, &tm);  // the window's own font, as a paint finds it
  w.textUnitX = unscaleLength(tm.tmAveCharWidth, systemDpi());
  ReleaseDC(w.window, dc);
}

// The underline and the click area reach to the end of the text as drawn.
void drawLink(const WindowState& w, HDC dc) {
  HGDIOBJ oldFont = SelectObject(dc, linkFont(w));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, LinkRed);
  const int32_t x0 = linkLeft(w.geometry, w.textUnitX);
  const int32_t H = w.geometry.pageHeight;
  const int length = static_cast<int>(w.linkText.size());
  const auto s = [&](int32_t v) { return scaleLength(v, w.dpi); };
  TextOutW(dc, s(x0), s(H), w.linkText.c_str(), length);
  MoveToEx(dc, s(x0), s(H + 13), nullptr);
  LineTo(dc, s(x0 + linkUnderlineLength(w.linkTextWidth)), s(H + 13));
  SelectObject(dc, oldFont);
}

// The mouse arrives in pixels of the window's resolution; the boxes are in
// 96-DPI units.
void showLinkCursor(const WindowState& w, LPARAM mousePosition) {
  if (inLinkHoverBox(w.geometry, w.textUnitX, unscaleLength(mouseX(mousePosition), w.dpi),
                     unscaleLength(mouseY(mousePosition), w.dpi), w.linkTextWidth)) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  }
}

void openLinkAt(const WindowState& w, LPARAM mousePosition) {
  if (inLinkClickBox(w.geometry, unscaleLength(mouseX(mousePosition), w.dpi),
                     unscaleLength(mouseY(mousePosition), w.dpi), w.textUnitX, w.linkTextWidth)) {
    if (siteNamed) openWithShell(w, siteUrl, SW_SHOW);  // a build without a site opens nothing
  }
}
