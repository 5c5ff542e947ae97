// The standard streams of the command-line tools, which read and write
// UTF-8. On Windows a console shows UTF-8 bytes in its own code page, so
// Persian text would come out garbled: there, when a stream is a console,
// the tools' text goes to it as UTF-16 (file_system_windows.cpp); when it is
// a file or a pipe, the UTF-8 bytes go out unchanged, with "\n" not turned
// into "\r\n", so the output is the same as on other systems. Standard input
// is read as bytes everywhere: a Ctrl-Z in it ends nothing.
#pragma once

// Call once at the start of main, before anything is read or written.
void useUtf8StandardStreams();
