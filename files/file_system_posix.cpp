// POSIX version of the output file calls.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/file_system.h"

#include "calendar/numerals_and_names.h"

namespace {

constexpr int MaxLinkHops = 40;  // as the kernel's own limit on nested links

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

OutputPath unknown(const std::string& path, const std::string& reason) {
  return {OutputPathKind::Unknown, path, false, 0, reason};
}

// Follows the links of path by hand, for a link whose end does not exist
// yet: the name that writing through the link creates.
OutputPath followDanglingLink(std::string path) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    struct stat facts {};
    if (lstat(path.c_str(), &facts) != 0) {
      if (errno != ENOENT) return unknown(path, lastErrorText());
      return {OutputPathKind::Missing, path, false, 0, {}};
    }
    if (!S_ISLNK(facts.st_mode)) return unknown(path, "the link's end changed while it was examined");
    std::vector<char> target(static_cast<size_t>(facts.st_size > 0 ? facts.st_size : PATH_MAX) + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return unknown(path, lastErrorText());
    const std::string next(target.data(), static_cast<size_t>(length));
    path = !next.empty() && next.front() == '/' ? next : folderOf(path) + "/" + next;
  }
  return unknown(path, std::strerror(ELOOP));
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

unsigned newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

// Makes the folder's new entry lasting; a folder that cannot be synced (some
// file systems refuse) leaves the file written all the same.
void syncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string lastErrorText() {
  return errno != 0 ? std::strerror(errno) : "the write failed";
}

OutputPath examineOutputPath(const std::string& path) {
  struct stat facts {};
  if (lstat(path.c_str(), &facts) != 0) {
    if (errno == ENOENT) return {OutputPathKind::Missing, path, false, 0, {}};
    return unknown(path, lastErrorText());
  }
  if (S_ISLNK(facts.st_mode) && stat(path.c_str(), &facts) != 0) {
    if (errno == ENOENT) return followDanglingLink(path);
    return unknown(path, lastErrorText());
  }
  if (S_ISFIFO(facts.st_mode) || S_ISCHR(facts.st_mode)) return {OutputPathKind::Stream, path, false, 0, {}};
  if (S_ISDIR(facts.st_mode)) return {OutputPathKind::Directory, path, false, 0, {}};
  if (!S_ISREG(facts.st_mode)) return {OutputPathKind::OtherSpecial, path, false, 0, {}};
  std::string resolved = path;
  if (char* real = realpath(path.c_str(), nullptr)) {
    resolved = real;
    free(real);
  } else {
    return unknown(path, lastErrorText());
  }
  // access() grants the superuser every file; the write bits still say
  // whether someone marked the file read-only, and that is respected.
  const bool writable = access(resolved.c_str(), W_OK) == 0 && (facts.st_mode & 0222) != 0;
  return {OutputPathKind::Regular, resolved, writable, static_cast<unsigned>(facts.st_mode & 07777), {}};
}

bool replaceWholeFile(const std::string& resolved, std::string_view text, bool keepMode,
                      unsigned mode, std::string& reason) {
  const std::string folder = folderOf(resolved);
  std::string temporary = folder + "/." + nameOf(resolved) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    reason = lastErrorText();
    return false;
  }
  const mode_t bits = static_cast<mode_t>(keepMode ? mode : newFileMode());
  bool ok = fchmod(fd, bits) == 0 && writeAll(fd, text) && fsync(fd) == 0;
  if (!ok) reason = lastErrorText();
  if (close(fd) != 0 && ok) {
    reason = lastErrorText();
    ok = false;
  }
  if (ok && rename(temporary.c_str(), resolved.c_str()) != 0) {
    reason = lastErrorText();
    ok = false;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

bool writeInPlace(const std::string& path, std::string_view text, std::string& reason) {
  int fd;
  do {
    fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    reason = lastErrorText();
    return false;
  }
  bool ok = writeAll(fd, text);
  if (!ok) reason = lastErrorText();
  if (close(fd) != 0 && ok) {
    reason = lastErrorText();
    ok = false;
  }
  return ok;
}

bool closeStandardOutputDescriptor(std::string& reason) {
  if (close(STDOUT_FILENO) == 0 || errno == EBADF) return true;
  reason = lastErrorText();
  return false;
}

FileStamp fileStamp(const std::u16string& path) {
  FileStamp stamp;
  struct stat info;
  if (::stat(toUtf8(path).c_str(), &info) != 0) return stamp;
  stamp.size = static_cast<int64_t>(info.st_size);
  stamp.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.regular = S_ISREG(info.st_mode);
  return stamp;
}

bool readFileBytes(const std::u16string& path, std::string& bytes) {
  const int file = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
    if (got < 0) { ok = false; break; }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  ::close(file);
  bytes.resize(done);
  return ok;
}
