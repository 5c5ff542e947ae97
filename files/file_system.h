// The platform's file calls of the project, behind one seam: the stores'
// whole-file steps (FileSystem, which the tests replace by doubles), the
// data files' stamps and bytes, the output rules and the tools' standard
// streams. file_system_posix.cpp implements it for POSIX systems,
// file_system_windows.cpp for Windows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the data's owner compares to see whether a file has changed.
struct FileStamp {
  int64_t size = -1;  // -1: no such file
  int64_t modified = 0;
  bool regular = false;
  bool readOnly = false;  // marked read-only (no write bit, or the attribute)
  bool operator==(const FileStamp&) const = default;
};
// One system call per file: the data's owner may compare every file at a message.
FileStamp fileStamp(const std::u16string& path);
// When the file was last written, in seconds since 1970 (UTC); 0 when unknown.
int64_t fileModifiedSeconds(const std::u16string& path);
// At most bytes.size() bytes of the file into bytes, fewer when it has
// shrunk meanwhile; false when it cannot be opened or read.
bool readFileBytes(const std::u16string& path, std::string& bytes);
// The first limit bytes of the file (fewer when it has shrunk) handed to a
// taker in pieces of at most FilePieceBytes, in order, so that a reader of a
// large file need not hold it whole; the taker's false ends the reading
// early. False when the file cannot be opened or read.
class FilePieceTaker {
 public:
  virtual bool take(std::string_view piece) = 0;

 protected:
  ~FilePieceTaker() = default;
};
inline constexpr size_t FilePieceBytes = size_t{1} << 20;
bool readFilePieces(const std::u16string& path, int64_t limit, FilePieceTaker& taker);

enum class FileFault {
  None,
  Missing,      // no such file
  InUse,        // another program holds it: worth another try
  Exists,       // a new name is taken
  Unsupported,  // e.g. no hard links on this volume
  TooLarge,     // larger than the reader takes
  Other,
};
struct FileStep {
  FileFault fault = FileFault::None;
  std::u16string reason;  // for the user: "the disk is full"
  bool ok() const { return fault == FileFault::None; }
};

// The steps of the stores, each on a whole file or folder (names in
// UTF-16, as the platform's wide calls and the user's folder give them).
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual FileStamp stamp(const std::u16string& path) = 0;
  // The whole file; Missing when there is none.
  virtual FileStep read(const std::u16string& path, std::string& bytes) = 0;
  // The whole file once no program has it open for writing: InUse while
  // one has (Windows shares no file it opens so with a writer). Where the
  // platform cannot tell, the same as read.
  virtual FileStep readUnwritten(const std::u16string& path, std::string& bytes) { return read(path, bytes); }
  // A new file (an older one of that name replaced), written and flushed.
  virtual FileStep create(const std::u16string& path, const std::string& bytes) = 0;
  // Adds bytes at the end of an existing file, flushed; InUse while another
  // program has it open for writing (Windows).
  virtual FileStep append(const std::u16string& path, const std::string& bytes) = 0;
  // A second name for an existing file.
  virtual FileStep link(const std::u16string& existing, const std::u16string& name) = 0;
  // Renames a file or folder in one step; with replace an existing target
  // file gives way, else Exists.
  virtual FileStep rename(const std::u16string& from, const std::u16string& to, bool replace) = 0;
  virtual void remove(const std::u16string& path) = 0;
  // A new folder; Exists when there is one of that name.
  virtual FileStep makeFolder(const std::u16string& path) = 0;
  // Removes a folder when it is empty.
  virtual void removeFolder(const std::u16string& path) = 0;
  // A moment's wait before another try.
  virtual void pause() = 0;
};

// The platform's own files. A read of a file larger than readLimit bytes
// fails, its reason naming the limit and what (e.g. u"an occasions file").
class PlatformFileSystem final : public FileSystem {
 public:
  static constexpr int64_t DefaultReadLimit = int64_t{256} << 20;
  explicit PlatformFileSystem(int64_t readLimit = DefaultReadLimit,
                              std::u16string_view what = u"a file of this kind")
      : readLimit_(readLimit), what_(what) {}
  FileStamp stamp(const std::u16string& path) override;
  FileStep read(const std::u16string& path, std::string& bytes) override;
  FileStep readUnwritten(const std::u16string& path, std::string& bytes) override;
  FileStep create(const std::u16string& path, const std::string& bytes) override;
  FileStep append(const std::u16string& path, const std::string& bytes) override;
  FileStep link(const std::u16string& existing, const std::u16string& name) override;
  FileStep rename(const std::u16string& from, const std::u16string& to, bool replace) override;
  void remove(const std::u16string& path) override;
  FileStep makeFolder(const std::u16string& path) override;
  void removeFolder(const std::u16string& path) override;
  void pause() override;

 private:
  // The reason for a file of size bytes, or one that grew past the limit.
  FileStep tooLarge(int64_t size) const;
  // Windows: a read that shares the open file as share (its FILE_SHARE_ flags) says.
  FileStep readShared(const std::u16string& path, std::string& bytes, unsigned long share);
  int64_t readLimit_;
  std::u16string what_;
};

enum class OutputPathKind {
  Missing,     // nothing under the name (its folder may still be missing)
  Regular,     // a regular file
  Stream,      // a FIFO or a character device: written in place
  Descriptor,  // one of this process's open descriptors (/dev/stdout, /proc/self/fd/N)
  Directory,
  OtherSpecial,  // a block device or a socket
  Unknown,       // the name cannot be examined
};

struct OutputPath {
  OutputPathKind kind;
  std::string resolved;  // the name after following symbolic links
  bool writable;         // Regular: this process may write it and a write bit is set
  unsigned mode;         // Regular: its permission bits
  std::string reason;    // Unknown: why not
  int descriptor = -1;   // Descriptor: its number
  bool linked = false;   // Regular: other hard links share the file
  unsigned owner = 0;    // Regular: its owner and group, where the system has them
  unsigned group = 0;
};

// What path names, after following every symbolic link (also a dangling one,
// to the name it would create).
OutputPath examineOutputPath(const std::string& path);

// Replaces (or creates) the regular file target.resolved through a temporary
// file in its folder: written, synced, closed, given the file's permission
// bits, owner and group (the defaults of a new file when it is Missing), then
// renamed over it. Where the owner cannot be given to the new file it is
// written in place instead. On failure the temporary file is removed and
// reason says why.
bool replaceWholeFile(const OutputPath& target, std::string_view text, std::string& reason);

// Writes text over an existing regular file in place: its start rewritten and
// its length cut to the text's, keeping the file itself (its hard links, owner
// and mode).
bool rewriteInPlace(const std::string& path, std::string_view text, std::string& reason);

// Opens an existing FIFO or device for writing (never creating or truncating
// it), writes text and closes it.
bool writeInPlace(const std::string& path, std::string_view text, std::string& reason);

// Writes text to an open descriptor of this process, where it stands.
bool writeToDescriptor(int descriptor, std::string_view text, std::string& reason);

// Standard output (1) or error (2): on a Windows console as UTF-16, else the
// UTF-8 bytes unchanged.
bool writeStandardStream(int stream, std::string_view text, std::string& reason);

// Standard input read as bytes (no text mode ends it at a Ctrl-Z): the number
// of bytes read into buffer, 0 at its end, below 0 on an error.
long readStandardInput(char* buffer, size_t size);

// Closes the standard output's descriptor, so that a fault the system reports
// only at the close is seen too; the reason is set when it fails.
bool closeStandardOutputDescriptor(std::string& reason);

bool isDirectory(const std::string& path);
bool isRegularFile(const std::string& path);
// Whether both names lead to one existing file, however they are spelt:
// through symbolic links, hard links, "." and "..", another case where the
// file system ignores it.
bool isSameFile(const std::string& a, const std::string& b);

// The text of the last failed call's error.
std::string lastErrorText();

// A name held open by this process alone while it works on a file, so that
// two processes never do at once (two saves of the user's file from two
// Velmoras). It is made when missing and goes when let go, also when the
// process is killed (Windows: delete on close; POSIX: an advisory lock that
// ends with the process, the name left behind).
class FileLock {
 public:
  // Tries for waitMilliseconds while another holds it.
  FileLock(const std::u16string& path, int32_t waitMilliseconds);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return handle_ != NoHandle; }
  // Another holds it, past the wait.
  bool busy() const { return !held() && busy_; }

 private:
  static constexpr intptr_t NoHandle = -1;
  intptr_t handle_ = NoHandle;
  bool busy_ = false;
};
