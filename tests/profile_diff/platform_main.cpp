// The platform's side of the profile-file comparison: for every query of the
// query file, what GetPrivateProfileStringW (an 80-unit buffer, default "",
// as the program reads events.ini) and GetPrivateProfileIntW (a sentinel
// default, as the program reads calendar.ini) give for that file.
//
//   profile-diff-platform.exe CORPUS_FOLDER QUERY_FILE
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/profile_diff/query_lines.h"

namespace {
std::wstring wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }
}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: profile-diff-platform CORPUS_FOLDER QUERY_FILE\n");
    return 2;
  }
  wchar_t folder[MAX_PATH];
  if (GetFullPathNameW(argv[1], MAX_PATH, folder, nullptr) == 0) return 2;
  std::ifstream queries(argv[2], std::ios::binary);
  if (!queries) return 2;
  std::string line;
  profile_diff::Query q;
  while (std::getline(queries, line)) {
    if (!profile_diff::parseQuery(line, q)) continue;
    const std::wstring path =
        std::wstring(folder) + L"\\" + std::wstring(q.caseName.begin(), q.caseName.end());
    const std::wstring section = wide(profile_diff::unescape(q.sectionText));
    const std::wstring key = wide(profile_diff::unescape(q.keyText));
    wchar_t buffer[80] = {};
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer, 80, path.c_str());
    const std::u16string value(reinterpret_cast<const char16_t*>(buffer), wcslen(buffer));
    const int32_t integer = static_cast<int32_t>(
        GetPrivateProfileIntW(section.c_str(), key.c_str(), profile_diff::Sentinel, path.c_str()));
    std::printf("%s\n", profile_diff::answerLine(q, value, integer).c_str());
  }
  return 0;
}
