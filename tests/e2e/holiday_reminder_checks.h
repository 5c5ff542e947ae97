// End-to-end checks of "Option" > "Remind of Holidays the Day Before": the
// menu item and its stored setting, and the balloon it adds at start-up.
#pragma once
#include <string>

#include "tests/e2e/velmora_client.h"

// The item toggles, is stored under HKCU\Software\Velmora and keeps its
// check in the other language; what the balloon of a holiday's day before
// says with it and with "Reminders". The settings key is removed at the end.
void checkHolidayReminders(const Velmora& v);
// Starts of the program (commandLine) with calendar data installed in the
// user's folder that has a holiday today and one tomorrow, whatever the
// date: the start-up balloon names them with the item on and not with it
// off. The data folder and the settings key are removed at the end.
void checkHolidayReminderAtStart(const std::wstring& commandLine);
