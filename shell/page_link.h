// The web link under the page: drawn at each paint, a hand cursor over it,
// and a click on it opens the site.
#pragma once
#include <windows.h>

void drawLink(HDC dc);
// The hand cursor while the mouse is over the link.
void showLinkCursor(LPARAM mousePosition);
void openLinkAt(LPARAM mousePosition);
