// The platform's file calls of the project, behind one small interface:
// file_system_posix.cpp implements it for POSIX systems,
// file_system_windows.cpp for Windows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// What the data-file reader compares to see whether a file has changed.
struct FileStamp {
  int64_t size = -1;  // -1: no such file
  int64_t modified = 0;
  bool regular = false;
};
// One system call per file: the check runs once per message.
FileStamp fileStamp(const std::u16string& path);
// At most bytes.size() bytes of the file into bytes, fewer when it has
// shrunk meanwhile; false when it cannot be opened or read.
bool readFileBytes(const std::u16string& path, std::string& bytes);

enum class OutputPathKind {
  Missing,      // nothing under the name (its folder may still be missing)
  Regular,      // a regular file
  Stream,       // a FIFO or a character device: written in place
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
};

// What path names, after following every symbolic link (also a dangling one,
// to the name it would create).
OutputPath examineOutputPath(const std::string& path);

// Replaces (or creates) the regular file resolved through a temporary file in
// its folder: written, synced, closed, given the permission bits mode (or the
// default ones of a new file when keepMode is false), then renamed over it.
// On failure the temporary file is removed and reason says why.
bool replaceWholeFile(const std::string& resolved, std::string_view text, bool keepMode,
                      unsigned mode, std::string& reason);

// Opens an existing FIFO or device for writing (never creating or truncating
// it), writes text and closes it.
bool writeInPlace(const std::string& path, std::string_view text, std::string& reason);

// Closes the standard output's descriptor, so that a fault the system reports
// only at the close is seen too; the reason is set when it fails.
bool closeStandardOutputDescriptor(std::string& reason);

// The text of the last failed call's error.
std::string lastErrorText();
