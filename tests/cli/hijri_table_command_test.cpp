// velmora-hijri-table as a program: reading the record, writing the table and
// the reports, its exit statuses and messages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "hijri_table/observed_record.h"
#include "tests/support/child_process.h"
#include "tests/support/record_1265.h"

namespace {

namespace fs = std::filesystem;

std::string withLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  for (const char c : text) out += c == '\n' ? end : std::string(1, c);
  return out;
}

// The last year of the table and 1 Muharram after it, as the table from the
// whole record predicts them: only the eleven months after the record are
// predicted, so a run takes a fraction of the whole record's.
constexpr const char* Record1499 =
    "1499/1 2075-12-10\n1499/2 2076-01-08\n1499/3 2076-02-06\n1499/4 2076-03-07\n"
    "1499/5 2076-04-05\n1499/6 2076-05-05\n1499/7 2076-06-03\n1499/8 2076-07-03\n"
    "1499/9 2076-08-02\n1499/10 2076-08-31\n1499/11 2076-09-30\n1499/12 2076-10-30\n"
    "1500/1 2076-11-28\n";

ChildRun hijriTable(std::vector<std::string> args, const ChildOptions& options = {}) {
  args.insert(args.begin(), programPath("velmora-hijri-table"));
  return runChild(args, options);
}

// The record read with CR, LF or CRLF line ends (or a mixture) gives the
// same months on the same line numbers.
TEST(HijriTableCommand, LinesEndAtCrLfOrCrLf) {
  const hijri_table::RecordParse lf = hijri_table::parseRecord(Record1265);
  ASSERT_TRUE(lf.ok()) << lf.error;
  ASSERT_EQ(lf.months.size(), 13u);
  std::string mixed = withLineEnds(Record1265, "\r\n");
  mixed.replace(mixed.find("\r\n"), 2, "\r");
  for (const std::string& text : {withLineEnds(Record1265, "\r"), withLineEnds(Record1265, "\r\n"), mixed}) {
    const hijri_table::RecordParse r = hijri_table::parseRecord(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.months.size(), lf.months.size());
    for (size_t i = 0; i < r.months.size(); ++i) {
      EXPECT_EQ(r.months[i].year, lf.months[i].year);
      EXPECT_EQ(r.months[i].month, lf.months[i].month);
      EXPECT_EQ(r.months[i].line, lf.months[i].line);
    }
  }
  // A blank line between two CRs still counts as a line.
  const hijri_table::RecordParse gap = hijri_table::parseRecord("1265/1 1848-11-28\r\r1265/1 x\r");
  EXPECT_EQ(gap.errorLine, 3);
}

TEST(HijriTableCommand, ADirectoryAsTheRecordIsAnError) {
  const ScratchFolder folder("hijri-directory");
  const ChildRun r = hijriTable({folder.path.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "velmora-hijri-table: cannot read " + folder.path.string() + ": Is a directory\n");
  EXPECT_EQ(r.out, "");
}

// A record larger than any record of month starts (an endless device, a
// wrong file) is refused with a clear message, even under a memory limit
// that reading it whole would break; the bound itself is still read.
TEST(HijriTableCommand, ARecordIsBounded) {
  const ScratchFolder folder("hijri-bound");
  const std::string big = folder.file("big.txt");
  // Padded with a blank line.
  const std::string record = Record1499;
  folder.write("big.txt", record + std::string((16 << 20) - record.size() + 1, ' '));
  for (const std::string& table : {std::string("/dev/zero"), big}) {
    ChildOptions options;
    options.memoryLimit = long{256} << 20;
    const ChildRun r = hijriTable({table}, options);
    EXPECT_EQ(r.status, 1) << table;
    EXPECT_EQ(r.err, "velmora-hijri-table: cannot read " + table +
                         ": larger than 16 MB, which no record of month starts is\n");
    EXPECT_EQ(r.out, "");
  }
  folder.write("big.txt", record + std::string((16 << 20) - record.size(), ' '));
  const ChildRun r = hijriTable({big});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(HijriTableCommand, AFullStandardOutputFailsTheTableAndTheReports) {
  const ScratchFolder folder("hijri-full");
  folder.write("record.txt", Record1265);
  folder.write("late.txt", Record1499);
  for (const std::vector<std::string>& args : {std::vector<std::string>{folder.file("late.txt")},
                                               {"--backtest", folder.file("record.txt")},
                                               {"--help"}}) {
    const ChildRun r = hijriTable(args, stdoutTo("/dev/full"));
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, "velmora-hijri-table: cannot write standard output: No space left on device\n")
        << args[0];
  }
}

// --output through a link writes the link's file; a read-only file is
// refused and kept; a FIFO is written in place; no temporary file stays.
TEST(HijriTableCommand, OutputToLinksReadOnlyFilesAndFifos) {
  const ScratchFolder folder("hijri-output");
  folder.write("record.txt", Record1499);
  folder.write("table.ini", "old table");
  folder.write("locked.ini", "locked table");
  fs::permissions(folder.path / "locked.ini", fs::perms(0444));
  fs::create_symlink("table.ini", folder.path / "link.ini");
  ASSERT_EQ(mkfifo(folder.file("pipe").c_str(), 0600), 0);
  const std::vector<std::string> before = folder.entries();

  const ChildRun linked = hijriTable({folder.file("record.txt"), "--output", folder.file("link.ini")});
  EXPECT_EQ(linked.status, 0) << linked.err;
  EXPECT_NE(folder.read("table.ini").find("[1500]"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(folder.path / "link.ini"));

  const ChildRun locked = hijriTable({folder.file("record.txt"), "--output", folder.file("locked.ini")});
  EXPECT_EQ(locked.status, 1);
  EXPECT_EQ(locked.err, "velmora-hijri-table: cannot write " + folder.file("locked.ini") +
                            ": the file is read-only (it is left as it is)\n");
  EXPECT_EQ(locked.out, "");
  EXPECT_EQ(folder.read("locked.ini"), "locked table");

  std::string received;
  std::thread reader([&] {
    std::ifstream in(folder.file("pipe"), std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  const ChildRun piped = hijriTable({folder.file("record.txt"), "--output", folder.file("pipe")});
  reader.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(received, folder.read("table.ini"));
  struct stat facts {};
  ASSERT_EQ(lstat(folder.file("pipe").c_str(), &facts), 0);
  EXPECT_TRUE(S_ISFIFO(facts.st_mode));

  EXPECT_EQ(folder.entries(), before);
}

}  // namespace
