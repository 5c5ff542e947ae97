/*
 * Finds menus and dialog templates for a given language and turns them into windows and menus.
 * findIn and resourceBytes produce the raw template, which the Indirect functions take; where
 * there is none, the ordinary loader is called with the name alone. Persian menus are changed item
 * by item after loading, while pop-ups and message boxes get their direction from flags at the
 * call.
 */
#include "shell/platform/localized_resources.h"

#include <string>

#include "resources/resource_ids.h"
#include "shell/rules/ui_texts.h"
#include "shell/platform/wide_text.h"

namespace {
constexpr WORD NeutralLanguage = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

HRSRC findIn(HINSTANCE instance, const wchar_t* type, const wchar_t* name, UiLanguage language) {
  const WORD wanted = resourceLanguageId(language);
  HRSRC found = FindResourceExW(instance, type, name, wanted);
  // The neutral resource is the second choice; when it was the one wanted, a second search would
  // only repeat the first.
  return found != nullptr || wanted == NeutralLanguage
             ? found
             : FindResourceExW(instance, type, name, NeutralLanguage);
}

// Wine draws the items of a menu marked right to left (MFT_RIGHTORDER)
// blank; there the bar's items stand at its right edge in their order, and
// the pop-ups the program opens itself are mirrored all the same.
bool rightOrderDrawn() {
  // ntdll.dll is loaded in every Windows process, and only Wine's exports this function. The
  // answer cannot change during a run, so it is kept.
  static const bool underWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return !underWine;
}

// A null found passes through as null, which callers use as the sign to fall back. The bytes
// belong to the loaded module: nobody frees them, and they are valid while it stays loaded.
const void* resourceBytes(HINSTANCE instance, HRSRC found) {
  HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
  return loaded != nullptr ? LockResource(loaded) : nullptr;
}
}  // namespace

// Reads each item, adds the direction to its type and writes it back, then does the same for its
// submenu. The buffer holds 127 units and a terminator, which is the limit for an item's text, as
// the copy read here is what gets written back. When the count fails it is -1 and the loop does
// not run.
void readMenuRightToLeft(HMENU menu, bool isMenuBar) {
  constexpr UINT TextUnits = 128;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[TextUnits] = {};
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
    item.dwTypeData = text;
    item.cch = TextUnits;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    item.fType |= (rightOrderDrawn() ? MFT_RIGHTORDER : 0) | (isMenuBar ? MFT_RIGHTJUSTIFY : 0);
    // The text is set again with the type: a type alone clears it under Wine.
    item.fMask = (item.fType & MFT_SEPARATOR) != 0 ? MIIM_FTYPE : MIIM_FTYPE | MIIM_STRING;
    item.dwTypeData = text;
    SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
    // Submenus are never the bar, so their items do not get MFT_RIGHTJUSTIFY.
    if (item.hSubMenu != nullptr) readMenuRightToLeft(item.hSubMenu, false);
  }
}

HMENU loadMenuIn(HINSTANCE instance, const wchar_t* name, UiLanguage language) {
  const void* bytes = resourceBytes(instance, findIn(instance, RT_MENU, name, language));
  HMENU menu = bytes != nullptr ? LoadMenuIndirectW(bytes) : LoadMenuW(instance, name);
  if (menu != nullptr && language == UiLanguage::Persian) {
    // Only the bar of the main window lies from the right edge; the tray
    // menu's one pop-up is no bar.
    readMenuRightToLeft(menu, name == MAKEINTRESOURCEW(IDR_MAIN_MENU));
  }
  return menu;
}

UINT popupMenuFlags(UiLanguage language) {
  // TPM_RIGHTALIGN puts the menu's right edge at the given x, so it opens to the left. The 0 for
  // other languages can be combined with further flags unchanged.
  return language == UiLanguage::Persian ? TPM_LAYOUTRTL | TPM_RIGHTALIGN : 0;
}

const DLGTEMPLATE* dialogTemplateIn(HINSTANCE instance, const wchar_t* name, UiLanguage language) {
  return static_cast<const DLGTEMPLATE*>(
      resourceBytes(instance, findIn(instance, RT_DIALOG, name, language)));
}

INT_PTR dialogBoxIn(HINSTANCE instance, const wchar_t* name, UiLanguage language, HWND owner, DLGPROC proc,
                    LPARAM parameter) {
  const DLGTEMPLATE* dialog = dialogTemplateIn(instance, name, language);
  if (dialog == nullptr) return DialogBoxParamW(instance, name, owner, proc, parameter);
  // This returns only when the dialog ends, with the value given to EndDialog; createDialogIn
  // returns the new window at once.
  return DialogBoxIndirectParamW(instance, dialog, owner, proc, parameter);
}

HWND createDialogIn(HINSTANCE instance, const wchar_t* name, UiLanguage language, HWND owner, DLGPROC proc,
                    LPARAM parameter) {
  const DLGTEMPLATE* dialog = dialogTemplateIn(instance, name, language);
  if (dialog == nullptr) return CreateDialogParamW(instance, name, owner, proc, parameter);
  return CreateDialogIndirectParamW(instance, dialog, owner, proc, parameter);
}

std::wstring fileFilterIn(UiLanguage language, const UiText& name, std::wstring_view pattern) {
  std::wstring filter = wide(name.in(language));
  // The zero is added as a single character, because appending the literal L"\0" would add
  // nothing. The result has the form "Name\0pattern\0All\0*.*\0", and the string's own terminator
  // supplies the second zero that ends the list. It must be passed on whole: a copy made from
  // c_str() would stop after the first name.
  filter += L'\0';
  filter += pattern;
  filter += L'\0';
  filter += wide(ui::AllFiles.in(language));
  filter += L'\0';
  filter += L"*.*";
  filter += L'\0';
  return filter;
}

int messageBoxIn(HWND owner, UiLanguage language, std::u16string_view text, const UiText& title, UINT flags) {
  const UINT direction = language == UiLanguage::Persian ? MB_RTLREADING | MB_RIGHT : 0;
  // The converted texts are temporaries that live until MessageBoxW returns, which is after the
  // user has answered.
  return MessageBoxW(owner, wide(shownRightToLeft(language, text)).c_str(), wide(title.in(language)).c_str(),
                     flags | direction);
}
