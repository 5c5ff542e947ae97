// The window at the prefix's resolution: no drawn text over another, every
// control inside the client area and the work area; the tray picture legible
// on any taskbar; the window opened by the clock.
#pragma once
#include <cstdint>

#include "tests/e2e/velmora_client.h"

// Every month of the shown year in each mode: the page's texts do not
// overlap (checked away from 96 DPI, where the page is the seed's), and the
// controls and the window lie inside the client area and the work area.
void checkLayout(const Velmora& v, int32_t dpi);
// Every month from years before today's to as many after, in each mode: no
// drawn text over another, outside the page, across the panel's edge or
// under a control, and the year edit's and the month list's texts inside
// their controls.
void checkLayoutSpan(const Velmora& v, int32_t dpi, int32_t years);
// The events dialog lies inside the work area, its list and scroll bar
// inside it, and the scroll bar has a name for screen readers.
void checkEventsDialogFits(const Velmora& v, int32_t dpi);
// One-digit and two-digit days stand as tall in the tray picture.
void checkTrayDigitHeights(const Velmora& v, int32_t dpi);
// "Open By The Clock": off at first; turned on, a click on the tray icon
// opens the window beside the notification area inside the work area, and
// it hides when another program takes the focus; turned off again after.
void checkOpenByTheClock(const Velmora& v);
// The About box's icon control holds an icon of the carried size (48 or 64
// pixels) for the icon size of the resolution, where that is 48 or more;
// then Ok closes the box.
void checkAboutIcon(const Velmora& v, int32_t dpi);
