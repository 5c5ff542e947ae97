// The tools' option parser on a small table: values, second spellings,
// operands, and where it stops.
#include "cli/output/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum : size_t { Help, Output, Batch };
constexpr OptionSpec Table[] = {{"--help", "-h"}, {"--output", {}, true, "a FILE"}, {"--batch"}};

// The parse as one line of text: each argument read, then how it ended.
std::string shown(const ParsedCommandLine& p) {
  std::string text;
  for (const GivenOption& g : p.given) {
    text += g.option == Operand ? "operand" : std::string(Table[g.option].name);
    if (g.option == Operand || !g.value.empty()) text += "=" + g.value;
    if (g.missingValue) text += "(no value)";
    text += " ";
  }
  switch (p.stop) {
    case ParsedCommandLine::Stop::AtEnd: return text + "end";
    case ParsedCommandLine::Stop::Unknown: return text + "unknown " + p.stoppedAt;
    case ParsedCommandLine::Stop::MissingValue: return text + "no value for " + p.stoppedAt;
  }
  return text;
}

TEST(OptionTable, ReadsArgumentsInOrderAndStopsAtTheFirstProblem) {
  struct Case {
    std::vector<std::string> args;
    bool operands;
    std::string parsed;
  };
  const Case cases[] = {
      {{}, false, "end"},
      {{"-h", "--batch", "--output", "f"}, false, "--help --batch --output=f end"},
      // A value is the next argument, whatever it looks like.
      {{"--output", "--help"}, false, "--output=--help end"},
      {{"--output", "-"}, false, "--output=- end"},
      {{"--batch", "--output"}, false, "--batch --output(no value) no value for --output"},
      {{"--batch", "--bogus", "--help"}, false, "--batch unknown --bogus"},
      {{"table.txt"}, false, "unknown table.txt"},
      {{"table.txt", "", "--batch", "x"}, true, "operand=table.txt operand= --batch operand=x end"},
      {{"a", "-", "b"}, true, "operand=a unknown -"},
      {{"--Help"}, true, "unknown --Help"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(parseCommandLine(c.args, Table, c.operands)), c.parsed) << c.parsed;
  }
}

TEST(OptionTable, KeepsTheSpellingGiven) {
  const ParsedCommandLine p = parseCommandLine({"-h", "--help"}, Table);
  ASSERT_EQ(p.given.size(), 2u);
  EXPECT_EQ(p.given[0].spelled, "-h");
  EXPECT_EQ(p.given[1].spelled, "--help");
}

}  // namespace
