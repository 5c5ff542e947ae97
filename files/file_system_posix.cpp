// POSIX version of the file calls.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/file_system.h"
#include "text/utf8.h"

namespace {

constexpr int MaxLinkHops = 40;  // as the kernel's own limit on nested links
constexpr int TemporaryNameTries = 100;
// ".", the kept part of the name, "." and six letters.
constexpr size_t TemporaryNameExtra = 8;
constexpr size_t DefaultNameMax = 255;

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

bool isNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int numberOf(std::string_view text) {
  int n = 0;
  for (const char c : text) n = n * 10 + (c - '0');
  return n;
}

// The descriptor that name (a real path) opens again, when it is one of this
// process's: /dev/stdin, /dev/stdout, /dev/stderr, or N in /proc/PID/fd/N and
// /proc/PID/task/TID/fd/N (which /dev/fd/N and /proc/self/fd/N resolve to).
// Opening such a name would give a new file description, which a rename or a
// truncation would turn against the file the shell opened.
int ownDescriptor(const std::string& name) {
  if (name == "/dev/stdin") return 0;
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  const std::string process = "/proc/" + std::to_string(getpid()) + "/";
  if (name.compare(0, process.size(), process) != 0) return -1;
  std::string_view rest = std::string_view(name).substr(process.size());
  if (rest.compare(0, 5, "task/") == 0) {
    rest.remove_prefix(5);
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !isNumber(rest.substr(0, slash))) return -1;
    rest.remove_prefix(slash + 1);
  }
  if (rest.compare(0, 3, "fd/") != 0 || !isNumber(rest.substr(3))) return -1;
  return numberOf(rest.substr(3));
}

// path with its folder's links resolved, the last name kept as it is.
std::string withRealFolder(const std::string& path) {
  char* real = realpath(folderOf(path).c_str(), nullptr);
  if (real == nullptr) return path;
  std::string folder = real;
  free(real);
  return (folder == "/" ? "" : folder) + "/" + nameOf(path);
}

// Follows the links of path one at a time, stopping at a name that is one of
// this process's descriptors: its number, or -1 when no hop names one.
int descriptorBehind(std::string path) {
  for (int hop = 0; hop < MaxLinkHops; ++hop) {
    path = withRealFolder(path);
    const int descriptor = ownDescriptor(path);
    if (descriptor >= 0) return descriptor;
    struct stat facts {};
    if (lstat(path.c_str(), &facts) != 0 || !S_ISLNK(facts.st_mode)) return -1;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return -1;
    const std::string next(target.data(), static_cast<size_t>(length));
    path = !next.empty() && next.front() == '/' ? next : folderOf(path) + "/" + next;
  }
  return -1;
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
void syncFolder(int folder) { fsync(folder); }

// The temporary file's name: as much of the file's own name as the folder's
// limit on a name leaves room for (cut on a whole UTF-8 character), so that
// a name as long as the system allows can still be replaced.
std::string temporaryName(int folder, const std::string& name, unsigned serial) {
  const long limit = fpathconf(folder, _PC_NAME_MAX);
  const size_t nameMax = limit > 0 ? static_cast<size_t>(limit) : DefaultNameMax;
  size_t kept = name.size() + TemporaryNameExtra <= nameMax ? name.size() : nameMax - TemporaryNameExtra;
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string out(1, '.');
  out.append(name, 0, kept).push_back('.');
  for (int i = 0; i < 6; ++i) {
    out.push_back(Letters[serial % (sizeof Letters - 1)]);
    serial /= static_cast<unsigned>(sizeof Letters - 1);
  }
  return out;
}

unsigned temporarySeed() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<unsigned>(now.tv_nsec) ^ (static_cast<unsigned>(getpid()) << 16);
}

// A new temporary file in folder, opened for writing; its name in name.
int createTemporary(int folder, const std::string& base, std::string& name) {
  unsigned serial = temporarySeed();
  for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
    name = temporaryName(folder, base, serial);
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    serial = serial * 1103515245u + 12345u;
  }
  return -1;
}

bool closeChecked(int fd, bool ok, std::string& reason) {
  if (close(fd) != 0 && ok) {
    reason = lastErrorText();
    return false;
  }
  return ok;
}

}  // namespace

std::string lastErrorText() { return errno != 0 ? std::strerror(errno) : "the write failed"; }

OutputPath examineOutputPath(const std::string& path) {
  const int descriptor = descriptorBehind(path);
  if (descriptor >= 0) {
    OutputPath own{OutputPathKind::Descriptor, path, false, 0, {}};
    own.descriptor = descriptor;
    return own;
  }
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
  OutputPath regular{
      OutputPathKind::Regular, resolved, writable, static_cast<unsigned>(facts.st_mode & 07777), {}};
  regular.linked = facts.st_nlink > 1;
  regular.owner = facts.st_uid;
  regular.group = facts.st_gid;
  return regular;
}

bool replaceWholeFile(const OutputPath& target, std::string_view text, std::string& reason) {
  const bool existing = target.kind == OutputPathKind::Regular;
  const int folder = open(folderOf(target.resolved).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    reason = lastErrorText();
    return false;
  }
  const std::string name = nameOf(target.resolved);
  std::string temporary;
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) {
    reason = lastErrorText();
    close(folder);
    return false;
  }
  if (existing && (target.owner != geteuid() || target.group != getegid()) &&
      fchown(fd, target.owner, target.group) != 0) {
    // Only the superuser may give a file away: the file is kept and
    // rewritten instead, so that it stays its owner's.
    close(fd);
    unlinkat(folder, temporary.c_str(), 0);
    close(folder);
    return rewriteInPlace(target.resolved, text, reason);
  }
  const mode_t bits = static_cast<mode_t>(existing ? target.mode : newFileMode());
  bool ok = fchmod(fd, bits) == 0 && writeAll(fd, text) && fsync(fd) == 0;
  if (!ok) reason = lastErrorText();
  ok = closeChecked(fd, ok, reason);
  if (ok && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    reason = lastErrorText();
    ok = false;
  }
  if (ok) {
    syncFolder(folder);
  } else {
    unlinkat(folder, temporary.c_str(), 0);
  }
  close(folder);
  return ok;
}

bool rewriteInPlace(const std::string& path, std::string_view text, std::string& reason) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    reason = lastErrorText();
    return false;
  }
  bool ok = writeAll(fd, text) && ftruncate(fd, static_cast<off_t>(text.size())) == 0 && fsync(fd) == 0;
  if (!ok) reason = lastErrorText();
  return closeChecked(fd, ok, reason);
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
  return closeChecked(fd, ok, reason);
}

bool writeToDescriptor(int descriptor, std::string_view text, std::string& reason) {
  if (writeAll(descriptor, text)) return true;
  reason = lastErrorText();
  return false;
}

bool writeStandardStream(int stream, std::string_view text, std::string& reason) {
  return writeToDescriptor(stream, text, reason);
}

long readStandardInput(char* buffer, size_t size) {
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, size);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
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
  stamp.readOnly = (info.st_mode & 0222) == 0;
  return stamp;
}

int64_t fileModifiedSeconds(const std::u16string& path) {
  struct stat info;
  if (::stat(toUtf8(path).c_str(), &info) != 0) return 0;
  return static_cast<int64_t>(info.st_mtim.tv_sec);
}

bool readFileBytes(const std::u16string& path, std::string& bytes) {
  const int file = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  ::close(file);
  bytes.resize(done);
  return ok;
}

bool readFilePieces(const std::u16string& path, int64_t limit, FilePieceTaker& taker) {
  const int file = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  std::string piece(FilePieceBytes, '\0');
  int64_t done = 0;
  bool ok = true;
  while (done < limit) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(limit - done, FilePieceBytes));
    const ssize_t got = ::read(file, piece.data(), want);
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0 || !taker.take(std::string_view(piece.data(), static_cast<size_t>(got)))) break;
    done += got;
  }
  ::close(file);
  return ok;
}

bool isDirectory(const std::string& path) {
  struct stat facts {};
  return stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

bool isRegularFile(const std::string& path) {
  struct stat facts {};
  return stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

bool isSameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

namespace {
constexpr long RetryPauseNanoseconds = 10'000'000;
constexpr size_t ReadChunkBytes = size_t{1} << 16;

// The C library's message: ASCII in the locale the tools run in.
std::u16string reasonOf(int error) {
  const std::string text = std::strerror(error);
  return std::u16string(text.begin(), text.end());
}

FileStep stepOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return {FileFault::Missing, reasonOf(error)};
    case EBUSY:
    case ETXTBSY:
    case EAGAIN: return {FileFault::InUse, reasonOf(error)};
    case EEXIST:
    case ENOTEMPTY: return {FileFault::Exists, reasonOf(error)};
    case EOPNOTSUPP:
    case EXDEV:
    case EMLINK: return {FileFault::Unsupported, reasonOf(error)};
    default: return {FileFault::Other, reasonOf(error)};
  }
}

FileStep lastStep() { return stepOf(errno); }

FileStep writeTo(const std::u16string& path, const std::string& bytes, int flags) {
  const int fd = ::open(toUtf8(path).c_str(), O_WRONLY | O_CLOEXEC | flags, 0666);
  if (fd < 0) return lastStep();
  FileStep step;
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) step = lastStep();
  if (::close(fd) != 0 && step.ok()) step = lastStep();
  return step;
}
}  // namespace

FileStamp PlatformFileSystem::stamp(const std::u16string& path) { return fileStamp(path); }

// POSIX opens share everything: a writer cannot be seen.
FileStep PlatformFileSystem::readUnwritten(const std::u16string& path, std::string& bytes) {
  return read(path, bytes);
}

// Reads to the end, whatever the size said: another program may be writing.
FileStep PlatformFileSystem::read(const std::u16string& path, std::string& bytes) {
  const int fd = ::open(toUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lastStep();
  FileStep step;
  struct stat facts {};
  if (::fstat(fd, &facts) != 0) {
    step = lastStep();
  } else if (S_ISDIR(facts.st_mode)) {
    step = stepOf(EISDIR);
  } else if (facts.st_size > readLimit_) {
    step = tooLarge(facts.st_size);
  } else {
    bytes.clear();
    char buffer[ReadChunkBytes];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        step = lastStep();
        break;
      }
      if (got == 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
      if (static_cast<int64_t>(bytes.size()) > readLimit_) {
        step = tooLarge(-1);
        break;
      }
    }
  }
  ::close(fd);
  return step;
}

FileStep PlatformFileSystem::create(const std::u16string& path, const std::string& bytes) {
  return writeTo(path, bytes, O_CREAT | O_TRUNC);
}

FileStep PlatformFileSystem::append(const std::u16string& path, const std::string& bytes) {
  return writeTo(path, bytes, O_APPEND);
}

FileStep PlatformFileSystem::link(const std::u16string& existing, const std::u16string& name) {
  if (::link(toUtf8(existing).c_str(), toUtf8(name).c_str()) == 0) return {};
  const int error = errno;
  if (error == ENOENT || error == EEXIST) return stepOf(error);
  // A file system without hard links refuses in more than one way: the
  // caller then keeps a copy instead.
  return {FileFault::Unsupported, reasonOf(error)};
}

// Without replace the new name is made as a second link, so that a file
// made under it meanwhile is never overwritten; a folder, or a file system
// without hard links, is renamed once the name is seen to be free.
FileStep PlatformFileSystem::rename(const std::u16string& from, const std::u16string& to, bool replace) {
  const std::string source = toUtf8(from);
  const std::string target = toUtf8(to);
  bool moved = false;
  if (!replace) {
    moved = ::link(source.c_str(), target.c_str()) == 0;
    if (moved) {
      ::unlink(source.c_str());
    } else {
      if (errno == EEXIST || errno == ENOENT) return lastStep();
      struct stat facts {};
      if (::lstat(target.c_str(), &facts) == 0) return stepOf(EEXIST);
    }
  }
  if (!moved && ::rename(source.c_str(), target.c_str()) != 0) return lastStep();
  const int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    syncFolder(folder);
    ::close(folder);
  }
  return {};
}

void PlatformFileSystem::remove(const std::u16string& path) { ::unlink(toUtf8(path).c_str()); }

FileStep PlatformFileSystem::makeFolder(const std::u16string& path) {
  if (::mkdir(toUtf8(path).c_str(), 0777) == 0) return {};
  return lastStep();
}

void PlatformFileSystem::removeFolder(const std::u16string& path) { ::rmdir(toUtf8(path).c_str()); }

void PlatformFileSystem::pause() {
  timespec wait{0, RetryPauseNanoseconds};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

FileLock::FileLock(const std::u16string& path, int32_t waitMilliseconds) {
  constexpr long LockRetryNanoseconds = 10'000'000;
  const int fd = ::open(toUtf8(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  for (int32_t waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      handle_ = fd;
      return;
    }
    busy_ = errno == EWOULDBLOCK;
    if (!busy_ || waited >= waitMilliseconds) break;
    timespec wait{0, LockRetryNanoseconds};
    ::nanosleep(&wait, nullptr);
  }
  ::close(fd);
}

FileLock::~FileLock() {
  if (held()) ::close(static_cast<int>(handle_));
}
