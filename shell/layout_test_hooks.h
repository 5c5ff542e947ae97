// The test hooks about the window's layout and pictures at its resolution:
// the drawn texts' boxes and a tray picture of any day. They draw into
// memory only and change nothing the user sees.
#pragma once
#include <windows.h>

#include "shell/test_hooks.h"
#include "shell/tray_icon_picture.h"

// lParam -1: draws the page into memory as the paint does and keeps the
// boxes of its texts and the link's, in client pixels; answers how many.
// lParam 4 * i + k: side k (left, top, right, bottom) of box i so kept.
LRESULT answerPageTextBox(LPARAM lParam);
// lParam 16 * day + fact: a TrayPictureFact of the tray picture of that day
// as it would be drawn now, for the taskbar's resolution and theme.
LRESULT answerTrayPictureOfDay(LPARAM lParam);
// One fact of a tray picture read back.
LRESULT trayIconFact(const TrayIconFacts& facts, TrayPictureFact fact);
