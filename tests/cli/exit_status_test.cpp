// One exit-status convention for every command-line tool: the same words in
// each --help, 2 for a bad command line, 1 for a file or folder that cannot
// be read, 0 when done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/output/exit_status.h"
#include "tests/support/child_process.h"

namespace {

const char* const Tools[] = {"velmora-convert", "velmora-page", "velmora-ics", "velmora-hijri-table"};

TEST(ExitStatus, EveryHelpStatesTheSameConvention) {
  for (const char* tool : Tools) {
    const ChildRun r = runChild({programPath(tool), "--help"});
    EXPECT_EQ(r.status, ExitDone) << tool;
    // The test is built with the same macro text it looks for, so a tool that words the convention
    // for itself fails here.
    EXPECT_NE(r.out.find(VELMORA_EXIT_STATUS_HELP), std::string::npos) << tool;
  }
}

// The days beyond the Hijri table: one rule, said in each tool that reads
// the table, and kept by each.
TEST(ExitStatus, DaysBeyondTheHijriTableFollowOneRule) {
  // velmora-hijri-table is left out because it makes the table from a record instead of reading
  // it.
  for (const char* tool : {"velmora-convert", "velmora-page", "velmora-ics"}) {
    EXPECT_NE(runChild({programPath(tool), "--help"}).out.find(VELMORA_HIJRI_TABLE_HELP), std::string::npos)
        << tool;
  }
  // The status depends on which calendar the date is given in. A Hijri date beyond the table
  // cannot be converted at all, so it fails; a Gregorian or Jalali date still converts and only
  // its Hijri part is left out. In batch output that part becomes dashes, with no message: 2300 1
  // 1 gives 1678 10 11 and then - - -.
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;  // what standard output holds, in part
    bool says;        // a message says the day is outside the table
    bool hijri;       // a Hijri date is shown
  } cases[] = {
      {{"-q", "1600-01-01"}, "", ExitFailed, "", true, false},
      {{"--batch"}, "H 1600 1 1\n", ExitFailed, "error: the day lies outside the Hijri table", true, false},
      {{"-g", "2300-01-01"}, "", ExitDone, "Monday,1 January,2300", true, false},
      {{"-j", "1800-01-01"}, "", ExitDone, ",1800", true, false},
      {{"--batch"}, "G 2300 1 1\n", ExitDone, "2300 1 1 1678 10 11 - - - 0\n", false, false},
      {{"-g", "2026-01-01"}, "", ExitDone, "1447", false, true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{programPath("velmora-convert")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ChildOptions options;
    options.input = c.input;
    const ChildRun r = runChild(argv, options);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    // An empty expected text is found in any output, so the first case checks nothing here.
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args[0] << ": " << r.out;
    // Both streams are searched because batch mode reports the error on standard output, in place
    // of the answer.
    EXPECT_EQ((r.err + r.out).find("outside the Hijri table") != std::string::npos, c.says) << r.err << r.out;
    // A Hijri date shows as its line, which names the weekday in Arabic.
    if (c.args[0] != "--batch") {
      // The two letters are the Arabic article that begins the weekday name. Batch lines hold
      // numbers without weekday names, so they are skipped.
      EXPECT_EQ(r.out.find("\u0627\u0644") != std::string::npos, c.hijri) << r.out;
    }
  }
  // Here the whole year is refused, unlike a single Gregorian or Jalali date, which is still
  // answered without its Hijri part.
  EXPECT_EQ(runChild({programPath("velmora-ics"), "--year", "1600"}).status, ExitFailed);
}

TEST(ExitStatus, ABadOptionIsTwoAndAMissingFolderOrFileIsOne) {
  const ScratchFolder folder("exit-status");
  // The name lies inside a new scratch folder and is never created, so it is sure to be missing.
  const std::string missing = folder.file("no-such-folder");
  // Usage errors come from the command line alone: an unknown option, -g without its date, or no
  // arguments where some are required. The ops page without --date is one too, while the later row
  // that adds the date gets as far as the missing folder and fails with 1.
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
      {"velmora-page",
       {"--mode", "jalali", "--date", "2008-03-20", "--format", "ops", "--data-dir", missing},
       ExitFailed},
      {"velmora-ics", {"--year", "1405", "--data-dir", missing}, ExitFailed},
      {"velmora-ics", {"--year", "1405", "--personal", missing + "/events.ini"}, ExitFailed},
      {"velmora-hijri-table", {missing + "/record.txt"}, ExitFailed},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{programPath(c.tool)};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ChildRun r = runChild(argv);
    // Two cases have no arguments, so the first one is read only when it exists.
    EXPECT_EQ(r.status, c.status) << c.tool << " " << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, "") << c.tool;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the tool's name and a colon.
    EXPECT_EQ(r.err.rfind(std::string(c.tool) + ": ", 0), 0u) << r.err;
  }
}

// An output that is one of the tool's inputs, by any name, is refused with
// status 1 before anything is written: the input stays as it was.
TEST(ExitStatus, AnOutputThatIsAnInputIsRefused) {
  const ScratchFolder folder("output-over-input");
  const std::string source = VELMORA_SOURCE_DIR;
  // The tools work on copies, because a run that did not refuse would overwrite the file it is
  // pointed at, here one of the source tree's own.
  std::filesystem::create_directory(folder.file("data"));
  std::filesystem::copy_file(source + "/calendar/calendar.ini", folder.file("data/calendar.ini"));
  std::filesystem::copy_file(source + "/occasions/events.ini", folder.file("data/events.ini"));
  const std::string mine = "[01]\r\n5=mine,0\r\n";
  // This text is no valid record, and a parse error would also end with status 1. Only the message
  // checked below shows that the output was compared before the record was read.
  const std::string record = "not read: the output check comes first\n";
  folder.write("mine.ini", mine);
  folder.write("record.txt", record);
  std::filesystem::create_symlink(folder.file("mine.ini"), folder.file("link.ini"));
  // A hard link has no target to resolve: its path is as real as the first one. Comparing resolved
  // paths would miss it, so the check has to recognise the file itself.
  std::filesystem::create_hard_link(folder.file("mine.ini"), folder.file("hard.ini"));
  std::filesystem::create_directory(folder.file("user"));
  // Even an empty corrections file counts as an input.
  folder.write("user/hijri-months.ini", "");
  const std::string data = folder.file("data");
  // The list ends with --output and no value; each case appends its own path as that value. The
  // page list below is built the same way.
  const std::vector<std::string> ics = {
      programPath("velmora-ics"), "--year",  "1405", "--data-dir", data, "--personal",
      folder.file("mine.ini"),    "--output"};
  const std::vector<std::string> page = {programPath("velmora-page"),
                                         "--mode",
                                         "jalali",
                                         "--date",
                                         "2026-03-21",
                                         "--format",
                                         "ops",
                                         "--data-dir",
                                         data,
                                         "--output"};
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string output;
    std::string kept;  // the input's name in the folder
  } cases[] = {
      {"ics over its personal file", ics, folder.file("mine.ini"), "mine.ini"},
      {"ics through a symbolic link", ics, folder.file("link.ini"), "mine.ini"},
      {"ics through a hard link", ics, folder.file("hard.ini"), "mine.ini"},
      {"ics by another spelling", ics, folder.file("data/../mine.ini"), "mine.ini"},
      {"ics over a data file", ics, folder.file("data/events.ini"), "data/events.ini"},
      {"page over a data file", page, folder.file("data/calendar.ini"), "data/calendar.ini"},
      {"page over the user's corrections",
       [&] {
         auto a = page;
         // The new option goes in before the last element, so that --output stays at the end and
         // still takes the path appended later.
         a.insert(a.end() - 1, {"--user-dir", folder.file("user")});
         return a;
       }(),
       folder.file("user/hijri-months.ini"), "user/hijri-months.ini"},
      {"hijri table over its record",
       {programPath("velmora-hijri-table"), folder.file("record.txt"), "--output"},
       folder.file("record.txt"),
       "record.txt"},
  };
  for (const auto& c : cases) {
    // Read before the run and under the input's own name, so a change made through a link or
    // another spelling shows up as well.
    const std::string before = folder.read(c.kept);
    std::vector<std::string> argv = c.args;
    argv.push_back(c.output);
    const ChildRun r = runChild(argv);
    EXPECT_EQ(r.status, ExitFailed) << c.name;
    EXPECT_NE(r.err.find("is the input file"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(folder.read(c.kept), before) << c.name;
  }
  // Another file is written as always.
  std::vector<std::string> argv = ics;
  argv.push_back(folder.file("out.ics"));
  // The same arguments succeed with a new file name in the same folder, which shows that the
  // refusals came from the output path and not from the other options.
  EXPECT_EQ(runChild(argv).status, ExitDone);
  EXPECT_EQ(folder.read("mine.ini"), mine);
}

}  // namespace
