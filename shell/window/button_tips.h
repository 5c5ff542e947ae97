// The tooltips of the three page buttons: the names of the neighbouring
// months on the arrows, the events text on the events button.
#pragma once
#include "shell/state/window_state.h"

// Added at the first mouse move, their texts replaced at each later one.
void updateButtonTips(WindowState& w);
