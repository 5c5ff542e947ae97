/*
 * Keeps the reminder switch and the last reminded day in the user settings, and shows a day's text
 * as a tray balloon. Switching reminders on checks today at once.
 */
#include "shell/reminders.h"

#include "calendar/day_numbers.h"
#include "resources/resource_ids.h"
#include "shell/app_state.h"
#include "shell/official_calendar_state.h"
#include "shell/rules/reminder_text.h"
#include "shell/tray_icon.h"
#include "shell/user_settings.h"

namespace {
constexpr const wchar_t* RemindersValue = L"Reminders";
constexpr const wchar_t* LastDayValue = L"LastReminderDay";

// Only a stored 1 means on; any other number counts as off.
bool remindersOn() { return readUserSetting(RemindersValue, 0) == 1; }
}  // namespace

void showRemindersSetting() {
  CheckMenuItem(app().menuBar, IDM_REMINDERS,
                MF_BYCOMMAND | (remindersOn() ? MF_CHECKED : MF_UNCHECKED));
}

void toggleReminders() {
  const bool on = !remindersOn();
  writeUserSetting(RemindersValue, on ? 1 : 0);
  showRemindersSetting();
  if (on) remindIfDue(localToday());
}

bool remindIfDue(CalendarDate day) {
  const JulianDay jd = gregorianToJd(day);
  const JulianDay last = static_cast<JulianDay>(readUserSetting(LastDayValue, 0));
  if (!reminderDue(remindersOn(), last, jd)) return false;
  // Stored before the text is looked up, so a day with nothing to say is recorded as well,
  // although the function then returns false.
  writeUserSetting(LastDayValue, static_cast<DWORD>(jd));
  const std::u16string text = reminderText(day, trayOfficial());
  if (text.empty()) return false;
  AppState& a = app();
  a.lastBalloonText = text;
  a.reminderDay = day;
  showTrayBalloon(u"Velmora", text);
  return true;
}
