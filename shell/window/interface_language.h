// The language of the interface: the user's choice under
// HKCU\Software\Velmora ("Language"), else the Windows display language;
// the menus of the window in that language.
#pragma once
#include <windows.h>

#include "shell/rules/ui_language.h"

struct WindowState;

UiLanguage languageInUse();
// The menu bar and the tray menu in w.language, with the items the program
// adds to them and the language chosen checked. The items' other checks
// are the caller's.
void loadMenus(WindowState& w);
// The chosen language stored and checked; whether the shown one changed.
bool storeLanguageChoice(WindowState& w, UINT command);
