// The notification-area icon showing today's Persian day, with today's date
// in the three calendars as its tooltip.
#pragma once
#include <windows.h>

#include <string_view>

#include "shell/state/window_state.h"

// Removes the icon now shown (by its stored identifier) and adds today's,
// drawn for the resolution and the taskbar's theme of this moment.
void refreshTrayIcon(WindowState& w);
// Removes the icon now shown; nothing happens when there is none.
void removeTrayIcon(const WindowState& w);
// Sets the tooltip afresh (after the personal occasions changed), when the icon is shown.
void updateTrayTip(WindowState& w);
// A balloon from the icon, which is added first when none is shown.
void showTrayBalloon(WindowState& w, std::u16string_view title, std::u16string_view text);
