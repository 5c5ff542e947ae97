// Test helpers for the command-line programs: a folder of the test's own, and
// a run of a program as a child process with its standard streams redirected.
#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed at the end.
struct ScratchFolder {
  std::filesystem::path path;
  explicit ScratchFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("velmora-" + name + "-XXXXXX")).string();
    path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ec);
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the folder, sorted, hidden ones (temporary files) included.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// AddressSanitizer reserves terabytes of address space: no limit on it holds.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_TEST_UNDER_ASAN 1
#endif
#endif
#ifndef VELMORA_TEST_UNDER_ASAN
#define VELMORA_TEST_UNDER_ASAN 0
#endif

struct ChildRun {
  int status;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct ChildOptions {
  std::string input;          // standard input's text
  std::string stdinPath;      // where standard input comes from instead (/dev/zero, say)
  std::string stdoutPath;     // where standard output goes; empty: captured in out
  bool appendStdout = false;  // stdoutPath opened as ">>" opens it, else as ">"
  long fileSizeLimit = 0;     // RLIMIT_FSIZE in bytes when above 0, SIGXFSZ ignored
  long memoryLimit = 0;       // RLIMIT_AS in bytes when above 0 (not under AddressSanitizer)
};

inline ChildOptions stdoutTo(const std::string& path) {
  ChildOptions options;
  options.stdoutPath = path;
  return options;
}

inline ChildOptions withInput(const std::string& text) {
  ChildOptions options;
  options.input = text;
  return options;
}

inline ChildRun runChild(const std::vector<std::string>& argv, const ChildOptions& options = {}) {
  const ScratchFolder streams("child");
  streams.write("in", options.input);
  const std::string outPath = options.stdoutPath.empty() ? streams.file("out") : options.stdoutPath;
  const std::string errPath = streams.file("err");
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string inPath = options.stdinPath.empty() ? streams.file("in") : options.stdinPath;
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out =
        open(outPath.c_str(), O_WRONLY | O_CREAT | (options.appendStdout ? O_APPEND : O_TRUNC), 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(120);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (options.fileSizeLimit > 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                         static_cast<rlim_t>(options.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.memoryLimit > 0 && !VELMORA_TEST_UNDER_ASAN) {
      const rlimit limit{static_cast<rlim_t>(options.memoryLimit), static_cast<rlim_t>(options.memoryLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(121);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ChildRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), {}, streams.read("err")};
  if (options.stdoutPath.empty()) run.out = streams.read("out");
  return run;
}

inline std::string programPath(const std::string& name) {
  return std::string(VELMORA_BINARY_DIR) + "/" + name;
}
