#include "cli/output/console_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

// The streams of the C library too, for any text read or written through it.
void useUtf8StandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
#else
void useUtf8StandardStreams() {}
#endif
