// Keeping today's date fresh beyond the clock-change message: resume from
// sleep, unlocking the session, the exact local midnight, and a restarted
// taskbar (which forgets every notification icon).
#pragma once
#include <windows.h>

#include <cstdint>

#include "shell/state/window_state.h"

inline constexpr UINT_PTR MidnightTimerId = 1;

// The first midnight timer; called once the main window exists.
void startDayChangeWatch(WindowState& w);
// Session notifications (wtsapi32, loaded at run time), for the unlock;
// called once the window has been shown.
void watchSessionUnlock(WindowState& w);
void stopDayChangeWatch(const WindowState& w);
// The answer to a day-change message, or false when message is not one.
bool onDayChangeMessage(WindowState& w, UINT message, WPARAM wParam);
