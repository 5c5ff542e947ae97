// End-to-end checks of the user's own occasions (the dialog, the file on
// disk, the grid, the events dialog and the tooltip) and of the reminders.
#pragma once
#include "tests/e2e/velmora_client.h"

// The personal file lives in the Wine prefix's own application-data folder,
// which the run makes afresh; the checks remove it again at the end.
void checkPersonalOccasions(const Velmora& v);
// Nothing the user wrote is lost: one dialog at a time, a stale selection, a
// failed save and its backup, files in a guessed encoding, the dialog's
// input checks and another program appending to the file during saves.
void checkPersonalFileKept(const Velmora& v);
// Reminders on and off, once a day, the balloon's text and its click; the
// settings key is removed at the end.
void checkReminders(const Velmora& v);
