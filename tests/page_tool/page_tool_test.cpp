/*
 * Runs the page tool and checks its exit status, its output text and its error text against exact
 * strings. Except for the full-device case, which starts the program as a child process, the tests
 * call runPageTool inside the test process through runTool. A test that needs data or output files
 * makes its own ScratchDir, fills it before the run and passes its path on the command line. The
 * statuses form a contract: 0 for success, 2 for a command line that cannot be accepted, 1 for
 * data that cannot be used or output that cannot be written.
 */
#include "cli/page/page_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The tool fills two strings instead of writing to the real streams, so a test can compare them
// without redirecting anything. Both start empty, which lets a test take an empty string to mean
// that nothing was written.
ToolRun runTool(const std::vector<std::string>& args) {
  ToolRun run{0, {}, {}};
  run.status = runPageTool(args, run.out, run.err);
  return run;
}

// A folder of its own for one test, removed at the end.
struct ScratchDir {
  fs::path path;
  // The process id keeps test processes running at the same time apart. Ids are reused, so a
  // folder left by a killed run is removed first and cannot add entries.
  explicit ScratchDir(const std::string& name)
      : path(fs::temp_directory_path() / ("velmora-page-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // Runs also when a failed ASSERT returns from the test early, so the folder does not outlive a
  // failing test.
  ~ScratchDir() { fs::remove_all(path); }
  void write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool reads it.
    std::ofstream(path / name, std::ios::binary) << text;
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().filename().string());
    // A directory iterator gives names in no specified order; sorting makes the list comparable
    // with a literal.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// A calendar.ini whose table holds no month of its own: years 1 to 1500 of
// the arithmetic calendar.
const std::string ArithmeticCalendar =
    "[value]\nminJulianday=1948440\nmaxJulianday=2479990\nminYear=1\nmaxYear=1500\nendHijri=2479990\n";

// Compares whole lines, so an expected operation with extra text before or after it does not count
// as found.
bool hasLine(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l == line) return true;
  }
  return false;
}

TEST(PageTool, OpsOfTheWorkedExample) {
  const ScratchDir data("ops");
  data.write("calendar.ini", ArithmeticCalendar);
  data.write("events.ini", "[01]\n1=nowruz,1\n");
  // 1 Farvardin 1403 is Wednesday 20 March 2024, so the month runs from March into April and both
  // names are expected. Weeks run from right to left: the box from x 29 to 77 is the Friday cell
  // in the row of day 1, which is 22 March. It therefore follows --today and not --date, which is
  // the Monday of the next week.
  const ToolRun r = runTool({"--mode", "jalali", "--date", "2024-03-25", "--today", "2024-03-22",
                             "--data-dir", data.path.string(), "--format", "ops"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "surface");
  for (const char* line : {
           "roundrect 27 96 369 430 #FFFFE1 none",
           "bitmap 214 34 100 30 30 and",
           "control yearEdit \"۱۴۰۳\"",
           "control jalaliMonthList select 0",
           "text 85 70 #000000 secondaryFont left \"2024\"",
           "text 272 70 #0D149E eventsFont left \"مارس\"",
           "text 258 70 #000000 eventsFont left \"←\"",
           "text 222 70 #000000 eventsFont left \"آوریل\"",
           "roundrect 29 128 77 173 none #000000",
           "text 141 139 #FF0000 dayNumberFont left \"۱\"",
           "text 350 429 #000000 eventsFont left \"1\"",
           "text 333 429 #000000 eventsFont right \"nowruz\"",
       }) {
    // The position of a line is not checked here; only "surface" is tied to its place, as the
    // first line.
    EXPECT_TRUE(hasLine(r.out, line)) << line;
  }
}

TEST(PageTool, SvgIsAStandaloneDocumentOfThePageSize) {
  const ScratchDir data("svg");
  data.write("calendar.ini", ArithmeticCalendar);
  const ToolRun r = runTool({"--mode", "miladi", "--date", "2024-03-01", "--size", "400x600", "--data-dir",
                             data.path.string(), "--format", "svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  // rfind with start 0 can match only at the beginning, so this is a prefix test that does not
  // search the whole text.
  EXPECT_EQ(r.out.rfind("<?xml", 0), 0u);
  EXPECT_NE(r.out.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"600\""),
            std::string::npos);
  EXPECT_NE(r.out.find(">SAT</text>"), std::string::npos);
  EXPECT_NE(r.out.find("fill=\"#F3F6F7\""), std::string::npos);
  // "</svg>\n" is 7 characters, so nothing may follow the closing tag except one line end.
  EXPECT_EQ(r.out.substr(r.out.size() - 7), "</svg>\n");
}

TEST(PageTool, HelpNamesTheTextMetrics) {
  const ToolRun r = runTool({"--help"});
  EXPECT_EQ(r.status, 0);
  // The line break inside the expected text fixes where the help wraps; rewrapping that paragraph
  // fails the test.
  EXPECT_NE(r.out.find("average character\nwidth 7, height 16, internal leading 3, external leading 0"),
            std::string::npos);
}

TEST(PageTool, BadCommandLinesExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--mode", "jalali", "--date", "2024-03-20", "--format", "ops", "--colour", "red"},
      {"--mode", "persian", "--date", "2024-03-20", "--format", "ops"},
      {"--mode", "jalali", "--date", "2024-02-30", "--format", "ops"},
      {"--mode", "jalali", "--date", "2024-13-01", "--format", "ops"},
      {"--mode", "jalali", "--date", "20240320", "--format", "ops"},
      {"--mode", "jalali", "--date", "4000-01-01", "--format", "ops"},
      {"--mode", "jalali", "--date", "2024-03-20", "--today", "x", "--format", "ops"},
      {"--mode", "jalali", "--date", "2024-03-20", "--format", "png"},
      {"--mode", "jalali", "--date", "2024-03-20", "--format", "ops", "--size", "0x509"},
      {"--mode", "jalali", "--date", "2024-03-20", "--format", "ops", "--size", "393"},
      {"--mode", "jalali", "--date", "2024-03-20"},
      {"--date", "2024-03-20", "--format", "ops"},
      {"--mode", "jalali", "--format", "ops", "--date"},
  };
  for (const auto& args : cases) {
    const ToolRun r = runTool(args);
    // The label is the last two arguments, so every row needs at least two. It tells rows apart
    // only where they differ at the end.
    EXPECT_EQ(r.status, 2) << args[args.size() - 2] << " " << args.back();
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err.rfind("velmora-page: ", 0), 0u) << r.err;
  }
  // Index 2 is the row with 30 February, well formed but no real day. Inserting a row above it
  // means changing this index.
  EXPECT_NE(runTool(cases[2]).err.find("bad date 2024-02-30"), std::string::npos);
}

TEST(PageTool, AnUnreadableDataFileExitsWithOne) {
  const ScratchDir data("unreadable");
  // A folder under the file's name exists but cannot be read as a file. Unlike removed permission
  // bits, this also fails for root.
  fs::create_directory(data.path / "calendar.ini");
  const ToolRun r = runTool(
      {"--mode", "jalali", "--date", "2024-03-20", "--data-dir", data.path.string(), "--format", "ops"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(r.err, "velmora-page: cannot read " + data.path.string() + "/calendar.ini\n");
}

TEST(PageTool, ADataFolderOnTheCommandLineMustHoldCalendarIni) {
  const ScratchDir empty("no-calendar");
  // Lies inside a folder just made empty, so it is certain not to exist.
  const std::string missing = (empty.path / "no-such-folder").string();
  const struct {
    std::string dir;
    std::string message;
  } cases[] = {
      {missing, "velmora-page: data folder " + missing + " does not exist\n"},
      {empty.path.string(), "velmora-page: no calendar.ini in the data folder " + empty.path.string() + "\n"},
  };
  for (const auto& c : cases) {
    const ToolRun r =
        runTool({"--mode", "hijri", "--date", "2024-03-20", "--data-dir", c.dir, "--format", "ops"});
    EXPECT_EQ(r.status, 1) << c.dir;
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err, c.message);
  }
}

// A calendar.ini without its table (empty, say) would draw every Hijri date
// by the arithmetic calendar without a word: refused as a data problem.
TEST(PageTool, ACalendarIniWithoutItsTableIsRefused) {
  const ScratchDir data("no-table");
  data.write("events.ini", "");
  for (const char* text : {"", "[value]\nmaxJulianday=2479990\n"}) {
    data.write("calendar.ini", text);
    const ToolRun r = runTool(
        {"--mode", "hijri", "--date", "2024-03-20", "--data-dir", data.path.string(), "--format", "ops"});
    EXPECT_EQ(r.status, 1) << text;
    EXPECT_TRUE(r.out.empty());
    // Only the start of the message is fixed; the wording after it may change.
    EXPECT_EQ(r.err.rfind("velmora-page: calendar.ini holds no Hijri month table", 0), 0u) << r.err;
  }
}

TEST(PageTool, OutputFileIsWrittenWholeOrNotAtAll) {
  const ScratchDir out("output");
  out.write("calendar.ini", ArithmeticCalendar);
  const std::string file = (out.path / "page.svg").string();
  const ToolRun written = runTool({"--mode", "hijri", "--date", "2024-03-20", "--data-dir", out.path.string(),
                                   "--format", "svg", "--output", file});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_TRUE(written.out.empty());
  // The output goes into the data folder, so a temporary file left beside the page would show up
  // in this list.
  EXPECT_EQ(out.entries(), (std::vector<std::string>{"calendar.ini", "page.svg"}));

  const std::string missing = (out.path / "no-such-folder" / "page.svg").string();
  const ToolRun failed = runTool({"--mode", "hijri", "--date", "2024-03-20", "--data-dir", out.path.string(),
                                  "--format", "ops", "--output", missing});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "velmora-page: cannot write " + missing + ": No such file or directory\n");
  EXPECT_EQ(out.entries(), (std::vector<std::string>{"calendar.ini", "page.svg"}));
}

// A link's file is replaced and the link kept; a read-only file is refused
// and left as it was.
TEST(PageTool, OutputThroughALinkAndToAReadOnlyFile) {
  const ScratchDir out("output-special");
  out.write("calendar.ini", ArithmeticCalendar);
  out.write("page.txt", "old page");
  out.write("locked.txt", "locked page");
  fs::permissions(out.path / "locked.txt", fs::perms(0444));
  // The relative target is resolved from the link's own folder, so it names the page.txt written
  // above.
  fs::create_symlink("page.txt", out.path / "link");
  const auto run = [&](const std::string& name) {
    return runTool({"--mode", "jalali", "--date", "2024-03-20", "--today", "2024-03-20", "--data-dir",
                    out.path.string(), "--format", "ops", "--output", (out.path / name).string()});
  };
  const ToolRun linked = run("link");
  EXPECT_EQ(linked.status, 0) << linked.err;
  // Read by its own name, not through the link, to show that the new page reached the target.
  std::ifstream page(out.path / "page.txt");
  const std::string text(std::istreambuf_iterator<char>(page), {});
  EXPECT_EQ(text.rfind("surface\n", 0), 0u);
  EXPECT_TRUE(fs::is_symlink(out.path / "link"));

  // Replacing a file by renaming another over it needs write access only to the folder, so the
  // mode 0444 would not stop that by itself; the refusal has to come from the tool.
  const ToolRun locked = run("locked.txt");
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(locked.err, "velmora-page: cannot write " + (out.path / "locked.txt").string() +
                            ": the file is read-only (it is left as it is)\n");
  std::ifstream kept(out.path / "locked.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "locked page");
  EXPECT_EQ(out.entries(), (std::vector<std::string>{"calendar.ini", "link", "locked.txt", "page.txt"}));
}

// Needs a real process, because runPageTool only fills a string. Writes to /dev/full fail as on a
// full disk, and with buffered output that may show only at the flush, so the exit status must
// take the flush into account.
TEST(PageTool, AFullStandardOutputFailsTheRun) {
  const ChildRun r =
      runChild({programPath("velmora-page"), "--mode", "jalali", "--date", "2024-03-20", "--format", "svg"},
               stdoutTo("/dev/full"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("velmora-page: cannot write standard output", 0), 0u) << r.err;
}

}  // namespace
