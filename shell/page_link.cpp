#include "shell/page_link.h"

#include <shellapi.h>

#include "page/page_geometry.h"
#include "shell/app_state.h"
#include "shell/rules/window_layout.h"
#include "shell/settings.h"

namespace {
int32_t mouseX(LPARAM lParam) { return LOWORD(lParam); }
int32_t mouseY(LPARAM lParam) { return HIWORD(lParam); }
}  // namespace

void drawLink(HDC dc) {
  AppState& a = app();
  HGDIOBJ oldFont = SelectObject(dc, a.fonts[static_cast<int>(PageFont::linkFont)]);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, LinkRed);
  const int32_t x0 = linkLeft(a.geometry, a.unitX);
  const int32_t H = a.geometry.pageHeight;
  TextOutW(dc, x0, H, a.linkText.c_str(), static_cast<int>(a.linkText.size()));
  MoveToEx(dc, x0, H + 13, nullptr);
  LineTo(dc, x0 + 103, H + 13);
  SelectObject(dc, oldFont);
}

void showLinkCursor(LPARAM mousePosition) {
  if (inLinkHoverBox(app().geometry, app().unitX, mouseX(mousePosition), mouseY(mousePosition))) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  }
}

void openLinkAt(LPARAM mousePosition) {
  if (inLinkClickBox(app().geometry, mouseX(mousePosition), mouseY(mousePosition))) {
    ShellExecuteW(app().window, nullptr, siteUrl, nullptr, nullptr, SW_SHOW);
  }
}
