#include "cli/output/console_output.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

namespace {

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// Length of the longest prefix of text that ends on a whole UTF-8 sequence,
// so that a character split across two writes is converted in one piece.
size_t wholeSequencesLength(const std::string& text) {
  size_t end = text.size();
  size_t back = 0;
  while (back < 4 && back < end && (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  if (back == end) return end;
  const unsigned char lead = static_cast<unsigned char>(text[end - 1 - back]);
  const size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return expected > back + 1 ? end - 1 - back : end;
}

// Collects the UTF-8 bytes of one stream and writes them to the console as
// UTF-16 at every flush.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      pending_.push_back(traits_type::to_char_type(c));
      if (pending_.size() >= 4096) writeWhole();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<size_t>(count));
    if (pending_.size() >= 4096) writeWhole();
    return count;
  }
  int sync() override {
    writeWhole();
    return 0;
  }

 private:
  void writeWhole() {
    const size_t length = wholeSequencesLength(pending_);
    if (length == 0) return;
    const int units = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(length), nullptr, 0);
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(length), wide.data(), units);
    DWORD written = 0;
    WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    pending_.erase(0, length);
  }

  HANDLE console_;
  std::string pending_;
};

void redirect(std::ostream& stream, std::FILE* file, DWORD handleId) {
  const HANDLE handle = GetStdHandle(handleId);
  if (isConsole(handle)) {
    // Never deleted: the run-time library flushes std::cout and std::cerr
    // after every static object of this program has been destroyed.
    stream.rdbuf(new ConsoleBuffer(handle));
  } else {
    _setmode(_fileno(file), _O_BINARY);
  }
}

}  // namespace

void useUtf8StandardStreams() {
  redirect(std::cout, stdout, STD_OUTPUT_HANDLE);
  redirect(std::cerr, stderr, STD_ERROR_HANDLE);
}
#else
void useUtf8StandardStreams() {}
#endif
