// UTF-16 texts of the calendar code as NUL-terminated wide strings, as the
// window system takes them.
#pragma once
#include <string>
#include <string_view>

inline std::wstring wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

// The other way: a wide string of the window system as a UTF-16 text.
inline std::u16string u16(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}
