// The shared output rules of the command-line programs, on files the test
// makes in its own folder.
#include "cli/output/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;

const std::string NewText = "new text\r\n";

unsigned permissionsOf(const std::string& path) {
  struct stat facts {};
  stat(path.c_str(), &facts);
  return facts.st_mode & 07777;
}

TEST(OutputFile, ReplacesOrCreatesRegularFilesThroughLinks) {
  struct Case {
    const char* name;
    void (*make)(const ScratchFolder&);
    const char* written;  // the file that must hold the new text
  };
  const Case cases[] = {
      {"new.txt", [](const ScratchFolder&) {}, "new.txt"},
      {"old.txt", [](const ScratchFolder& f) { f.write("old.txt", "old text"); }, "old.txt"},
      {"link",
       [](const ScratchFolder& f) {
         f.write("target.txt", "old text");
         fs::create_symlink("target.txt", f.path / "link");
       },
       "target.txt"},
      {"dangling", [](const ScratchFolder& f) { fs::create_symlink("later.txt", f.path / "dangling"); },
       "later.txt"},
  };
  for (const Case& c : cases) {
    const ScratchFolder folder("output");
    c.make(folder);
    const std::vector<std::string> before = folder.entries();
    std::string error;
    EXPECT_TRUE(writeOutputFile(folder.file(c.name), NewText, error)) << c.name << ": " << error;
    EXPECT_EQ(folder.read(c.written), NewText) << c.name;
    if (std::string(c.name) != c.written) {
      EXPECT_TRUE(fs::is_symlink(folder.path / c.name)) << c.name;
    }
    std::vector<std::string> expected = before;
    if (std::find(expected.begin(), expected.end(), c.written) == expected.end())
      expected.push_back(c.written);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.entries(), expected) << c.name << ": no temporary file may stay";
  }
}

TEST(OutputFile, KeepsThePermissionsOfTheReplacedFile) {
  const ScratchFolder folder("output-mode");
  folder.write("page.svg", "old");
  fs::permissions(folder.path / "page.svg", fs::perms(0640));
  std::string error;
  ASSERT_TRUE(writeOutputFile(folder.file("page.svg"), NewText, error)) << error;
  EXPECT_EQ(permissionsOf(folder.file("page.svg")), 0640u);
}

// Read-only even for the superuser: no write bit is set.
TEST(OutputFile, RefusesReadOnlyFilesDirectoriesAndMissingFolders) {
  const ScratchFolder folder("output-refused");
  folder.write("read-only.txt", "old text");
  fs::permissions(folder.path / "read-only.txt", fs::perms(0444));
  fs::create_symlink("read-only.txt", folder.path / "link-to-read-only");
  fs::create_directory(folder.path / "folder");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {
      {"read-only.txt", "the file is read-only (it is left as it is)"},
      {"link-to-read-only", "the file is read-only (it is left as it is)"},
      {"folder", "it is a directory"},
      {"no-such-folder/page.svg", "No such file or directory"},
  };
  const std::vector<std::string> before = folder.entries();
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(writeOutputFile(folder.file(c.name), NewText, error)) << c.name;
    EXPECT_EQ(error, "cannot write " + folder.file(c.name) + ": " + c.reason);
  }
  EXPECT_EQ(folder.read("read-only.txt"), "old text");
  EXPECT_EQ(permissionsOf(folder.file("read-only.txt")), 0444u);
  EXPECT_EQ(folder.entries(), before);
}

TEST(OutputFile, WritesIntoAFifoInPlace) {
  const ScratchFolder folder("output-fifo");
  const std::string fifo = folder.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), {});
  });
  std::string error;
  const std::string text(200000, 'x');  // more than a pipe holds at once
  EXPECT_TRUE(writeOutputFile(fifo, text, error)) << error;
  reader.join();
  EXPECT_EQ(received, text);
  struct stat facts {};
  ASSERT_EQ(lstat(fifo.c_str(), &facts), 0);
  EXPECT_TRUE(S_ISFIFO(facts.st_mode));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"pipe"});
}

// A write that fails half-way (here the file size limit, which also binds the
// superuser) leaves the old file and no temporary file.
TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const ScratchFolder folder("output-failed");
  folder.write("table.ini", "old text");
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool ok = writeOutputFile(folder.file("table.ini"), std::string(100000, 'x'), error);
    ssize_t ignored = write(channel[1], error.data(), error.size());
    (void)ignored;
    _exit(ok ? 0 : 1);
  }
  close(channel[1]);
  std::string error;
  char buffer[512];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) error.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(error, "cannot write " + folder.file("table.ini") + ": File too large");
  EXPECT_EQ(folder.read("table.ini"), "old text");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"table.ini"});
}

}  // namespace

namespace {

// Names as long as the system allows (the temporary file beside them must
// still fit), Persian ones cut on whole characters; a new file and one replaced.
TEST(OutputFile, NamesUpToTheSystemLimit) {
  const ScratchFolder folder("output-long");
  const long limit = pathconf(folder.path.c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 20);
  const size_t max = static_cast<size_t>(limit);
  std::string persian;
  while (persian.size() + 2 <= max) persian += "\xD8\xB4";  // ش, two bytes
  const std::string names[] = {std::string(max, 'a'), std::string(max - 7, 'b'), persian};
  for (const std::string& name : names) {
    for (const char* old : {"", "old text"}) {
      if (*old != '\0') folder.write(name, old);
      std::string error;
      EXPECT_TRUE(writeOutputFile(folder.file(name), NewText, error)) << name.size() << ": " << error;
      EXPECT_EQ(folder.read(name), NewText) << name.size();
    }
  }
  EXPECT_EQ(folder.entries().size(), std::size(names)) << "no temporary file may stay";
}

// A file with a second hard link is rewritten in place: both names show the
// new text and stay one file; its mode stays too.
TEST(OutputFile, HardLinksStayOneFile) {
  const ScratchFolder folder("output-hard-link");
  folder.write("table.ini", "a longer old text than the new one\n");
  fs::permissions(folder.path / "table.ini", fs::perms(0640));
  fs::create_hard_link(folder.path / "table.ini", folder.path / "copy.ini");
  std::string error;
  ASSERT_TRUE(writeOutputFile(folder.file("copy.ini"), NewText, error)) << error;
  EXPECT_EQ(folder.read("table.ini"), NewText);
  EXPECT_EQ(folder.read("copy.ini"), NewText);
  EXPECT_EQ(fs::hard_link_count(folder.path / "table.ini"), 2u);
  EXPECT_EQ(permissionsOf(folder.file("table.ini")), 0640u);
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"copy.ini", "table.ini"}));
}

// The superuser replacing another user's file leaves it that user's.
TEST(OutputFile, AReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file of another owner";
  const ScratchFolder folder("output-owner");
  folder.write("page.svg", "old");
  ASSERT_EQ(chown(folder.file("page.svg").c_str(), 4321, 4322), 0);
  std::string error;
  ASSERT_TRUE(writeOutputFile(folder.file("page.svg"), NewText, error)) << error;
  struct stat facts {};
  ASSERT_EQ(stat(folder.file("page.svg").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_uid, 4321u);
  EXPECT_EQ(facts.st_gid, 4322u);
  EXPECT_EQ(folder.read("page.svg"), NewText);
}

// --output naming one of the tool's own streams writes into that stream
// where it stands, as if no --output were given: what a shell's ">>" put in
// front stays, and the file behind the stream is never replaced.
TEST(OutputFile, TheToolsOwnStreamsAreWrittenWhereTheyStand) {
  const std::string ics = programPath("velmora-ics");
  const ChildRun plain = runChild({ics, "--year", "1405"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const ScratchFolder folder("output-own-stream");
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    folder.write("log", "OLD\n");
    ChildOptions options = stdoutTo(folder.file("log"));
    options.appendStdout = true;
    const ChildRun r = runChild({ics, "--year", "1405", "--output", name}, options);
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(folder.read("log"), "OLD\n" + plain.out) << name;
  }
  const ChildRun toError = runChild({ics, "--year", "1405", "--output", "/dev/stderr"});
  EXPECT_EQ(toError.status, 0);
  EXPECT_EQ(toError.err, plain.out);
  EXPECT_EQ(toError.out, "");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"log"});
}

}  // namespace
