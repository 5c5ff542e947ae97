// The ten-minute window timer: it acts only after ten quiet minutes (no
// message at all), and then, in the hour after midnight, shows today.
// Rather than re-arming the timer at every message, each message notes its
// time, and a timer that comes early is set again for the rest.
#pragma once
#include <windows.h>

#include "shell/state/window_state.h"

inline constexpr UINT TimerPeriod = 600000;  // ten minutes
inline constexpr UINT_PTR QuietTimerId = 0;

void onTimer(const WindowState& w);

// Notes a message of the main window; arms the timer at the first one.
void noteMessage(WindowState& w);
// On WM_TIMER: true when ten minutes have passed since the last message;
// otherwise sets the timer for the time still missing.
bool quietPeriodOver(const WindowState& w);
