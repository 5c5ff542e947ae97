/*
 * Splits a command line into words and finds or cuts out those equal to the switch. Both searches
 * begin at word 1, because word 0 is the program's own name. Words are kept as positions in the
 * line, so whatever stays is copied exactly as typed.
 */
#include "shell/rules/test_hooks_switch.h"

#include <vector>

namespace {
struct Word {
  size_t begin;  // where the blanks before it begin
  size_t start;  // its first unit
  size_t end;
};

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::vector<Word> wordsOf(std::u16string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    const size_t begin = i;
    while (i < line.size() && isBlank(line[i])) ++i;
    // Blanks at the end of the line make no word.
    if (i == line.size()) break;
    const size_t start = i;
    bool quoted = false;
    // A blank inside quotes does not end the word, and an unclosed quote runs it to the end of the
    // line.
    while (i < line.size() && (quoted || !isBlank(line[i]))) {
      if (line[i] == u'"') quoted = !quoted;
      ++i;
    }
    words.push_back({begin, start, i});
  }
  return words;
}

bool isSwitch(std::u16string_view line, const Word& w) {
  return line.substr(w.start, w.end - w.start) == TestHooksSwitch;
}
}  // namespace

bool asksForTestHooks(std::u16string_view commandLine) {
  const std::vector<Word> words = wordsOf(commandLine);
  for (size_t i = 1; i < words.size(); ++i) {
    if (isSwitch(commandLine, words[i])) return true;
  }
  return false;
}

std::u16string withoutTestHooksSwitch(std::u16string_view commandLine) {
  const std::vector<Word> words = wordsOf(commandLine);
  std::u16string kept;
  size_t from = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    if (!isSwitch(commandLine, words[i])) continue;
    // In "a.exe --test-hooks -x" word 1 begins at 5 and ends at 18, so "a.exe" is kept here and "
    // -x" after the loop.
    kept.append(commandLine.substr(from, words[i].begin - from));
    from = words[i].end;
  }
  kept.append(commandLine.substr(from));
  return kept;
}
