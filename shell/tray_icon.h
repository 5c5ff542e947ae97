// The notification-area icon showing today's Persian day, with today's date
// in the three calendars as its tooltip.
#pragma once
#include <windows.h>

// Removes the icon now shown (by its stored identifier) and adds today's,
// drawn for the resolution and the taskbar's theme of this moment.
void refreshTrayIcon();
// Removes the icon now shown; nothing happens when there is none.
void removeTrayIcon();
