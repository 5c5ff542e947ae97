// The Windows command line split into arguments, by the table of hard cases
// that the Windows tools' check also holds against CommandLineToArgvW.
#include <gtest/gtest.h>

#include "cli/output/command_line_split.h"
#include "tests/cli/command_line_cases.h"
#include "text/utf8.h"

namespace {

TEST(CommandLineSplit, HardCases) {
  for (const CommandLineCase& c : CommandLineCases) {
    EXPECT_EQ(splitCommandLine(c.line), c.arguments) << toUtf8(c.line);
  }
}

TEST(CommandLineSplit, AnEmptyLineHasNoArguments) { EXPECT_TRUE(splitCommandLine(u"").empty()); }

}  // namespace
