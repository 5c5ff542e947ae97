// The controls' sizes measured from the fonts they show and the system's
// metrics at the window's resolution, in 96-DPI units.
#pragma once
#include <cstdint>

#include "shell/rules/window_layout.h"
#include "shell/state/window_state.h"

// In the fonts of w's page at dpi.
MeasuredControls measureControls(const WindowState& w, int32_t dpi);
