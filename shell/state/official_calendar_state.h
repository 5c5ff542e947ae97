// Iran's official calendar in the running program: the calendar itself is
// part of the data value (read with the other data files, again when its
// size or modification time changes); here the arrangement of the shown
// Persian year, and
// the categories the user shows ("Option" -> "Occasions Shown", the value
// HiddenOccasionCategories under HKCU\Software\Velmora, which names the
// hidden ones; OccasionCategories, the shown ones, is still read when it is
// the only one). Its state lives in the
// window's WindowState (shell/official_state.h) and is handed in by reference.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>

#include "events/events_dialog.h"
#include "occasions/calendar_data.h"
#include "shell/stores/official_state.h"
#include "shell/rules/reminder_text.h"
#include "shell/state/window_state.h"

// Arranges the year now from data's calendar and months, so that the
// first tray icon or events dialog does not wait for it.
void prepareOfficialCalendar(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                             int32_t persianYear);
// What the dialog needs for the Persian year of the shown date, arranged
// from data when the year or the data changed.
EventsDialogOfficial eventsDialogOfficial(OfficialState& s, const std::shared_ptr<const CalendarData>& data,
                                          int32_t persianYear);
// The same as last arranged, for a paint, which changes nothing: the
// calendar and the year it was arranged from (the rows drawn from it take a
// year other than the shown one for none).
EventsDialogOfficial arrangedEventsDialogOfficial(const OfficialState& s);
// What the tray needs: data's official calendar and the shown categories.
TrayOfficial trayOfficial(const OfficialState& s, const CalendarData& data);

// Reads the setting and checks the menu's items by it.
void showCategorySettings(WindowState& w);
// The menu command of a category: shows or hides it (the caller redraws what
// shows occasions); true when commandId is one.
bool toggleCategory(WindowState& w, UINT commandId);
