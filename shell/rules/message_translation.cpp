#include "shell/rules/message_translation.h"

#include <optional>
#include <vector>

#include "shell/rules/ui_texts.h"

namespace {
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Matches text from t against english from e; a placeholder takes the
// shortest non-empty run that lets the rest match.
bool matchFrom(std::u16string_view pattern, size_t t, std::u16string_view english, size_t e,
               std::vector<std::u16string_view>& captures) {
  if (t == pattern.size()) return e == english.size();
  const int n = placeholderAt(pattern, t);
  if (n == 0) {
    return e < english.size() && pattern[t] == english[e] &&
           matchFrom(pattern, t + 1, english, e + 1, captures);
  }
  if (captures.size() < static_cast<size_t>(n)) captures.resize(static_cast<size_t>(n));
  for (size_t end = e + 1; end <= english.size(); ++end) {
    captures[static_cast<size_t>(n) - 1] = english.substr(e, end - e);
    if (matchFrom(pattern, t + 2, english, end, captures)) return true;
  }
  return false;
}

size_t literalLength(std::u16string_view pattern) {
  size_t length = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (placeholderAt(pattern, i) != 0) ++i;
    else ++length;
  }
  return length;
}

struct Match {
  const UiText* text = nullptr;
  std::vector<std::u16string_view> captures;
  size_t covered = 0;  // fixed text of the entry and of those its parts match
};

// The entry that matches english covering the most of it with fixed text,
// counting the entries its parts match in turn: "%1: %2. Nothing was saved."
// around "Cannot keep the original as %1" beats the latter alone.
std::optional<Match> bestMatch(std::u16string_view english) {
  std::optional<Match> best;
  for (const UiText& entry : AllUiTexts) {
    std::vector<std::u16string_view> captures;
    if (!matchFrom(entry.english, 0, english, 0, captures)) continue;
    size_t covered = literalLength(entry.english);
    for (const std::u16string_view capture : captures) {
      const std::optional<Match> inner = capture.size() < english.size() ? bestMatch(capture) : std::nullopt;
      if (inner) covered += inner->covered;
    }
    if (!best || covered > best->covered) best = Match{&entry, std::move(captures), covered};
  }
  return best;
}

// What a message put into its text, as Persian shows it.
std::u16string persianPart(std::u16string_view part) {
  if (hasTranslation(part)) return translateMessage(UiLanguage::Persian, part);
  bool letters = false;
  bool allDigits = true;
  for (const char16_t c : part) {
    letters = letters || isAsciiLetter(c);
    allDigits = allDigits && isAsciiDigit(c);
  }
  if (allDigits) return persianDigits(part);
  if (letters) return latinRun(UiLanguage::Persian, part);
  for (const char16_t c : part) {
    if (isAsciiDigit(c)) return latinRun(UiLanguage::Persian, persianDigits(part));  // a date, a version
  }
  return std::u16string(part);
}
}  // namespace

bool hasTranslation(std::u16string_view english) { return bestMatch(english).has_value(); }

std::u16string translateMessage(UiLanguage language, std::u16string_view english) {
  if (language != UiLanguage::Persian) return std::u16string(english);
  const std::optional<Match> match = bestMatch(english);
  if (!match) return std::u16string(english);
  std::vector<std::u16string> parts;
  for (const std::u16string_view capture : match->captures) parts.push_back(persianPart(capture));
  std::vector<std::u16string_view> views(parts.begin(), parts.end());
  views.resize(9);
  return say(language, *match->text,
             {views[0], views[1], views[2], views[3], views[4], views[5], views[6], views[7], views[8]});
}
