// End-to-end checks of Iran's official calendar in the window: the events
// dialog lists it and scrolls, "Occasions Shown" hides and shows a category,
// the tray tooltip names today's.
#pragma once
#include "tests/e2e/velmora_client.h"

// Leaves every category shown (the setting is removed at the end).
void checkOfficialOccasions(const Velmora& v);
