/*
 * Resolves the stored language choice to a language and puts the window's menus into it. Loading
 * sets up both menus, appends the program's own items and checks the choice. Storing a choice only
 * writes it, moves the check mark and updates the language in the window state; the menus keep
 * their old texts until they are loaded again.
 */
#include "shell/window/interface_language.h"

#include "resources/resource_ids.h"
#include "shell/platform/localized_resources.h"
#include "shell/rules/ui_texts.h"
#include "shell/stores/user_settings.h"
#include "shell/state/window_state.h"

namespace {
constexpr UINT FileMenuPosition = 0;

LanguageChoice storedChoice() {
  return languageChoiceFromSetting(
      readUserSetting(LanguageSettingName, static_cast<DWORD>(LanguageChoice::AsWindows)));
}

UINT choiceItem(LanguageChoice choice) {
  switch (choice) {
    case LanguageChoice::Persian: return IDM_LANGUAGE_PERSIAN;
    case LanguageChoice::English: return IDM_LANGUAGE_ENGLISH;
    case LanguageChoice::AsWindows: break;
  }
  return IDM_LANGUAGE_AS_WINDOWS;
}

// The call clears the items from the first id to the last, so the English id must lie between the
// other two.
void showChoice(const WindowState& w, LanguageChoice choice) {
  CheckMenuRadioItem(w.menuBar, IDM_LANGUAGE_PERSIAN, IDM_LANGUAGE_AS_WINDOWS, choiceItem(choice),
                     MF_BYCOMMAND);
}

// After the existing items of the File menu: the events dialog without a
// mouse, and the coming days.
void addMenuItems(const WindowState& w) {
  HMENU file = GetSubMenu(w.menuBar, FileMenuPosition);
  AppendMenuW(file, MF_STRING, IDM_MONTH_EVENTS, wide(ui::MonthEventsItem.in(w.language)).c_str());
  AppendMenuW(file, MF_STRING, IDM_COMING_DAYS, wide(ui::ComingDaysItem.in(w.language)).c_str());
  if (w.language == UiLanguage::Persian) readMenuRightToLeft(file, false);
}
}  // namespace

UiLanguage languageInUse() { return resolveLanguage(storedChoice(), GetUserDefaultUILanguage()); }

void loadMenus(WindowState& w) {
  HMENU bar = GetMenu(w.window);
  // The class's menu is the English one; another language replaces it.
  if (w.menuBar != nullptr || w.language != UiLanguage::English) {
    HMENU loaded = loadMenuIn(w.instance, MAKEINTRESOURCEW(IDR_MAIN_MENU), w.language);
    if (loaded != nullptr) {
      // The new bar goes in first, since the old one must not be destroyed while it is the
      // window's menu.
      SetMenu(w.window, loaded);
      if (bar != nullptr) DestroyMenu(bar);
      bar = loaded;
    }
  }
  w.menuBar = bar;
  if (w.trayMenuRoot != nullptr) DestroyMenu(w.trayMenuRoot);
  w.trayMenuRoot = loadMenuIn(w.instance, VELMORA_RES_TRAY_MENU, w.language);
  // Belongs to the root, so it is fetched anew whenever the root is replaced.
  w.trayMenu = GetSubMenu(w.trayMenuRoot, 0);
  addMenuItems(w);
  showChoice(w, storedChoice());
}

bool storeLanguageChoice(WindowState& w, UINT command) {
  const LanguageChoice choice = command == IDM_LANGUAGE_PERSIAN   ? LanguageChoice::Persian
                                : command == IDM_LANGUAGE_ENGLISH ? LanguageChoice::English
                                                                  : LanguageChoice::AsWindows;
  writeUserSetting(LanguageSettingName, static_cast<DWORD>(choice));
  showChoice(w, choice);
  // Read back from the setting just written. On an English Windows, going from as-Windows to
  // English changes the stored choice but not the language, so the result is false.
  const UiLanguage shown = languageInUse();
  if (shown == w.language) return false;
  w.language = shown;
  return true;
}
