/*
 * Resolves the interface language in steps: the stored number becomes a choice, the choice and the
 * Windows language give Persian or English, and that selects the resource language.
 */
#include "shell/rules/ui_language.h"

namespace {
constexpr uint16_t PrimaryLanguageMask = 0x03FF;
constexpr uint16_t PrimaryPersian = 0x29;
constexpr uint16_t PersianResources = 0x0429;
constexpr uint16_t NeutralResources = 0x0000;
}  // namespace

LanguageChoice languageChoiceFromSetting(uint32_t stored) {
  switch (stored) {
    case static_cast<uint32_t>(LanguageChoice::Persian): return LanguageChoice::Persian;
    case static_cast<uint32_t>(LanguageChoice::English): return LanguageChoice::English;
    // Unknown numbers are mapped here, so a damaged setting cannot become an invalid enum value.
    default: return LanguageChoice::AsWindows;
  }
}

UiLanguage resolveLanguage(LanguageChoice choice, uint16_t windowsLanguageId) {
  switch (choice) {
    case LanguageChoice::Persian: return UiLanguage::Persian;
    case LanguageChoice::English: return UiLanguage::English;
    case LanguageChoice::AsWindows: break;
  }
  // The mask drops the sub-language bits: 0x0429 becomes 0x29 and matches.
  return (windowsLanguageId & PrimaryLanguageMask) == PrimaryPersian ? UiLanguage::Persian
                                                                     : UiLanguage::English;
}

uint16_t resourceLanguageId(UiLanguage language) {
  return language == UiLanguage::Persian ? PersianResources : NeutralResources;
}
