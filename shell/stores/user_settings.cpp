/*
 * Reads, writes and deletes single values under one registry key of the current user. No call
 * keeps a handle open after it returns. A failed read gives the fallback or an empty text, while a
 * failed write or deletion passes without a report.
 */
#include "shell/stores/user_settings.h"

#include <vector>

namespace {
constexpr const wchar_t* SettingsKey = L"Software\\Velmora";
}  // namespace

DWORD readUserSetting(const wchar_t* name, DWORD fallback) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
      ERROR_SUCCESS) {
    return fallback;
  }
  return value;
}

void writeUserSetting(const wchar_t* name, DWORD value) {
  HKEY key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

void deleteUserSetting(const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, SettingsKey, name); }

std::u16string readTextSetting(const wchar_t* name, DWORD maxUnits) {
  // One unit more than maxUnits for the closing zero: with maxUnits 10 the buffer holds 11, and a
  // longer text makes the read fail instead of being cut.
  std::vector<wchar_t> value(maxUnits + 1, L'\0');
  DWORD size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return std::u16string(reinterpret_cast<const char16_t*>(value.data()));
}
