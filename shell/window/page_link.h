// The web link under the page: drawn at each paint, a hand cursor over it,
// and a click on it opens the site.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

// The link text's width in the link font, and the window font's average
// character width that places the link; measured when the fonts are made,
// so that the paint only reads them.
void measureLinkText(WindowState& w);
void drawLink(const WindowState& w, HDC dc);
// The hand cursor while the mouse is over the link.
void showLinkCursor(const WindowState& w, LPARAM mousePosition);
void openLinkAt(const WindowState& w, LPARAM mousePosition);
