// The executable's own folder, taken from the platform rather than from the
// command line, so any path length and quoting works.
#include "reader/program_directory.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

std::u16string programDirectory() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    // A path that does not fit is cut and reported with the buffer's own size, so only a length
    // below that size is a whole path. The buffer doubles from 260 units to 33280 at most before
    // the relative folder is returned.
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return u".\\";
    if (length < buffer.size()) {
      std::u16string path(reinterpret_cast<const char16_t*>(buffer.data()), length);
      const size_t slash = path.find_last_of(u"\\/");
      return slash == std::u16string::npos ? u".\\" : path.substr(0, slash + 1);
    }
    if (buffer.size() >= 32768) return u".\\";
    buffer.resize(buffer.size() * 2);
  }
}
#else
#include <filesystem>
#include <system_error>

#include "calendar/numerals_and_names.h"
#include "reader/profile_file.h"

std::u16string programDirectory() {
  std::error_code ec;
  // The link's target is the executable's path; a failed read sets ec instead of throwing.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return u"./";
  std::u16string folder = fromUtf8(exe.parent_path().string());
  // An executable directly in the root gives "/", which must not gain a second separator.
  if (folder.empty() || folder.back() != u'/') folder.push_back(u'/');
  return folder;
}
#endif
