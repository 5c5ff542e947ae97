#include "shell/tray/reminders.h"

#include "calendar/day_numbers.h"
#include "resources/resource_ids.h"
#include "shell/stores/calendar_data_owner.h"
#include "shell/state/official_calendar_state.h"
#include "shell/state/window_state.h"
#include "shell/rules/reminder_text.h"
#include "shell/tray/tray_icon.h"
#include "shell/stores/user_settings.h"

namespace {
constexpr const wchar_t* RemindersValue = L"Reminders";
constexpr const wchar_t* LastDayValue = L"LastReminderDay";

bool remindersOn() { return readUserSetting(RemindersValue, 0) == 1; }
}  // namespace

void showRemindersSetting(const WindowState& w) {
  CheckMenuItem(w.menuBar, IDM_REMINDERS, MF_BYCOMMAND | (remindersOn() ? MF_CHECKED : MF_UNCHECKED));
}

void toggleReminders(WindowState& w) {
  const bool on = !remindersOn();
  writeUserSetting(RemindersValue, on ? 1 : 0);
  showRemindersSetting(w);
  if (on) remindIfDue(w, localToday());
}

namespace {
// The last day a balloon was due; before the first, a day before every lead time.
JulianDay lastReminderDay(JulianDay today) {
  const auto last = static_cast<JulianDay>(readUserSetting(LastDayValue, 0));
  return last > 0 ? last : today - MaxLeadDays - 1;
}

bool dueOn(JulianDay jd) {
  return reminderDue(remindersOn(), static_cast<JulianDay>(readUserSetting(LastDayValue, 0)), jd);
}

// The balloon's text for the day from the data in use and the shown
// categories; the lead times count from the last day a balloon was due.
std::u16string reminderTextOn(const WindowState& w, CalendarDate day, JulianDay lastShown) {
  const CalendarData& data = w.data.value();
  return reminderText(data, day, trayOfficial(w.official, data), lastShown);
}
}  // namespace

std::u16string dueReminder(const WindowState& w, CalendarDate day) {
  return dueOn(gregorianToJd(day)) ? reminderTextOn(w, day, lastReminderDay(gregorianToJd(day)))
                                   : std::u16string();
}

bool remindIfDue(WindowState& w, CalendarDate day) {
  const JulianDay jd = gregorianToJd(day);
  if (!dueOn(jd)) return false;
  const JulianDay lastShown = lastReminderDay(jd);
  // Done for the day even when it has nothing to say.
  writeUserSetting(LastDayValue, static_cast<DWORD>(jd));
  const std::u16string text = reminderTextOn(w, day, lastShown);
  if (text.empty()) return false;
  w.lastBalloonText = text;
  w.reminderDay = day;
  showTrayBalloon(w, u"Velmora", text);
  return true;
}
