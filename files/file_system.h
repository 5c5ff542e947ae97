// The platform's file calls of the project, behind one small interface: the
// data-file reader's input, the output rules and the tools' standard streams.
// file_system_posix.cpp implements it for POSIX systems,
// file_system_windows.cpp for Windows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the data-file reader compares to see whether a file has changed.
struct FileStamp {
  int64_t size = -1;  // -1: no such file
  int64_t modified = 0;
  bool regular = false;
  bool operator==(const FileStamp&) const = default;
};
// One system call per file: the check runs once per message.
FileStamp fileStamp(const std::u16string& path);
// When the file was last written, in seconds since 1970 (UTC); 0 when unknown.
int64_t fileModifiedSeconds(const std::u16string& path);
// At most bytes.size() bytes of the file into bytes, fewer when it has
// shrunk meanwhile; false when it cannot be opened or read.
bool readFileBytes(const std::u16string& path, std::string& bytes);

enum class OutputPathKind {
  Missing,      // nothing under the name (its folder may still be missing)
  Regular,      // a regular file
  Stream,       // a FIFO or a character device: written in place
  Descriptor,   // one of this process's open descriptors (/dev/stdout, /proc/self/fd/N)
  Directory,
  OtherSpecial,  // a block device or a socket
  Unknown,      // the name cannot be examined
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
