// One exit-status convention for every command-line tool: the same words in
// each --help, 2 for a bad command line, 1 for a file or folder that cannot
// be read, 0 when done.
#include <gtest/gtest.h>

#include "cli/output/exit_status.h"
#include "tests/support/child_process.h"

namespace {

// This list drives only the --help test; the table of failing command lines below names its tools
// itself, so a new tool has to be added in both places.
const char* const Tools[] = {"velmora-convert", "velmora-page", "velmora-ics", "velmora-hijri-table"};

TEST(ExitStatus, EveryHelpStatesTheSameConvention) {
  for (const char* tool : Tools) {
    const ChildRun r = runChild({programPath(tool), "--help"});
    EXPECT_EQ(r.status, ExitDone) << tool;
    EXPECT_NE(r.out.find(VELMORA_EXIT_STATUS_HELP), std::string::npos) << tool;
  }
}

TEST(ExitStatus, ABadOptionIsTwoAndAMissingFolderOrFileIsOne) {
  const ScratchFolder folder("exit-status");
  // The folder is never created, so every path built on it fails to open whatever rights the user
  // has.
  const std::string missing = folder.file("no-such-folder");
  // Rows with ExitUsage fail on the command line alone: an unknown option, an option without its
  // value, or a required argument left out. Rows with ExitFailed are well formed and fail only
  // when the missing path is opened.
  const struct {
    const char* tool;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"velmora-convert", {"--frobnicate"}, ExitUsage},
      {"velmora-page", {"--frobnicate"}, ExitUsage},
      {"velmora-ics", {"--frobnicate"}, ExitUsage},
      {"velmora-hijri-table", {"--frobnicate"}, ExitUsage},
      {"velmora-convert", {"-g"}, ExitUsage},
      {"velmora-page", {"--mode", "jalali", "--format", "ops"}, ExitUsage},
      {"velmora-ics", {}, ExitUsage},
      {"velmora-hijri-table", {}, ExitUsage},
      {"velmora-convert", {"-g", "2008-03-20", "--data-dir", missing}, ExitFailed},
      {"velmora-page", {"--mode", "jalali", "--date", "2008-03-20", "--format", "ops", "--data-dir", missing},
       ExitFailed},
      {"velmora-ics", {"--year", "1405", "--data-dir", missing}, ExitFailed},
      {"velmora-ics", {"--year", "1405", "--personal", missing + "/events.ini"}, ExitFailed},
      {"velmora-hijri-table", {missing + "/record.txt"}, ExitFailed},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{programPath(c.tool)};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ChildRun r = runChild(argv);
    // Some rows have no arguments, so the message must not index args[0] unchecked.
    EXPECT_EQ(r.status, c.status) << c.tool << " " << (c.args.empty() ? "" : c.args[0]);
    // Errors leave standard output empty, so redirected output never holds a message.
    EXPECT_EQ(r.out, "") << c.tool;
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // message begins with the tool's name.
    EXPECT_EQ(r.err.rfind(std::string(c.tool) + ": ", 0), 0u) << r.err;
  }
}

}  // namespace
