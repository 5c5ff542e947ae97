#include "shell/rules/checked_replace.h"

#include <optional>

#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"
#include "text/utf8.h"

namespace {

// Tries of one save: another program holding the file, or changing it
// between the read and the replace, is waited out this many times.
constexpr int MaxTries = 100;
// Looks at the replaced file, a pause apart, until it stops changing.
constexpr int MaxSettleLooks = 10;
// Pauses waited for a program that has the file open for writing (some
// seconds); past them the save waits no longer: a read takes the file as it
// is, an append gives way to another round of the save.
constexpr int MaxWriterWaits = 300;

struct Names {
  std::u16string file, next, held, backup, heldBackup, original, nextOriginal;
};
Names namesOf(const std::u16string& path) {
  return {path,
          path + u".new",
          path + u".old",
          path + u".bak",
          path + u".bak.new",
          path + u".orig",
          path + u".orig.new"};
}

std::u16string nothingSaved(std::u16string_view what, const FileStep& step) {
  return std::u16string(what) + u": " + step.reason + u". Nothing was saved.";
}

// The name without its folder, for messages.
std::u16string leaf(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

bool isUtf8(std::string_view bytes) { return toUtf8(fromUtf8(bytes)) == bytes; }

bool endsLine(std::string_view text) { return !text.empty() && (text.back() == '\n' || text.back() == '\r'); }

// The last line that opens a section, without surrounding blanks; empty
// when there is none.
std::string_view lastSectionHeader(std::string_view text) {
  constexpr std::string_view Blanks = " \t\r\n";
  size_t end = text.size();
  while (end > 0) {
    const size_t start = text.find_last_of("\r\n", end - 1);
    const size_t from = start == std::string_view::npos ? 0 : start + 1;
    std::string_view line = text.substr(from, end - from);
    const size_t first = line.find_first_not_of(Blanks);
    if (first != std::string_view::npos && line[first] == '[') {
      line.remove_prefix(first);
      return line.substr(0, line.find_last_not_of(Blanks) + 1);
    }
    if (start == std::string_view::npos) break;
    end = start;
  }
  return {};
}

// Whole lines another program appended to the file while it was being
// replaced, when they mean the same at the end of the new text: both texts
// UTF-8 and ending under the same section. Anything else (a line cut by a
// write still going on, lines that would fall under a section the change
// added) is a change like any other.
std::optional<std::string_view> appendedPart(std::string_view replaced, std::string_view expected,
                                             const Rewrite& w) {
  if (!w.utf8 || !endsLine(expected) || replaced.size() <= expected.size() ||
      replaced.substr(0, expected.size()) != expected ||
      lastSectionHeader(expected) != lastSectionHeader(w.bytes)) {
    return std::nullopt;
  }
  const std::string_view tail = replaced.substr(expected.size());
  if (!isUtf8(tail)) return std::nullopt;
  return tail;
}

class Save {
 public:
  Save(FileSystem& files, const std::u16string& path, const RewriteFunction& rewrite)
      : files_(files), n_(namesOf(path)), rewrite_(rewrite) {}

  ReplaceOutcome run() {
    for (int attempt = 0; attempt < MaxTries; ++attempt) {
      if (std::optional<ReplaceOutcome> done = tryOnce()) return *done;
    }
    return gaveUp();
  }

 private:
  FileSystem& files_;
  const Names n_;
  const RewriteFunction& rewrite_;
  std::optional<std::string> expected_;  // the file as last known; none: read it
  bool exists_ = false;
  // After a change slipped in just before the replace: what it made of the
  // file, to which the change is applied again, while the file holds what
  // this save wrote (expected_).
  std::optional<std::string> base_;
  std::optional<std::u16string> refusalAfterSlip_;
  bool replacedOnce_ = false;
  bool heldBackup_ = false;    // the version before the save waits as NAME.bak.new
  bool originalKept_ = false;  // NAME.orig written by this save
  std::u16string originalEncoding_;
  FileStep lastFault_;

  // Another try after a moment.
  std::nullopt_t again(const FileStep& fault) {
    lastFault_ = fault;
    files_.pause();
    return std::nullopt;
  }

  std::optional<ReplaceOutcome> failed(std::u16string_view what, const FileStep& step) {
    files_.remove(n_.next);
    files_.remove(n_.held);
    if (!replacedOnce_) {
      if (originalKept_) files_.remove(n_.original);
      return ReplaceOutcome{false, nothingSaved(what, step)};
    }
    return ReplaceOutcome{false, std::u16string(what) + u": " + step.reason + u". " + mayLack()};
  }

  bool readFile() {
    std::string current;
    const FileStep r = files_.read(n_.file, current);
    if (!r.ok() && r.fault != FileFault::Missing) {
      lastFault_ = r;
      return false;
    }
    exists_ = r.ok();
    expected_ = std::move(current);
    return true;
  }

  Rewrite rewritten() {
    const std::string& from = base_ ? *base_ : *expected_;
    Rewrite w = rewrite_(from);
    if (w.ok || !base_) return w;
    // The change no longer fits the file another program changed: put that
    // file back as it was made.
    refusalAfterSlip_ = w.refusal;
    Rewrite restore;
    restore.ok = true;
    restore.bytes = *base_;
    restore.utf8 = isUtf8(*base_);
    return restore;
  }

  std::optional<ReplaceOutcome> tryOnce() {
    if (!expected_ && !readFile()) {
      if (lastFault_.fault == FileFault::InUse) return again(lastFault_);
      return ReplaceOutcome{false, nothingSaved(u"Cannot read your occasions file", lastFault_)};
    }
    const Rewrite w = rewritten();
    if (!w.ok) return ReplaceOutcome{false, w.refusal};
    const bool keepOriginal = w.keepOriginal && !originalKept_;
    if (keepOriginal) {
      std::string ignored;
      if (files_.read(n_.original, ignored).ok()) {
        return ReplaceOutcome{false,
                              u"Your occasions file is not UTF-8 and is rewritten as UTF-8 "
                              u"when it is saved, but " +
                                  leaf(n_.original) +
                                  u", meant for its original, is there already. Move that "
                                  u"file elsewhere and try again. Nothing was saved."};
      }
    }
    FileStep s = files_.create(n_.next, w.bytes);
    if (!s.ok()) return failed(u"Cannot write beside the file", s);
    if (!exists_) return putNewFile();

    files_.remove(n_.held);
    s = files_.link(n_.file, n_.held);
    const bool linked = s.ok();
    if (!linked && s.fault != FileFault::Unsupported) {
      files_.remove(n_.next);
      if (s.fault == FileFault::InUse) return again(s);
      return failed(u"Cannot keep the previous version", s);
    }
    if (!linked) {
      s = files_.create(n_.held, *expected_);
      if (!s.ok()) return failed(u"Cannot keep the previous version", s);
    }
    if (keepOriginal) {
      s = files_.create(n_.nextOriginal, base_ ? *base_ : *expected_);
      if (s.ok()) s = files_.rename(n_.nextOriginal, n_.original, false);
      if (!s.ok()) {
        files_.remove(n_.nextOriginal);
        return failed(u"Cannot keep the original as " + leaf(n_.original), s);
      }
      originalKept_ = true;
      originalEncoding_ = w.originalEncoding;
    }
    // A last look just before the replace: after a change that is no
    // append, the one change is made again from the file as it is now. An
    // append is left to the check after the replace, so that a program
    // appending all the time cannot hold the save off.
    std::string now;
    s = files_.read(n_.file, now);
    if (!s.ok() || (now != *expected_ && now.rfind(*expected_, 0) != 0)) {
      files_.remove(n_.next);
      files_.remove(n_.held);
      if (!s.ok()) return again(s);
      if (!base_) expected_ = std::move(now);
      return std::nullopt;
    }
    s = files_.rename(n_.next, n_.file, true);
    if (!s.ok()) {
      if (s.fault != FileFault::InUse) return failed(u"Cannot replace the file", s);
      files_.remove(n_.next);
      files_.remove(n_.held);
      return again(s);
    }
    replacedOnce_ = true;
    return checkReplaced(w, linked);
  }

  std::optional<ReplaceOutcome> putNewFile() {
    const FileStep s = files_.rename(n_.next, n_.file, false);
    if (s.ok()) return ReplaceOutcome{true, {}};
    files_.remove(n_.next);
    if (s.fault == FileFault::Exists) {  // made meanwhile: read it and apply the change to it
      expected_.reset();
      return again(s);
    }
    if (s.fault == FileFault::InUse) return again(s);
    return failed(u"Cannot save the file", s);
  }

  // A step tried again, a pause apart, while another program has the file
  // open for writing.
  FileStep whileInUse(const std::function<FileStep()>& step) {
    FileStep s = step();
    for (int wait = 0; s.fault == FileFault::InUse && wait < MaxWriterWaits; ++wait) {
      files_.pause();
      s = step();
    }
    return s;
  }

  // The replaced file as its second name holds it once no write to it goes
  // on: a program that opened the file just before the replace may still
  // write to it (Windows refuses the replace while it is open; Wine and some
  // network shares do not). The read waits until every writer has let go,
  // and then, where the platform cannot tell, until the file stops changing.
  std::optional<std::string> settledHeld() {
    std::string held;
    const FileStep s = whileInUse([&] { return files_.readUnwritten(n_.held, held); });
    if (!s.ok() && !files_.read(n_.held, held).ok()) return std::nullopt;
    for (int look = 0; look < MaxSettleLooks; ++look) {
      files_.pause();
      std::string later;
      if (!files_.read(n_.held, later).ok() || later == held) break;
      held = std::move(later);
    }
    return held;
  }

  // Compares what was replaced with what the new text was made from.
  std::optional<ReplaceOutcome> checkReplaced(const Rewrite& w, bool linked) {
    std::string replaced = *expected_;
    if (linked) {
      if (std::optional<std::string> held = settledHeld()) replaced = std::move(*held);
    }
    if (replaced == *expected_) return finish();
    if (const std::optional<std::string_view> tail = appendedPart(replaced, *expected_, w)) {
      // Appended while no other program writes the file, so that neither
      // append lands on top of the other.
      const std::string lines(*tail);
      if (whileInUse([&] { return files_.append(n_.file, lines); }).ok()) return finish();
    }
    // Changed meanwhile: apply the change again to what the file held, and
    // keep that as the version before the save.
    if (!heldBackup_) {
      heldBackup_ = files_.rename(n_.held, n_.heldBackup, true).ok();
    }
    files_.remove(n_.held);
    base_ = std::move(replaced);
    expected_ = w.bytes;
    return std::nullopt;
  }

  std::optional<ReplaceOutcome> finish() {
    if (refusalAfterSlip_) {
      files_.remove(n_.held);
      files_.remove(n_.heldBackup);
      return ReplaceOutcome{false, *refusalAfterSlip_ +
                                       u" (The file was changed by another program "
                                       u"meanwhile and is kept as it changed it.)"};
    }
    FileStep s;
    if (heldBackup_) {
      files_.remove(n_.held);
      s = files_.rename(n_.heldBackup, n_.backup, true);
    } else {
      s = files_.rename(n_.held, n_.backup, true);
    }
    std::u16string note;
    if (originalKept_) {
      note = u"Your file was in the " + originalEncoding_ +
             u" encoding; it is UTF-8 now, and the "
             u"original is kept as " +
             leaf(n_.original) + u".";
    }
    if (!s.ok()) {
      if (!note.empty()) note += u" ";
      note += u"The previous version could not be kept as " + leaf(n_.backup) + u": " + s.reason +
              u"; it is " + leaf(heldBackup_ ? n_.heldBackup : n_.held) + u".";
    }
    return ReplaceOutcome{true, note};
  }

  // After a change slipped in, the file holds this save's text made from
  // the version before it: that version becomes the backup.
  std::u16string mayLack() {
    if (heldBackup_) files_.rename(n_.heldBackup, n_.backup, true);
    return u"The file may lack a change another program made meanwhile; the version before "
           u"this save is kept as " +
           leaf(n_.backup) + u".";
  }

  ReplaceOutcome gaveUp() {
    files_.remove(n_.next);
    files_.remove(n_.held);
    if (!replacedOnce_) {
      if (originalKept_) files_.remove(n_.original);
      const std::u16string reason =
          lastFault_.reason.empty() ? u"another program kept changing it" : lastFault_.reason;
      return {false, u"Cannot save the file: " + reason + u". Nothing was saved."};
    }
    return {false, u"Another program kept changing the file while it was saved. " + mayLack()};
  }
};

}  // namespace

ReplaceOutcome replaceChecked(FileSystem& files, const std::u16string& path, const RewriteFunction& rewrite) {
  return Save(files, path, rewrite).run();
}
