// UTF-16 texts of the calendar code as NUL-terminated wide strings, as the
// window system takes them.
#pragma once
#include <string>
#include <string_view>

inline std::wstring wide(std::u16string_view text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}
