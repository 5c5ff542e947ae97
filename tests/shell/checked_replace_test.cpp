#include "shell/rules/checked_replace.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/numerals_and_names.h"
#include "text/utf8.h"

namespace {

// Files in memory: names point at contents, so that a hard link is two
// names of one content. A step can be made to fail, and another program can
// act before any step.
class MemoryFiles : public FileSystem {
 public:
  struct Fault {
    std::string step;  // "read", "create", "append", "link", "rename"
    std::u16string path;
    FileFault fault;
    int times = -1;  // -1: every time
  };
  std::vector<Fault> faults;
  // Called before every step with its name and path: another program at work.
  std::function<void(const std::string& step, const std::u16string& path)> meanwhile;
  int pauses = 0;
  // Contents another program has open for writing.
  std::set<const std::string*> openForWriting;

  void put(const std::u16string& path, std::string bytes) {
    names_[path] = std::make_shared<std::string>(std::move(bytes));
  }
  std::optional<std::string> bytes(const std::u16string& path) const {
    const auto it = names_.find(path);
    if (it == names_.end()) return std::nullopt;
    return *it->second;
  }
  std::vector<std::u16string> names() const {
    std::vector<std::u16string> out;
    for (const auto& [name, content] : names_) out.push_back(name);
    return out;
  }
  // The content a name points at, to be changed as another program would.
  std::string* content(const std::u16string& path) {
    const auto it = names_.find(path);
    return it == names_.end() ? nullptr : it->second.get();
  }
  // What another program does: adds to the file's content in place.
  void appendInPlace(const std::u16string& path, const std::string& bytes) {
    const auto it = names_.find(path);
    if (it != names_.end()) *it->second += bytes;
  }

  FileStep read(const std::u16string& path, std::string& out) override {
    if (const std::optional<FileStep> f = step("read", path)) return *f;
    const auto it = names_.find(path);
    if (it == names_.end()) return {FileFault::Missing, u"not found"};
    out = *it->second;
    return {};
  }
  FileStep readUnwritten(const std::u16string& path, std::string& out) override {
    if (const std::optional<FileStep> f = step("readUnwritten", path)) return *f;
    const auto it = names_.find(path);
    if (it == names_.end()) return {FileFault::Missing, u"not found"};
    if (openForWriting.count(it->second.get())) return {FileFault::InUse, u"in use"};
    out = *it->second;
    return {};
  }
  FileStep create(const std::u16string& path, const std::string& content) override {
    if (const std::optional<FileStep> f = step("create", path)) {
      put(path, "");  // a failed write leaves an empty or partial file
      return *f;
    }
    put(path, content);
    return {};
  }
  FileStep append(const std::u16string& path, const std::string& content) override {
    if (const std::optional<FileStep> f = step("append", path)) return *f;
    const auto it = names_.find(path);
    if (it == names_.end()) return {FileFault::Missing, u"not found"};
    *it->second += content;
    return {};
  }
  FileStep link(const std::u16string& existing, const std::u16string& name) override {
    if (const std::optional<FileStep> f = step("link", existing)) return *f;
    const auto it = names_.find(existing);
    if (it == names_.end()) return {FileFault::Missing, u"not found"};
    if (names_.count(name)) return {FileFault::Exists, u"exists"};
    names_[name] = it->second;
    return {};
  }
  FileStep rename(const std::u16string& from, const std::u16string& to, bool replace) override {
    if (const std::optional<FileStep> f = step("rename", to)) return *f;
    const auto it = names_.find(from);
    if (it == names_.end()) return {FileFault::Missing, u"not found"};
    if (!replace && names_.count(to)) return {FileFault::Exists, u"exists"};
    const std::shared_ptr<std::string> content = it->second;
    names_.erase(it);
    names_[to] = content;
    return {};
  }
  void remove(const std::u16string& path) override { names_.erase(path); }
  // The save looks at no stamp and makes no folder.
  FileStamp stamp(const std::u16string& path) override {
    const auto it = names_.find(path);
    if (it == names_.end()) return {};
    return {static_cast<int64_t>(it->second->size()), 0, true, false};
  }
  FileStep makeFolder(const std::u16string&) override { return {}; }
  void removeFolder(const std::u16string&) override {}
  void pause() override { ++pauses; }

 private:
  std::map<std::u16string, std::shared_ptr<std::string>> names_;

  std::optional<FileStep> step(const std::string& name, const std::u16string& path) {
    if (meanwhile) meanwhile(name, path);
    for (Fault& f : faults) {
      if (f.step != name || f.path != path || f.times == 0) continue;
      if (f.times > 0) --f.times;
      return FileStep{f.fault, u"the reason"};
    }
    return std::nullopt;
  }
};

const std::u16string File = u"folder/events.ini";
const std::u16string Backup = File + u".bak";
constexpr std::string_view Added = "9=added,0\r\n";

// The one change: a line added, refused when it is there already.
Rewrite addLine(std::string_view current) {
  Rewrite w;
  if (current.find(Added) != std::string_view::npos) {
    w.refusal = u"already there";
    return w;
  }
  w.ok = true;
  w.bytes = std::string(current) + std::string(Added);
  w.utf8 = true;
  return w;
}

// The one change adds a section at the end.
Rewrite addSection(std::string_view current) {
  Rewrite w = addLine(current);
  w.bytes = std::string(current) + "[13]\r\n1=new,0\r\n";
  return w;
}

ReplaceOutcome save(MemoryFiles& files) { return replaceChecked(files, File, addLine); }

TEST(CheckedReplace, ASaveKeepsThePreviousVersionAndLeavesNoTemporaryFile) {
  MemoryFiles files;
  files.put(File, "[01]\r\n");
  files.put(Backup, "older");
  ASSERT_TRUE(save(files).saved);
  EXPECT_EQ(files.bytes(File), "[01]\r\n9=added,0\r\n");
  EXPECT_EQ(files.bytes(Backup), "[01]\r\n");
  EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup}));

  MemoryFiles fresh;  // no file yet: made, no backup
  ASSERT_TRUE(save(fresh).saved);
  EXPECT_EQ(fresh.bytes(File), std::string(Added));
  EXPECT_EQ(fresh.names(), (std::vector<std::u16string>{File}));
}

TEST(CheckedReplace, AFailedSaveLeavesTheFileAndItsBackupAsTheyWere) {
  const std::optional<std::string> backups[] = {std::nullopt, std::string("older")};
  const MemoryFiles::Fault faults[] = {
      {"create", File + u".new", FileFault::Other},  // the disk is full
      {"link", File, FileFault::Other},
      {"rename", File, FileFault::Other},  // access denied
      {"rename", File, FileFault::InUse},  // held open by another program, every time
      {"read", File, FileFault::InUse},
      {"read", File, FileFault::Other},
  };
  for (const std::optional<std::string>& backup : backups) {
    for (const MemoryFiles::Fault& fault : faults) {
      MemoryFiles files;
      files.put(File, "[01]\r\n");
      if (backup) files.put(Backup, *backup);
      files.faults.push_back(fault);
      const ReplaceOutcome outcome = save(files);
      const std::string name = fault.step + " " + toUtf8(fault.path);
      EXPECT_FALSE(outcome.saved) << name;
      EXPECT_NE(outcome.message.find(u"Nothing was saved"), std::u16string::npos) << name;
      EXPECT_EQ(files.bytes(File), "[01]\r\n") << name;
      EXPECT_EQ(files.bytes(Backup), backup) << name;
      std::vector<std::u16string> left = {File};
      if (backup) left.push_back(Backup);
      EXPECT_EQ(files.names(), left) << name;
    }
  }
}

TEST(CheckedReplace, AFileHeldForAMomentIsWaitedFor) {
  MemoryFiles files;
  files.put(File, "[01]\r\n");
  files.faults.push_back({"rename", File, FileFault::InUse, 3});
  files.faults.push_back({"read", File, FileFault::InUse, 2});
  ASSERT_TRUE(save(files).saved);
  EXPECT_EQ(files.bytes(File), "[01]\r\n9=added,0\r\n");
  EXPECT_EQ(files.bytes(Backup), "[01]\r\n");
}

// A file another program keeps holding is not waited for without end: the
// save gives up, says the file is in use, and leaves it and its backup alone.
TEST(CheckedReplace, AFileHeldForGoodIsLeftAsItWasWithTheReason) {
  constexpr int Forever = 1'000'000;
  for (const char* step : {"rename", "read"}) {
    MemoryFiles files;
    files.put(File, "[01]\r\n");
    files.put(Backup, "older");
    files.faults.push_back({step, File, FileFault::InUse, Forever});
    const ReplaceOutcome outcome = save(files);
    EXPECT_FALSE(outcome.saved) << step;
    EXPECT_NE(outcome.message.find(u"Nothing was saved"), std::u16string::npos) << step;
    EXPECT_EQ(files.bytes(File), "[01]\r\n") << step;
    EXPECT_EQ(files.bytes(Backup), "older") << step;
  }
}

// A program that opened the file just before the replace writes its lines
// to the replaced file after it (where the platform lets a file open for
// writing be replaced): the lines it wrote by its first few pauses are
// moved into the new file.
TEST(CheckedReplace, LinesWrittenToTheReplacedFileAfterTheReplaceAreKept) {
  const std::u16string Held = File + u".old";
  for (const int lateLines : {1, 3}) {
    MemoryFiles files;
    files.put(File, "[01]\r\n");
    bool replaced = false;
    int written = 0;
    files.meanwhile = [&](const std::string& step, const std::u16string& path) {
      if (step == "rename" && path == File) replaced = true;
      if (replaced && step == "read" && path == Held && written < lateLines) {
        files.appendInPlace(Held, "; late " + std::to_string(++written) + "\r\n");
      }
    };
    ASSERT_TRUE(save(files).saved) << lateLines;
    files.meanwhile = nullptr;
    std::string expected = "[01]\r\n9=added,0\r\n";
    for (int line = 1; line <= lateLines; ++line) expected += "; late " + std::to_string(line) + "\r\n";
    EXPECT_EQ(files.bytes(File), expected) << lateLines;
    EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup})) << lateLines;
  }
}

// A program that opened the file just before the replace and writes its
// line only after many looks (a busy machine): the save waits until it has
// let go of the file, however long the file looked unchanged; one that
// never lets go holds the save up only for a while.
TEST(CheckedReplace, AWriterOfTheReplacedFileIsWaitedFor) {
  const std::u16string Held = File + u".old";
  constexpr int Never = -1;
  const struct {
    int looksBeforeTheWrite;
    std::string expected;
  } cases[] = {{1, "[01]\r\n9=added,0\r\n; late\r\n"},
               {25, "[01]\r\n9=added,0\r\n; late\r\n"},
               {250, "[01]\r\n9=added,0\r\n; late\r\n"},
               {Never, "[01]\r\n9=added,0\r\n"}};
  for (const auto& c : cases) {
    MemoryFiles files;
    files.put(File, "[01]\r\n");
    int looks = 0;
    files.meanwhile = [&](const std::string& step, const std::u16string& path) {
      if (step == "rename" && path == File && files.content(File) != nullptr) {
        files.openForWriting.insert(files.content(File));
      }
      if (step != "readUnwritten" || path != Held || ++looks != c.looksBeforeTheWrite) return;
      files.appendInPlace(Held, "; late\r\n");
      files.openForWriting.clear();
    };
    ASSERT_TRUE(save(files).saved) << c.looksBeforeTheWrite;
    EXPECT_EQ(files.bytes(File), c.expected) << c.looksBeforeTheWrite;
    EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup})) << c.looksBeforeTheWrite;
  }
}

// The lines appended to the replaced file are added to the new one only
// while no other program writes it (their two appends could land on top of
// each other); a writer that never lets go gives way to another round.
TEST(CheckedReplace, LinesAreAddedAgainOnlyWhileNoOtherProgramWrites) {
  constexpr int Forever = 1'000'000;
  const struct {
    int appendRefusals;
    std::string expected;
  } cases[] = {{2, "[01]\r\n9=added,0\r\n; by hand\r\n"},
               {250, "[01]\r\n9=added,0\r\n; by hand\r\n"},
               {Forever, "[01]\r\n; by hand\r\n9=added,0\r\n"}};
  for (const auto& c : cases) {
    MemoryFiles files;
    files.put(File, "[01]\r\n");
    files.faults.push_back({"append", File, FileFault::InUse, c.appendRefusals});
    bool appended = false;
    files.meanwhile = [&](const std::string& step, const std::u16string& path) {
      if (appended || step != "rename" || path != File) return;
      appended = true;
      files.appendInPlace(File, "; by hand\r\n");
    };
    ASSERT_TRUE(save(files).saved) << c.appendRefusals;
    EXPECT_EQ(files.bytes(File), c.expected) << c.appendRefusals;
    EXPECT_EQ(files.bytes(Backup), "[01]\r\n; by hand\r\n") << c.appendRefusals;
  }
}

TEST(CheckedReplace, LinesAppendedAtAnyStepAreKept) {
  // Another program appends a line before every step of the save, the
  // replace included; the change adds to the last section or a new one.
  const std::pair<RewriteFunction, std::string> changes[] = {{addLine, std::string(Added)},
                                                             {addSection, "[13]\r\n1=new,0\r\n"}};
  for (const auto& [change, added] : changes) {
    MemoryFiles files;
    files.put(File, "[01]\r\n");
    int appended = 0;
    files.meanwhile = [&](const std::string&, const std::u16string&) {
      files.appendInPlace(File, "; line " + std::to_string(++appended) + "\r\n");
    };
    ASSERT_TRUE(replaceChecked(files, File, change).saved) << added;
    files.meanwhile = nullptr;
    const std::string result = *files.bytes(File);
    EXPECT_NE(result.find(added), std::string::npos);
    for (int line = 1; line <= appended; ++line) {
      EXPECT_NE(result.find("; line " + std::to_string(line) + "\r\n"), std::string::npos) << line;
    }
    EXPECT_GT(appended, 3);
    EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup}));
  }
}

TEST(CheckedReplace, AppendedLinesKeepTheirSectionAndAreNeverCut) {
  struct Case {
    const char* name;
    std::string before;
    std::string meanwhile;  // appended at the replace
    RewriteFunction rewrite;
    std::string expected;
  } cases[] = {
      {"under the same last section", "[01]\r\n5=five,0\r\n", "7=by hand,0\r\n", addLine,
       "[01]\r\n5=five,0\r\n9=added,0\r\n7=by hand,0\r\n"},
      // The change adds a section at the end: the line appended to [01]
      // must stay there, so the change is applied again instead.
      {"the change adds a section", "[01]\r\n5=five,0\r\n", "7=by hand,0\r\n", addSection,
       "[01]\r\n5=five,0\r\n7=by hand,0\r\n[13]\r\n1=new,0\r\n"},
      // Read while another program was still writing the line.
      {"a line being written", "[01]\r\n5=fi", "ve,0\r\n", addLine, "[01]\r\n5=five,0\r\n9=added,0\r\n"},
  };
  for (const Case& c : cases) {
    MemoryFiles files;
    files.put(File, c.before);
    bool appended = false;
    files.meanwhile = [&](const std::string& step, const std::u16string& path) {
      if (appended || step != "rename" || path != File) return;
      appended = true;
      files.appendInPlace(File, c.meanwhile);
    };
    ASSERT_TRUE(replaceChecked(files, File, c.rewrite).saved) << c.name;
    EXPECT_EQ(files.bytes(File), c.expected) << c.name;
    EXPECT_EQ(files.bytes(Backup), c.before + c.meanwhile) << c.name;
  }
}

// The steps of a save of an existing file, as the other program can come
// between them.
struct Moment {
  std::string step;
  std::u16string path;
};
const Moment Moments[] = {{"create", File + u".new"}, {"link", File}, {"read", File}, {"rename", File}};

TEST(CheckedReplace, AnyOtherChangeMeanwhileGetsTheChangeAppliedAgain) {
  const std::string before = "[01]\r\n5=five,0\r\n";
  const std::string byHand = "[01]\r\n5=five by hand,0\r\n";
  for (const bool inPlace : {true, false}) {
    for (const Moment& m : Moments) {
      // An editor that saves through a new file and a rename replaces the
      // file between the last look and the replace: the one moment nothing
      // short of a lock can cover.
      if (!inPlace && m.step == "rename") continue;
      MemoryFiles files;
      files.put(File, before);
      bool edited = false;
      files.meanwhile = [&](const std::string& step, const std::u16string& path) {
        if (edited || step != m.step || path != m.path) return;
        edited = true;
        if (inPlace) {
          *files.content(File) = byHand;  // the same file, its text replaced
        } else {
          files.put(File, byHand);
        }
      };
      const std::string name = m.step + (inPlace ? " in place" : " by rename");
      ASSERT_TRUE(save(files).saved) << name;
      EXPECT_TRUE(edited) << name;
      EXPECT_EQ(files.bytes(File), byHand + std::string(Added)) << name;
      EXPECT_EQ(files.bytes(Backup), byHand) << name;
      EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup})) << name;
    }
  }
}

TEST(CheckedReplace, AChangeThatNoLongerFitsLeavesTheOtherProgramsFile) {
  MemoryFiles files;
  files.put(File, "[01]\r\n");
  files.put(Backup, "older");
  const std::string byHand = "9=added,0\r\n[01]\r\n";  // the same line, added by hand
  bool edited = false;
  files.meanwhile = [&](const std::string& step, const std::u16string& path) {
    if (edited || step != "rename" || path != File) return;
    edited = true;
    *files.content(File) = byHand;
  };
  const ReplaceOutcome outcome = save(files);
  EXPECT_FALSE(outcome.saved);
  EXPECT_NE(outcome.message.find(u"already there"), std::u16string::npos);
  EXPECT_EQ(files.bytes(File), byHand);
  EXPECT_EQ(files.bytes(Backup), "older");
  EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup}));
}

TEST(CheckedReplace, AFileMadeMeanwhileIsReadAndChanged) {
  MemoryFiles files;
  bool made = false;
  files.meanwhile = [&](const std::string& step, const std::u16string&) {
    if (made || step != "rename") return;
    made = true;
    files.put(File, "[01]\r\n");
  };
  ASSERT_TRUE(save(files).saved);
  EXPECT_EQ(files.bytes(File), "[01]\r\n9=added,0\r\n");
}

TEST(CheckedReplace, WithoutHardLinksTheBackupIsACopy) {
  MemoryFiles files;
  files.put(File, "[01]\r\n");
  files.faults.push_back({"link", File, FileFault::Unsupported});
  ASSERT_TRUE(save(files).saved);
  EXPECT_EQ(files.bytes(File), "[01]\r\n9=added,0\r\n");
  EXPECT_EQ(files.bytes(Backup), "[01]\r\n");
  EXPECT_EQ(files.names(), (std::vector<std::u16string>{File, Backup}));
}

TEST(CheckedReplace, AFileInAGuessedEncodingKeepsItsOriginal) {
  const std::u16string original = File + u".orig";
  const std::string windows1256 = "[01]\r\n5=\xCA\xE6\xE1\xCF,0\r\n";
  const RewriteFunction convert = [](std::string_view current) {
    Rewrite w = addLine(current);
    w.bytes = "\xEF\xBB\xBF" + w.bytes;
    w.keepOriginal = true;
    w.utf8 = false;
    return w;
  };
  MemoryFiles files;
  files.put(File, windows1256);
  const ReplaceOutcome outcome = replaceChecked(files, File, convert);
  ASSERT_TRUE(outcome.saved);
  EXPECT_NE(outcome.message.find(u"events.ini.orig"), std::u16string::npos);
  EXPECT_EQ(files.bytes(original), windows1256);
  EXPECT_EQ(files.bytes(Backup), windows1256);

  // An original kept by an earlier save is never replaced.
  MemoryFiles again;
  again.put(File, windows1256);
  again.put(original, "earlier");
  const ReplaceOutcome refused = replaceChecked(again, File, convert);
  EXPECT_FALSE(refused.saved);
  EXPECT_NE(refused.message.find(u"Nothing was saved"), std::u16string::npos);
  EXPECT_EQ(again.bytes(File), windows1256);
  EXPECT_EQ(again.bytes(original), "earlier");

  // A replace that fails takes back the original it kept.
  MemoryFiles failing;
  failing.put(File, windows1256);
  failing.faults.push_back({"rename", File, FileFault::Other});
  EXPECT_FALSE(replaceChecked(failing, File, convert).saved);
  EXPECT_EQ(failing.names(), (std::vector<std::u16string>{File}));
}

}  // namespace
