// The menus, dialogs and message boxes of the language the window shows:
// its resources are looked up by that language, never by the thread's, and
// in Persian they read right to left.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "shell/rules/ui_language.h"
#include "shell/rules/ui_text.h"

// The menu resource name in language (the English one where it lacks it);
// in Persian every item right to left. The caller destroys it.
HMENU loadMenuIn(HINSTANCE instance, const wchar_t* name, UiLanguage language);
// Items right to left, the bar's from the right edge, pop-ups with them
// (under Wine, which draws right-to-left items blank, only the bar's place).
void readMenuRightToLeft(HMENU menu, bool isMenuBar);
// The flags that make a pop-up menu right to left in Persian.
UINT popupMenuFlags(UiLanguage language);

// The dialog template name in language, for the ...Indirect functions.
const DLGTEMPLATE* dialogTemplateIn(HINSTANCE instance, const wchar_t* name, UiLanguage language);
INT_PTR dialogBoxIn(HINSTANCE instance, const wchar_t* name, UiLanguage language, HWND owner, DLGPROC proc,
                    LPARAM parameter);
HWND createDialogIn(HINSTANCE instance, const wchar_t* name, UiLanguage language, HWND owner, DLGPROC proc,
                    LPARAM parameter);

// A file dialog's filter: files of name (pattern), then all files.
std::wstring fileFilterIn(UiLanguage language, const UiText& name, std::wstring_view pattern);

// A message box in language: right-aligned, right-to-left reading in Persian.
int messageBoxIn(HWND owner, UiLanguage language, std::u16string_view text, const UiText& title, UINT flags);
