#include "shell/reminders.h"

#include "calendar/day_numbers.h"
#include "resources/resource_ids.h"
#include "shell/window_state.h"
#include "shell/rules/reminder_text.h"
#include "shell/tray_icon.h"

namespace {
constexpr const wchar_t* SettingsKey = L"Software\\Velmora";
constexpr const wchar_t* RemindersValue = L"Reminders";
constexpr const wchar_t* LastDayValue = L"LastReminderDay";

DWORD readSetting(const wchar_t* name, DWORD fallback) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return fallback;
  }
  return value;
}

void writeSetting(const wchar_t* name, DWORD value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

bool remindersOn() { return readSetting(RemindersValue, 0) == 1; }
}  // namespace

void showRemindersSetting(const WindowState& w) {
  CheckMenuItem(w.menuBar, IDM_REMINDERS,
                MF_BYCOMMAND | (remindersOn() ? MF_CHECKED : MF_UNCHECKED));
}

void toggleReminders(WindowState& w) {
  const bool on = !remindersOn();
  writeSetting(RemindersValue, on ? 1 : 0);
  showRemindersSetting(w);
  if (on) remindIfDue(w, localToday());
}

namespace {
bool dueOn(JulianDay jd) {
  const JulianDay last = static_cast<JulianDay>(readSetting(LastDayValue, 0));
  return reminderDue(remindersOn(), last, jd);
}
}  // namespace

std::u16string dueReminder(CalendarDate day) {
  return dueOn(gregorianToJd(day)) ? reminderText(day) : std::u16string();
}

bool remindIfDue(WindowState& w, CalendarDate day) {
  const JulianDay jd = gregorianToJd(day);
  if (!dueOn(jd)) return false;
  // Done for the day even when it has nothing to say.
  writeSetting(LastDayValue, static_cast<DWORD>(jd));
  const std::u16string text = reminderText(day);
  if (text.empty()) return false;
  w.lastBalloonText = text;
  w.reminderDay = day;
  showTrayBalloon(w, u"Velmora", text);
  return true;
}
