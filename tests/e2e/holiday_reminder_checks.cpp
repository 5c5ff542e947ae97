/*
 * Works the menu item for holiday reminders and compares the menus, registry values and balloon
 * texts with what is expected. One entry point takes a window and switches the reminders on and
 * off in a fixed order, where each step relies on the state the step before left. The other writes
 * settings and calendar data first, then starts and ends the program once for each row of a table.
 * Both use the current user's real settings key and delete it at the end.
 */
#include "tests/e2e/holiday_reminder_checks.h"

#include <shlobj.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_numbers.h"
#include "calendar/persian_calendar.h"
#include "reader/program_directory.h"
#include "resources/resource_ids.h"
#include "tests/e2e/checks.h"

namespace {
constexpr const wchar_t* SettingsKey = L"Software\\Velmora";
constexpr const wchar_t* HolidaysValue = L"RemindHolidaysDayBefore";
constexpr const wchar_t* LastHolidaysDayValue = L"LastHolidayReminderDay";
constexpr UINT HolidaysItem = IDM_REMIND_HOLIDAYS_DAY_BEFORE;
constexpr std::wstring_view HolidayTomorrowLabel = L"فردا تعطیل است: ";
// The colon follows the first word here, while in HolidayTomorrowLabel a space does, so a search
// for one label cannot hit the other.
constexpr std::wstring_view TomorrowLabel = L"فردا: ";
constexpr std::wstring_view ListSeparator = L"، ";
// Newer than any shipped data, so that the data installed below is used.
constexpr DWORD InstalledVersion = 2099123100;

// Gives no value when the entry is missing or is not a DWORD. That differs from a stored 0:
// comparing the result with 0u fails for a missing entry.
std::optional<DWORD> storedNumber(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

void storeNumber(const wchar_t* name, DWORD value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKey, name, REG_DWORD, &value, sizeof value);
}

// An answer of 0xFFFFFFFF, taken below as no such item, has the MF_CHECKED bit set too, so an item
// must be known to exist before this result means anything.
bool checked(const Velmora& v, UINT item) { return (v.menuState(item) & MF_CHECKED) != 0; }

// The items of the balloon's line that begins with label (none without one).
std::vector<std::wstring> lineItems(const std::wstring& balloon, std::wstring_view label) {
  std::vector<std::wstring> items;
  // A label counts only at the start of the balloon or right after a line break, so the same words
  // inside an item's name are not taken for a line.
  size_t start = balloon.rfind(label, 0) == 0 ? 0 : balloon.find(L"\n" + std::wstring(label));
  if (start == std::wstring::npos) return items;
  start = balloon.find(label, start) + label.size();
  const std::wstring line = balloon.substr(start, balloon.find(L'\n', start) - start);
  // An item runs to the next separator or to the line's end. For "a، b" (4 characters, separator
  // 2) from goes 0, 3, 6 and gives a and b; an empty line gives one empty item.
  for (size_t from = 0; from <= line.size();) {
    const size_t end = std::min(line.find(ListSeparator, from), line.size());
    items.push_back(line.substr(from, end - from));
    from = end + ListSeparator.size();
  }
  return items;
}

std::wstring appDataFolder() {
  wchar_t base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  return std::wstring(base) + L"\\Velmora";
}

// events.ini with a holiday today and one tomorrow, by the Persian calendar.
std::string eventsWithHolidaysAround(JulianDay today) {
  // Keys are gathered by month so that two days of one month share a section. When today is day 31
  // of month 1, the text gets "[01]" with 31= and then "[02]" with 1=.
  std::map<int32_t, std::string> sections;
  const CalendarDate now = jdToJalali(today);
  const CalendarDate next = jdToJalali(today + 1);
  sections[now.month] += std::to_string(now.day) + "=holiday of today,1\r\n";
  sections[next.month] += std::to_string(next.day) + "=holiday of tomorrow,1\r\n";
  std::string text;
  for (const auto& [month, keys] : sections) text += "[0" + std::to_string(month) + "]\r\n" + keys;
  return text;
}

// Must name each file installDataWithHolidaysAround writes: RemoveDirectoryW fails on a folder
// that still holds one.
const wchar_t* const InstalledFiles[] = {L"calendar.ini", L"events.ini", L"official-occasions.txt",
                                         L"package.ini"};

// Calendar data installed in the user's folder: the shipped calendar.ini,
// an official calendar with nothing in it, and those holidays.
std::wstring installDataWithHolidaysAround(JulianDay today) {
  const std::wstring folder = appDataFolder() + L"\\data";
  CreateDirectoryW(appDataFolder().c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  writeFile(folder + L"\\calendar.ini", readFile(wideText(programDirectory()) + L"calendar.ini"));
  writeFile(folder + L"\\events.ini", eventsWithHolidaysAround(today));
  writeFile(folder + L"\\official-occasions.txt", "");
  writeFile(folder + L"\\package.ini",
            "[package]\r\nversion=" + std::to_string(InstalledVersion) + "\r\ndate=2099-12-31\r\n");
  return folder;
}

void removeInstalledData(const std::wstring& folder) {
  for (const wchar_t* name : InstalledFiles) DeleteFileW((folder + L"\\" + name).c_str());
  RemoveDirectoryW(folder.c_str());
}
}  // namespace

// Needs both reminders off and none of their values stored when it begins.
void checkHolidayReminders(const Velmora& v) {
  const auto today = static_cast<DWORD>(gregorianToJd(localToday()));
  const JulianDay nowruzEve = jalaliToJd(1405, 1, 1) - 1;
  check(v.menuState(HolidaysItem) != 0xFFFFFFFF && !checked(v, HolidaysItem),
        "Option > Remind of Holidays the Day Before is there, off at first");
  checkEqual(v.menuText(HolidaysItem), std::wstring(L"Remind of Holidays the Day Before"),
             "its English text");
  // Places are 1000 plus the position counted from 0: with 12 items the last one is at 1000 + 12 -
  // 1 = 1011.
  const auto optionItems = static_cast<int>(v.hook(TestHook::MenuItemCount, 1));
  checkEqual(static_cast<int>(v.hook(TestHook::MenuPlace, HolidaysItem)), 1000 + optionItems - 1,
             "it is the Option menu's last item");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruzEve)), 0,
             "both off: no balloon due the day before Nowruz");

  v.command(HolidaysItem);
  check(checked(v, HolidaysItem), "checked when on");
  check(storedNumber(HolidaysValue) == 1u && storedNumber(LastHolidaysDayValue) == today,
        "stored under HKCU\\Software\\Velmora, and today's reminder is done at once");
  // Passes only when both values are missing; a stored 0 would fail as well.
  check(!storedNumber(L"Reminders") && !storedNumber(L"LastReminderDay"), "Reminders is left as it was");
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, static_cast<LPARAM>(today))), 0,
             "today's comes only once");
  const std::wstring alone = atomText(v.hook(TestHook::ReminderText, nowruzEve));
  check(alone.rfind(std::wstring(HolidayTomorrowLabel) + L"عید نوروز", 0) == 0 &&
            alone.find(L'\n') == std::wstring::npos,
        "Reminders off: the day before Nowruz the balloon says that tomorrow is a holiday, and nothing more",
        utf8(alone));

  v.command(IDM_REMINDERS);
  const std::wstring both = atomText(v.hook(TestHook::ReminderText, nowruzEve));
  const std::vector<std::wstring> holidays = lineItems(both, HolidayTomorrowLabel);
  const std::vector<std::wstring> others = lineItems(both, TomorrowLabel);
  bool namedOnce = !holidays.empty() && both.rfind(HolidayTomorrowLabel, 0) == 0;
  for (const std::wstring& h : holidays) {
    for (const std::wstring& o : others) namedOnce = namedOnce && h != o;
  }
  check(namedOnce && both.find(L"\nامروز: ") != std::wstring::npos,
        "with Reminders, tomorrow's holidays come first, on their own line only", utf8(both));

  v.command(IDM_LANGUAGE_PERSIAN);
  check(checked(v, HolidaysItem), "in Persian the item keeps its check");
  checkEqual(v.menuText(HolidaysItem), std::wstring(L"یادآوری تعطیلات از روز پیش"), "its Persian text");
  v.command(IDM_LANGUAGE_AS_WINDOWS);
  check(checked(v, HolidaysItem), "and back in the language of Windows");

  // Kept for comparison after the item goes off and on: a second balloon with another text would
  // show as a difference.
  const std::wstring shown = atomText(v.hook(TestHook::BalloonText));
  v.command(HolidaysItem);
  check(!checked(v, HolidaysItem) && storedNumber(HolidaysValue) == 0u, "turned off again, and stored");
  v.command(HolidaysItem);
  check(storedNumber(LastHolidaysDayValue) == today && atomText(v.hook(TestHook::BalloonText)) == shown,
        "turned on again the same day: done already, no second balloon");
  v.command(HolidaysItem);
  v.command(IDM_REMINDERS);
  checkEqual(static_cast<int>(v.hook(TestHook::ReminderFor, nowruzEve)), 0, "both off again: none due");
  RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
}

void checkHolidayReminderAtStart(const std::wstring& commandLine) {
  const JulianDay today = gregorianToJd(localToday());
  const std::wstring folder = installDataWithHolidaysAround(today);
  // Each row is one start. The stored last day decides what the balloon has to name: today - 1
  // leaves only tomorrow's holiday, while today - 2 means yesterday's reminder was missed, so
  // today's holiday is named as well.
  const struct Case {
    const char* what;
    bool reminders;
    bool holidays;
    JulianDay lastHolidaysDay;  // 0: none stored
    std::wstring balloon;       // at start; empty: none
  } cases[] = {
      {"on, Reminders off", false, true, today - 1, L"فردا تعطیل است: holiday of tomorrow"},
      {"off, Reminders off", false, false, today - 1, L""},
      {"on after a day with the computer off, with Reminders", true, true, today - 2,
       L"امروز تعطیل است: holiday of today\nفردا تعطیل است: holiday of tomorrow"},
      {"off, with Reminders: as before", true, false, 0,
       L"امروز: holiday of today\nفردا: holiday of tomorrow"},
  };
  for (const Case& c : cases) {
    // Without this a row would start with the values of the row before, whose last day may already
    // be today.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
    storeNumber(L"Reminders", c.reminders ? 1 : 0);
    storeNumber(HolidaysValue, c.holidays ? 1 : 0);
    if (c.lastHolidaysDay > 0) storeNumber(LastHolidaysDayValue, static_cast<DWORD>(c.lastHolidaysDay));
    const auto started = startVelmora(commandLine);
    check(started && started->window != nullptr, std::string("Velmora starts: ") + c.what);
    // Leaves the loop but not the function, so the data folder and the key are still removed.
    if (!started || started->window == nullptr) break;
    const Velmora v(started->window);
    // Comes before the balloon check, whose expected texts mean nothing with other data. The
    // version is below 2,147,483,647, so the casts to int keep it.
    checkEqual(static_cast<int>(v.hook(TestHook::DataVersion)), static_cast<int>(InstalledVersion),
               std::string("the data with holidays today and tomorrow is in use: ") + c.what);
    checkEqual(atomText(v.hook(TestHook::BalloonText)), c.balloon,
               std::string("the balloon at start: ") + c.what);
    // 0: no value.
    const DWORD last = storedNumber(LastHolidaysDayValue).value_or(0);
    // With the item on, the start moves the last day to today; with it off the number stays as
    // stored, today - 1 in the second row and 0 (no value) in the last.
    const auto expected = static_cast<DWORD>(c.holidays ? today : c.lastHolidaysDay);
    checkEqual(static_cast<int>(last), static_cast<int>(expected),
               std::string("done for the day only when on: ") + c.what);
    // The program must be gone before the next row, since a second start ends by itself while one
    // is running.
    SendMessageW(v.window(), WM_COMMAND, IDM_EXIT, 0);
    check(waitForExit(*started, 10000).has_value(), std::string("File > Exit ends it: ") + c.what);
  }
  removeInstalledData(folder);
  RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
}
