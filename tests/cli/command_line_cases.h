// Hard command lines and their arguments by the platform's documented
// splitting rules (cli/output/command_line_split.h): quotes, backslashes,
// separators and the program's name. Shared by the native test of the
// splitter and the Windows check against CommandLineToArgvW.
#pragma once
#include <string>
#include <vector>

struct CommandLineCase {
  const char16_t* line;
  std::vector<std::u16string> arguments;
};

inline const std::vector<CommandLineCase> CommandLineCases = {
    {u"tool", {u"tool"}},
    {u"tool a  b\tc ", {u"tool", u"a", u"b", u"c"}},
    {u"tool \"a b\" c", {u"tool", u"a b", u"c"}},
    {u"tool a\"b c\"d e", {u"tool", u"ab cd", u"e"}},
    {u"tool \"\" x", {u"tool", u"", u"x"}},
    // Backslashes are plain except before a quote.
    {u"tool C:\\dir\\ a\\\\b", {u"tool", u"C:\\dir\\", u"a\\\\b"}},
    // 2n backslashes and a quote: n backslashes, the quote delimits.
    {u"tool \"C:\\dir\\\\\" x", {u"tool", u"C:\\dir\\", u"x"}},
    {u"tool a\\\\\\\\\"b c\"", {u"tool", u"a\\\\b c"}},
    // 2n + 1 backslashes and a quote: n backslashes and a literal quote.
    {u"tool a\\\"b", {u"tool", u"a\"b"}},
    {u"tool a\\\\\\\"b c", {u"tool", u"a\\\"b", u"c"}},
    {u"tool \"a\\\" b\"", {u"tool", u"a\" b"}},
    // Two quotes inside a quoted part: a literal quote, the part closed.
    {u"tool \"a\"\"b\"", {u"tool", u"a\"b"}},
    {u"tool \"a\"\" b\"", {u"tool", u"a\"", u"b"}},
    {u"tool \"\"\"\" x", {u"tool", u"\" x"}},
    {u"tool \"\"\"a\"", {u"tool", u"\"a"}},
    // An unclosed quote runs to the end of the line.
    {u"tool \"a b", {u"tool", u"a b"}},
    // The program's name: up to the next quote when it starts with one,
    // with no backslash rule; the next argument may follow at once.
    {u"\"C:\\Program Files\\t.exe\" --help", {u"C:\\Program Files\\t.exe", u"--help"}},
    {u"\"C:\\dir\\\\\"x y", {u"C:\\dir\\\\", u"x", u"y"}},
    {u"C:\\dir\\t.exe\\\" x", {u"C:\\dir\\t.exe\\\"", u"x"}},
    // Persian text is carried through unchanged.
    {u"tool \"پوشه من\\\\\" ۱۴۰۳", {u"tool", u"پوشه من\\", u"۱۴۰۳"}},
};
