/*
 * Reads one string setting of the current user; whatever fails, the caller gets an empty string.
 */
#include "shell/registry_settings.h"

#include <vector>

namespace {
constexpr const wchar_t* SettingsKey = L"Software\\Velmora";
}

std::u16string readTextSetting(const wchar_t* name, DWORD maxUnits) {
  // One unit more leaves room for the ending zero.
  std::vector<wchar_t> value(maxUnits + 1, L'\0');
  DWORD size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, SettingsKey, name, RRF_RT_REG_SZ, nullptr, value.data(), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  return std::u16string(reinterpret_cast<const char16_t*>(value.data()));
}
