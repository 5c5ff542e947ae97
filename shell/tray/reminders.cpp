/*
 * Runs two once-a-day tray reminders, one for occasions and one for holidays, each kept as an
 * on/off setting and the number of the last day it was done. Both go through the same path: the
 * stored settings and a day number go to dueReminders, notedAsDone marks what was due, and one
 * balloon carries the text for both. A toggle writes its setting first, then ticks the menu and
 * tries the reminder at once, because both later steps read the settings back from the store.
 */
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
constexpr const wchar_t* HolidaysValue = L"RemindHolidaysDayBefore";
constexpr const wchar_t* LastHolidaysDayValue = L"LastHolidayReminderDay";

bool remindersOn() { return readUserSetting(RemindersValue, 0) == 1; }
bool holidaysOn() { return readUserSetting(HolidaysValue, 0) == 1; }

ReminderSettings storedReminderSettings() {
  return {remindersOn(), static_cast<JulianDay>(readUserSetting(LastDayValue, 0)), holidaysOn(),
          static_cast<JulianDay>(readUserSetting(LastHolidaysDayValue, 0))};
}

void checkItem(const WindowState& w, UINT item, bool on) {
  CheckMenuItem(w.menuBar, item, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}
}  // namespace

void showRemindersSetting(const WindowState& w) {
  checkItem(w, IDM_REMINDERS, remindersOn());
  checkItem(w, IDM_REMIND_HOLIDAYS_DAY_BEFORE, holidaysOn());
}

void toggleReminders(WindowState& w) {
  const bool on = !remindersOn();
  writeUserSetting(RemindersValue, on ? 1 : 0);
  showRemindersSetting(w);
  if (on) remindIfDue(w, localToday());
}

void toggleHolidayReminders(WindowState& w) {
  const bool on = !holidaysOn();
  writeUserSetting(HolidaysValue, on ? 1 : 0);
  // Days are compared and stored as whole day numbers. With today 2460000 and 2459990 stored,
  // 2459999 is written; with 2460000 stored, nothing changes.
  const auto today = static_cast<DWORD>(gregorianToJd(localToday()));
  // Turned on, it begins today: a holiday of today was not missed while it
  // was off. Done today already, it stays done.
  if (on && readUserSetting(LastHolidaysDayValue, 0) != today)
    writeUserSetting(LastHolidaysDayValue, today - 1);
  showRemindersSetting(w);
  if (on) remindIfDue(w, localToday());
}

namespace {
// The balloon's text for the day from the data in use and the shown
// categories.
std::u16string reminderTextOn(const WindowState& w, CalendarDate day, const DueReminders& due) {
  const CalendarData& data = w.data.value();
  return reminderBalloonText(data, day, trayOfficial(w.official, data), due);
}
}  // namespace

std::u16string dueReminder(const WindowState& w, CalendarDate day) {
  const DueReminders due = dueReminders(storedReminderSettings(), gregorianToJd(day));
  return due.occasions || due.holidays ? reminderTextOn(w, day, due) : std::u16string();
}

bool remindIfDue(WindowState& w, CalendarDate day) {
  const JulianDay jd = gregorianToJd(day);
  const ReminderSettings stored = storedReminderSettings();
  const DueReminders due = dueReminders(stored, jd);
  // Stops before any write, so a day already done or a reminder switched off leaves the stored
  // days alone.
  if (!due.occasions && !due.holidays) return false;
  // Done for the day even when it has nothing to say.
  const ReminderSettings done = notedAsDone(stored, due, jd);
  // Only a reminder whose last day moved is written, so one that is off or already done keeps its
  // own day.
  if (done.occasionsLast != stored.occasionsLast) writeUserSetting(LastDayValue, static_cast<DWORD>(jd));
  if (done.holidaysLast != stored.holidaysLast)
    writeUserSetting(LastHolidaysDayValue, static_cast<DWORD>(jd));
  const std::u16string text = reminderTextOn(w, day, due);
  if (text.empty()) return false;
  w.lastBalloonText = text;
  // Kept for a click on the balloon, which opens the window on this day. A day without text
  // returns earlier and leaves the previous balloon's day in place.
  w.reminderDay = day;
  showTrayBalloon(w, u"Velmora", text);
  return true;
}
