// Writing a program's output to the file named on its command line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Writes text to path, or returns false with a reason ("cannot write PATH:
// ...") and leaves every file as it was:
//  - no file, or a regular file that may be written: a temporary file beside
//    it is written, flushed, synced and closed, given the file's mode, owner
//    and group, then renamed over it, so the name shows the old text or the
//    whole new text, never a part; its name fits wherever the file's does;
//  - a regular file with other hard links, or whose owner this process
//    cannot give to a new file: rewritten in place (a rename would part the
//    links or take the file from its owner);
//  - one of this process's open streams (/dev/stdout, /dev/stderr,
//    /dev/fd/N, /proc/self/fd/N): written into that stream where it stands,
//    so a shell's "> log" or ">> log" behaves as if no --output were given;
//  - a symbolic link: the same rules for the file it points to, the link stays;
//  - a FIFO or a character device (a pipe, a terminal, /dev/null): written in
//    place, as a shell's redirection would, never replaced by a file;
//  - a read-only regular file (no write permission, or no write bit at all,
//    which also holds for the superuser), a directory, a block device or a
//    socket: refused.
bool writeOutputFile(const std::string& path, std::string_view text, std::string& error);

// Empty when the output names none of the files the tool reads; else why it
// is refused: writing over an input (the same file under any name, through
// links too) would destroy what the output is made from.
std::string outputOverInput(const std::string& output, const std::vector<std::string>& inputs);
