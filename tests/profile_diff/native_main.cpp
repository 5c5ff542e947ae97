// The project's side of the profile-file comparison: the same answer lines as
// profile-diff-platform.exe, from the project's reader with the lookups the
// program makes (readString for events.ini, readInteger with a default for
// calendar.ini).
//
//   profile-diff-native CORPUS_FOLDER QUERY_FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "reader/profile_file.h"
#include "tests/profile_diff/query_lines.h"

namespace {
// The platform call sees its names as C strings: they end at a NUL.
std::u16string_view asCString(const std::u16string& s) {
  return std::u16string_view(s).substr(0, s.find(u'\0'));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: profile-diff-native CORPUS_FOLDER QUERY_FILE\n");
    return 2;
  }
  std::ifstream queries(argv[2], std::ios::binary);
  if (!queries) return 2;
  std::map<std::string, ProfileContent> parsed;
  std::string line;
  profile_diff::Query q;
  while (std::getline(queries, line)) {
    if (!profile_diff::parseQuery(line, q)) continue;
    auto found = parsed.find(q.caseName);
    if (found == parsed.end()) {
      std::ifstream file(std::string(argv[1]) + "/" + q.caseName, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      found = parsed.emplace(q.caseName, ProfileContent::parse(bytes)).first;
    }
    const std::u16string section = profile_diff::unescape(q.sectionText);
    const std::u16string key = profile_diff::unescape(q.keyText);
    const auto value = found->second.find(asCString(section), asCString(key));
    std::printf("%s\n", profile_diff::answerLine(q, profileStringOf(value),
                                                 profileIntegerOf(value, profile_diff::Sentinel))
                            .c_str());
  }
  return 0;
}
