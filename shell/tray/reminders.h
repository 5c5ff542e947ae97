// The once-a-day reminder: at the first start of a day and at midnight a
// tray balloon names today's and tomorrow's holidays and personal
// occasions; a click on it opens the window on that day
// (shell/tray_callback.cpp). Turned on and off
// with "Reminders" in the Option menu; the setting and the last day shown
// live under HKCU\Software\Velmora, which nothing else writes. "Remind of
// Holidays the Day Before" adds, on its own and as often, tomorrow's
// official holidays, with their own setting and last day.
#pragma once
#include <windows.h>

#include "calendar/calendar_date.h"
#include "shell/state/window_state.h"

// Checks or unchecks "Reminders" and "Remind of Holidays the Day Before"
// by the stored settings.
void showRemindersSetting(const WindowState& w);
// The menu command: turns the reminders on or off (and, turned on, shows
// today's at once when it is due).
void toggleReminders(WindowState& w);
// The same for the holidays of the day before.
void toggleHolidayReminders(WindowState& w);
#include <string>

// The balloon's text for the day when reminders are on, it was not shown on
// that day yet and the day has something to say; empty otherwise. Reads the
// settings only: it writes nothing and shows nothing.
std::u16string dueReminder(const WindowState& w, CalendarDate day);
// Shows the balloon for the day when reminders are on and it was not shown
// on that day yet, and notes the day as done; true when a balloon was shown.
bool remindIfDue(WindowState& w, CalendarDate day);
