#include "shell/window/startup_registration.h"

#include <optional>
#include <string>

#include "resources/resource_ids.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/ui_texts.h"
#include "shell/state/window_state.h"
#include "shell/rules/startup_entry.h"

namespace {
constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* StartupValueName = L"Velmora";

HMENU optionMenu(const WindowState& w) { return GetSubMenu(w.menuBar, 1); }

bool valueExistsUnder(HKEY root) {
  HKEY key;
  if (RegOpenKeyExW(root, RunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  const bool exists =
      RegQueryValueExW(key, StartupValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return exists;
}

void writeStartupValue(HKEY root, const std::u16string& command) {
  HKEY key;
  if (RegCreateKeyExW(root, RunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The text and its terminating zero, nothing after it.
  const DWORD bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  RegSetValueExW(key, StartupValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()), bytes);
  RegCloseKey(key);
}

void deleteStartupValue(HKEY root) {
  HKEY key;
  if (RegOpenKeyExW(root, RunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueW(key, StartupValueName);
  RegCloseKey(key);
}
}  // namespace

bool startupValueExists() {
  return valueExistsUnder(HKEY_CURRENT_USER) || valueExistsUnder(HKEY_LOCAL_MACHINE);
}

namespace {
// Turns the startup item into the other one where it stands, so that the
// items after it ("Reminders") keep their places.
void swapStartupItem(const WindowState& w, UINT from, UINT to, const UiText& text) {
  HMENU option = optionMenu(w);
  const UINT flags = MF_BYCOMMAND | MF_STRING | MF_ENABLED;
  const std::wstring shown = wide(text.in(w.language));
  if (!ModifyMenuW(option, from, flags, to, shown.c_str())) ModifyMenuW(option, to, flags, to, shown.c_str());
  if (w.language == UiLanguage::Persian) readMenuRightToLeft(option, false);
}
}  // namespace

void showStartupItem(const WindowState& w, bool registered, bool afterRemoval) {
  if (registered) {
    swapStartupItem(w, IDM_ADD_TO_STARTUP, IDM_REMOVE_FROM_STARTUP, ui::RemoveFromStartupItem);
  } else {
    swapStartupItem(w, IDM_REMOVE_FROM_STARTUP, IDM_ADD_TO_STARTUP,
                    afterRemoval ? ui::AddToStartupAgainItem : ui::AddToStartupItem);
  }
}

void addToStartup(const WindowState& w) {
  const wchar_t* commandLine = GetCommandLineW();
  const std::u16string_view line = commandLine
                                       ? std::u16string_view(reinterpret_cast<const char16_t*>(commandLine))
                                       : std::u16string_view{};
  // A command line that does not fit the entry is not registered at all.
  const std::optional<std::u16string> command = startupCommand(line);
  if (!command) return;
  writeStartupValue(HKEY_CURRENT_USER, *command);
  writeStartupValue(HKEY_LOCAL_MACHINE, *command);
  showStartupItem(w, true, false);
}

void removeFromStartup(const WindowState& w) {
  deleteStartupValue(HKEY_CURRENT_USER);
  deleteStartupValue(HKEY_LOCAL_MACHINE);
  showStartupItem(w, false, true);
}
