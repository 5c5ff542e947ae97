#include "shell/rules/test_hooks_switch.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/rules/startup_entry.h"

namespace {

struct SwitchCase {
  std::u16string_view line;
  bool asks;
  std::u16string_view withoutSwitch;
};

// The switch counts only as a whole argument after the program's name; a
// quoted path that contains it, or a longer word, is not the switch.
const SwitchCase switchCases[] = {
    {u"\"C:\\Velmora\\Velmora.exe\"", false, u"\"C:\\Velmora\\Velmora.exe\""},
    {u"\"C:\\Velmora\\Velmora.exe\" --test-hooks", true, u"\"C:\\Velmora\\Velmora.exe\""},
    {u"\"C:\\Velmora\\Velmora.exe\" --test-hooks ", true, u"\"C:\\Velmora\\Velmora.exe\" "},
    {u"\"C:\\Velmora\\Velmora.exe\"\t--test-hooks x", true, u"\"C:\\Velmora\\Velmora.exe\" x"},
    {u"Velmora.exe a --test-hooks b --test-hooks", true, u"Velmora.exe a b"},
    {u"--test-hooks", false, u"--test-hooks"},
    {u"\"C:\\--test-hooks\\Velmora.exe\"", false, u"\"C:\\--test-hooks\\Velmora.exe\""},
    {u"Velmora.exe \"a --test-hooks\"", false, u"Velmora.exe \"a --test-hooks\""},
    {u"Velmora.exe --test-hooks2", false, u"Velmora.exe --test-hooks2"},
    {u"Velmora.exe --TEST-HOOKS", false, u"Velmora.exe --TEST-HOOKS"},
    {u"", false, u""},
};

TEST(TestHooksSwitch, IsAWholeArgumentAfterTheProgramName) {
  for (const SwitchCase& c : switchCases) {
    const auto line = &c - switchCases;
    EXPECT_EQ(asksForTestHooks(c.line), c.asks) << line;
    EXPECT_EQ(withoutTestHooksSwitch(c.line), c.withoutSwitch) << line;
  }
}

// A program started for tests registers what a user's start would.
TEST(TestHooksSwitch, NeverReachesTheStartupEntry) {
  EXPECT_EQ(startupCommand(u"\"C:\\V\\Velmora.exe\" --test-hooks "), u"\"C:\\V\\Velmora.exe\"");
  const std::u16string path = u"\"" + std::u16string(240, u'x') + u"\"";
  EXPECT_EQ(startupCommand(path + u" --test-hooks"), path);
  EXPECT_FALSE(startupCommand(path + u" --test-hooks " + std::u16string(30, u'y')).has_value());
}

}  // namespace
