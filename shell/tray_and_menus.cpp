/*
 * Answers the tray icon, the menus and the mouse by acting on the one state object that app()
 * returns. The timer and the return to today take the day and hour from app().today, so that field
 * must be current before they run. The startup commands change the same value under two registry
 * roots, then swap the menu item to match. Help, the update page and the link all go through
 * openWithShell, which reports a failure in a message box.
 */
#include "shell/tray_and_menus.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "calendar/program_directory.h"
#include "page/page_scale.h"
#include "resource_ids.h"
#include "shell/app_state.h"
#include "shell/navigation.h"
#include "shell/navigation_rules.h"
#include "shell/settings.h"
#include "shell/tray_icon.h"
#include "shell/tray_text.h"
#include "shell/window_layout.h"

namespace {
constexpr const wchar_t* RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// The check, the write and the delete all use this one name; after a change, entries registered
// under the old name would no longer be found or removed.
constexpr const wchar_t* StartupValueName = L"Velmora";
constexpr const wchar_t* EventsButtonTip = L"نمایش تمامی مناسبتهای ماه";

// Found by position, counted from zero: the second menu of the bar. Moving the menus in the
// resource would make the startup item land in another one.
HMENU optionMenu() { return GetSubMenu(app().menuBar, 1); }

// Null for type, data and size asks only whether the value is there. Its command is not compared,
// so an entry that starts another path counts too, and a root that cannot be opened counts as
// having none.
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
  // Opens the key, or creates it when absent. A root that refuses write access, as
  // HKEY_LOCAL_MACHINE may without administrator rights, is passed over without a message.
  if (RegCreateKeyExW(root, RunKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The text and its terminating zero, nothing after it.
  const DWORD bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
  RegSetValueExW(key, StartupValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 bytes);
  RegCloseKey(key);
}

void deleteStartupValue(HKEY root) {
  HKEY key;
  if (RegOpenKeyExW(root, RunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValueW(key, StartupValueName);
  RegCloseKey(key);
}

void setButtonTip(HWND button, const std::wstring& text) {
  AppState& a = app();
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // 44 bytes
  // The tool is identified by the button's window handle, and the tooltip control watches that
  // button's mouse messages itself, so none have to be relayed to it.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = a.window;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  // One tool per button: added at the first mouse move, its text replaced after.
  SendMessageW(a.buttonTips, a.buttonToolsAdded ? TTM_UPDATETIPTEXTW : TTM_ADDTOOLW, 0,
               reinterpret_cast<LPARAM>(&tool));
}

void updateButtonTips() {
  AppState& a = app();
  if (a.buttonTips == nullptr) return;
  SendMessageW(a.buttonTips, TTM_ACTIVATE, TRUE, 0);
  // In Jalali mode the month is looked up from the text the list shows; the other modes pass -1
  // and leave neighbourMonths with the mode and viewDate.
  const int32_t jalaliIndex =
      a.mode == ModeJalali ? findMonthIndex(listText(a.jalaliMonthList), JalaliMonthNames) : -1;
  const NeighbourMonths names = neighbourMonths(a.mode, jalaliIndex, a.viewDate);
  setButtonTip(a.nextMonthButton, wide(names.next));
  setButtonTip(a.prevMonthButton, wide(names.previous));
  setButtonTip(a.eventsButton, EventsButtonTip);
  // Set only after the third button, because setButtonTip chooses between adding and updating by
  // this one flag; set earlier, the remaining buttons would get an update for a tool that was
  // never added.
  a.buttonToolsAdded = true;
}

// ShellExecuteW answers 32 or less when nothing could open the file or
// address; the user is told so instead of meeting silence.
void openWithShell(const wchar_t* target, int showCommand) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(app().window, nullptr, target, nullptr, nullptr, showCommand));
  // The returned handle is only a number to compare: 33 and above mean success.
  if (result > 32) return;
  const std::wstring text = std::wstring(L"برنامه‌ای برای باز کردن این مورد پیدا نشد:\n") + target;
  MessageBoxW(app().window, text.c_str(), L"Velmora", MB_OK | MB_ICONWARNING | MB_RTLREADING);
}

int32_t mouseX(LPARAM lParam) { return LOWORD(lParam); }
int32_t mouseY(LPARAM lParam) { return HIWORD(lParam); }
}  // namespace

void onTrayCallback(LPARAM mouseMessage) {
  AppState& a = app();
  switch (mouseMessage) {
    // A double click also begins with this message, so the window is hidden first and shown again
    // when WM_LBUTTONDBLCLK follows.
    case WM_LBUTTONDOWN:
      ShowWindow(a.window, SW_HIDE);
      break;
    case WM_LBUTTONDBLCLK:
      ShowWindow(a.window, SW_SHOWNORMAL);
      SetForegroundWindow(a.window);
      SetFocus(a.yearEdit);
      break;
    case WM_RBUTTONDOWN: {
      POINT cursor{};
      GetCursorPos(&cursor);
      // The owner window must be in the foreground before the menu opens, or the menu would stay
      // up after a click elsewhere. The chosen item arrives at this window as WM_COMMAND.
      SetForegroundWindow(a.window);
      TrackPopupMenu(a.trayMenu, 0, cursor.x, cursor.y, 0, a.window, nullptr);
      // Lets the menu close when the user clicks elsewhere.
      PostMessageW(a.window, WM_NULL, 0, 0);
      break;
    }
  }
}

void showFromTray() { ShowWindow(app().window, SW_SHOWNORMAL); }

void exitProgram() {
  // This only posts the quit request; the message loop ends later, so the icon is still removed
  // while the program runs.
  PostQuitMessage(0);
  removeTrayIcon();
}

void onTimer() {
  // Sent rather than posted, so the window has dealt with the time change before the timer handler
  // returns.
  if (midnightResetDue(app().today.wHour)) SendMessageW(app().window, WM_TIMECHANGE, 0, 0);
}

void resetToToday() {
  // The date goes in before the two refreshes, so that the repaint finds the new day.
  app().viewDate = calendarDate(app().today);
  refreshTrayIcon();
  invalidatePage();
}

bool startupValueExists() {
  return valueExistsUnder(HKEY_CURRENT_USER) || valueExistsUnder(HKEY_LOCAL_MACHINE);
}

// The opposite item is deleted and the new one appended at the end of the menu. The item to append
// must not be there already, since nothing here checks for it and a second copy would appear.
void showStartupItem(bool registered, bool afterRemoval) {
  HMENU option = optionMenu();
  if (registered) {
    DeleteMenu(option, IDM_ADD_TO_STARTUP, MF_BYCOMMAND);
    AppendMenuW(option, MF_STRING | MF_ENABLED, IDM_REMOVE_FROM_STARTUP, L"Remove From Startup");
  } else {
    DeleteMenu(option, IDM_REMOVE_FROM_STARTUP, MF_BYCOMMAND);
    AppendMenuW(option, MF_STRING | MF_ENABLED, IDM_ADD_TO_STARTUP,
                afterRemoval ? L"Add To Startup" : L"Add to Startup");
  }
}

void addToStartup() {
  const wchar_t* commandLine = GetCommandLineW();
  const std::u16string_view line =
      commandLine ? std::u16string_view(reinterpret_cast<const char16_t*>(commandLine))
                  : std::u16string_view{};
  // A command line that does not fit the entry is not registered at all.
  const std::optional<std::u16string> command = startupCommand(line);
  // Leaving here keeps both registry roots and the menu item as they were.
  if (!command) return;
  writeStartupValue(HKEY_CURRENT_USER, *command);
  writeStartupValue(HKEY_LOCAL_MACHINE, *command);
  showStartupItem(true, false);
}

void removeFromStartup() {
  deleteStartupValue(HKEY_CURRENT_USER);
  deleteStartupValue(HKEY_LOCAL_MACHINE);
  showStartupItem(false, true);
}

void openHelpPage() {
  // No separator is put between the two parts, so the directory text has to end with one.
  const std::wstring path = wide(programDirectory()) + L"content.htm";
  openWithShell(path.c_str(), SW_SHOWNORMAL);
}

void openUpdatePage() { openWithShell(updatePageUrl, SW_SHOW); }

void showAboutBox() {
  DialogBoxParamW(app().instance, VELMORA_RES_ABOUT_BOX, app().window, aboutDialogProc, 0);
}

// Only "Ok" (or Enter through it) ends the box; Escape is left unhandled.
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

void onMouseMove(LPARAM lParam) {
  const AppState& a = app();
  // Mouse positions come in the window's real pixels and are scaled back by a.dpi to match the
  // geometry. This test takes unitX before the position, while inLinkClickBox takes it after.
  if (inLinkHoverBox(a.geometry, a.unitX, unscaleLength(mouseX(lParam), a.dpi),
                     unscaleLength(mouseY(lParam), a.dpi), a.linkTextWidth)) {
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
  }
  // Refreshing on each mouse move keeps the tips in step with the mode and month, with no call
  // needed where those change.
  updateButtonTips();
}

void onLeftButtonDown(LPARAM lParam) {
  const AppState& a = app();
  if (inLinkClickBox(a.geometry, unscaleLength(mouseX(lParam), a.dpi),
                     unscaleLength(mouseY(lParam), a.dpi), a.unitX, a.linkTextWidth)) {
    openWithShell(siteUrl, SW_SHOW);
  }
}
