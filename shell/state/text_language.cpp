#include "shell/state/text_language.h"

#include "shell/rules/ui_language.h"
#include "shell/stores/user_settings.h"
#include "shell/platform/wide_text.h"

// The interface's language, as the window chooses it: the user's choice,
// else the Windows display language.
bool persianTexts() {
  const LanguageChoice choice = languageChoiceFromSetting(
      readUserSetting(LanguageSettingName, static_cast<DWORD>(LanguageChoice::AsWindows)));
  return resolveLanguage(choice, GetUserDefaultUILanguage()) == UiLanguage::Persian;
}

std::wstring shownText(const TextPair& text, std::initializer_list<std::u16string_view> parts) {
  return wide(textIn(text, persianTexts(), parts));
}

UINT messageBoxReading() { return persianTexts() ? MB_RTLREADING | MB_RIGHT : 0; }
