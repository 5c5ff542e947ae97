// Replacing the user's own file so that nothing is lost: the new text goes to
// a temporary file first; the file as it is replaced keeps a second name (a
// hard link), so what was really replaced can be compared with what the new
// text was made from. A line another program appended meanwhile is added
// again; any other change made meanwhile is read and the one change applied
// to it again. The version before the save becomes NAME.bak only once the
// save has succeeded, so a failed save leaves both the file and its backup
// as they were. The file system is behind an interface, so that every
// failing step can be tested.
#pragma once
#include <functional>
#include <string>
#include <string_view>

enum class FileFault {
  None,
  Missing,      // no such file
  InUse,        // another program holds it: worth another try
  Exists,       // a new name is taken
  Unsupported,  // e.g. no hard links on this volume
  Other,
};
struct FileStep {
  FileFault fault = FileFault::None;
  std::u16string reason;  // for the user: "the disk is full"
  bool ok() const { return fault == FileFault::None; }
};

// The operations the save needs, each on whole files.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole file; Missing when there is none.
  virtual FileStep read(const std::u16string& path, std::string& bytes) = 0;
  // A new file (an older one of that name replaced), written and flushed.
  virtual FileStep create(const std::u16string& path, const std::string& bytes) = 0;
  // Adds bytes at the end of an existing file, flushed.
  virtual FileStep append(const std::u16string& path, const std::string& bytes) = 0;
  // A second name for an existing file.
  virtual FileStep link(const std::u16string& existing, const std::u16string& name) = 0;
  // Renames in one step; with replace an existing target gives way, else Exists.
  virtual FileStep rename(const std::u16string& from, const std::u16string& to, bool replace) = 0;
  virtual void remove(const std::u16string& path) = 0;
  // A moment's wait before another try.
  virtual void pause() = 0;
};

// What one change makes of the file's current bytes.
struct Rewrite {
  bool ok = false;
  std::u16string refusal;  // why not, when !ok
  std::string bytes;       // the new file
  // The current bytes are in another encoding than the new ones: keep them
  // as NAME.orig.
  bool keepOriginal = false;
  std::u16string originalEncoding = u"Windows-1256";  // its name, for the note
  // Both the current bytes and the new ones are UTF-8, so lines appended
  // in UTF-8 meanwhile can be appended to the new file as they are.
  bool utf8 = false;
};
using RewriteFunction = std::function<Rewrite(std::string_view current)>;

struct ReplaceOutcome {
  bool saved = false;
  std::u16string message;  // why nothing was saved, or what the user should know
};
// Applies rewrite to the file at path (missing: empty) and replaces it.
ReplaceOutcome replaceChecked(FileSystem& files, const std::u16string& path,
                              const RewriteFunction& rewrite);
