// The ten-minute window timer: re-armed by every message, so it fires only
// after ten quiet minutes, and then, in the hour after midnight, shows today.
#pragma once
#include <windows.h>

inline constexpr UINT TimerPeriod = 600000;  // ten minutes

void onTimer();
