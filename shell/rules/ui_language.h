// The language of the interface: Persian or English, chosen by the user
// (Option > Language) or, by default, following the Windows display language.
#pragma once
#include <cstdint>

enum class UiLanguage { English, Persian };

// The stored choice, value "Language" under HKCU\Software\Velmora:
// 0 (or missing, or any other number) follows Windows.
enum class LanguageChoice : uint32_t { AsWindows = 0, Persian = 1, English = 2 };
// The value under HKCU\Software\Velmora that keeps the choice.
inline constexpr const wchar_t* LanguageSettingName = L"Language";

LanguageChoice languageChoiceFromSetting(uint32_t stored);

// The language shown for a choice on a Windows whose display language is
// windowsLanguageId (a LANGID): Persian when chosen, or when following a
// Persian Windows (primary language 0x29, any sub-language).
UiLanguage resolveLanguage(LanguageChoice choice, uint16_t windowsLanguageId);

// The LANGID of the resources (menus, dialogs) of a language: Persian
// 0x0429, English the neutral ones.
uint16_t resourceLanguageId(UiLanguage language);
