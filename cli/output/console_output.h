// Standard output and error of the command-line tools, which write UTF-8.
// On Windows a console shows UTF-8 bytes in its own code page, so Persian
// text would come out garbled: there, when a stream is a console, the tools'
// text goes to it as UTF-16 through WriteConsoleW; when it is a file or a
// pipe, the UTF-8 bytes go out unchanged, with "\n" not turned into "\r\n",
// so the output is the same as on other systems. Elsewhere nothing changes.
#pragma once

// Call once at the start of main, before anything is written to std::cout
// or std::cerr (or to stdout and stderr).
void useUtf8StandardStreams();
