// The controls' sizes measured from the fonts they show and the system's
// metrics at the window's resolution, in 96-DPI units.
#pragma once
#include <cstdint>

#include "shell/rules/window_layout.h"

MeasuredControls measureControls(int32_t dpi);
