// Iran's official calendar in the running program: official-occasions.txt
// beside the program, read at the first use and again when its size or
// modification time changes; the arrangement of the shown Persian year; and
// the categories the user shows ("Option" -> "Occasions Shown", the value
// OccasionCategories under HKCU\Software\Velmora). Its state lives in the
// window's WindowState (shell/official_state.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "events/events_dialog.h"
#include "shell/rules/reminder_text.h"


// At each message that uses the data files: the file is looked at again at
// its next use.
void refreshOfficialCalendar();
// Reads the file and arranges today's year now, at the window's creation,
// so that the first tray icon or events dialog does not wait for it.
void prepareOfficialCalendar(int32_t persianYear);
// What the dialog needs for the Persian year of the shown date.
EventsDialogOfficial eventsDialogOfficial(int32_t persianYear);
// What the tray needs: the file and the shown categories.
TrayOfficial trayOfficial();

// Reads the setting and checks the menu's items by it.
void showCategorySettings();
// The menu command of a category: shows or hides it (the caller redraws what
// shows occasions); true when commandId is one.
bool toggleCategory(UINT commandId);
