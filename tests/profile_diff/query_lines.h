// The line format shared by the two sides of the profile-file comparison.
// A query line is "case<TAB>section<TAB>key"; an answer line repeats it and
// adds "<TAB>s=<string value><TAB>i=<integer value>". Every text is ASCII:
// a backslash and any unit outside 0x20..0x7E are written as \uXXXX, so both
// sides print the same bytes whatever the console's code page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace profile_diff {

inline std::string escape(std::u16string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c <= 0x7E && c != u'\\') {
      out.push_back(static_cast<char>(c));
      continue;
    }
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hex[(c >> shift) & 0xF]);
  }
  return out;
}

inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline std::u16string unescape(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 5 < text.size() + 0 && text[i + 1] == 'u') {
      int value = 0;
      bool ok = true;
      for (size_t k = 2; k < 6; ++k) {
        const int d = hexDigit(text[i + k]);
        ok = ok && d >= 0;
        value = value * 16 + d;
      }
      if (ok) {
        out.push_back(static_cast<char16_t>(value));
        i += 5;
        continue;
      }
    }
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
  }
  return out;
}

struct Query {
  std::string caseName;     // the corpus file's name
  std::string sectionText;  // escaped, as in the query file
  std::string keyText;
};

// Splits a query line at its tabs; false when it has not three fields.
inline bool parseQuery(std::string line, Query& query) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t first = line.find('\t');
  if (first == std::string::npos) return false;
  const size_t second = line.find('\t', first + 1);
  if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos) return false;
  query.caseName = line.substr(0, first);
  query.sectionText = line.substr(first + 1, second - first - 1);
  query.keyText = line.substr(second + 1);
  return true;
}

// The integer default of every lookup: a value no test file holds.
inline constexpr int32_t Sentinel = -77777;

inline std::string answerLine(const Query& q, std::u16string_view value, int32_t integer) {
  return q.caseName + "\t" + q.sectionText + "\t" + q.keyText + "\ts=" + escape(value) +
         "\ti=" + std::to_string(integer);
}

}  // namespace profile_diff
