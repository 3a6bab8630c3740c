/*
 * Gives tests scratch folders, a scoped change of working directory, and binary file reads and
 * writes. It runs the gavlo binary three ways: through the shell with its streams and peak memory
 * captured beside the run folder, as a forked child that the test can prepare before exec, or as
 * an arbitrary body in a fork. When the process is root, RunAs::Unprivileged runs as uid and gid
 * 65534.
 */
#include "support/test_support.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    // create_directory returns false when the name already exists, so the loop tries a fresh
    // random name.
    path_ = fs::temp_directory_path() / ("gavlo-test-" + std::to_string(rd()) + std::to_string(getpid()));
    if (fs::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Uses the error_code form, so a failed removal does not throw from the destructor.
  fs::remove_all(path_, ec);
}

// Changes the process-wide working directory; the old one is taken first and restored on
// destruction.
InDir::InDir(const fs::path& p) : old_(fs::current_path()) { fs::current_path(p); }
InDir::~InDir() { fs::current_path(old_); }

std::string read_file(const fs::path& p) {
  // Binary mode keeps "\r\n" as written, which the tests compare against.
  std::ifstream f(p, std::ios::binary);
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void write_file(const fs::path& p, const std::string& content) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f << content;
}

std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

namespace {

constexpr int kNobody = 65534;

bool running_as_root() { return ::geteuid() == 0; }

// The words in front of a shell command that run it as "nobody".
std::string as_nobody() {
  return "setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) + " --clear-groups ";
}

}  // namespace

RunResult run_gavlo(const fs::path& dir, const std::string& input, RunAs as) {
  RunResult r;
  fs::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  // The capture files live beside the run's folder, not in it.
  fs::path side = dir.parent_path() / (dir.filename().string() + ".io");
  fs::create_directories(side);
  in = side / "stdin";
  out = side / "stdout";
  err = side / "stderr";
  write_file(in, input);
  // Drops to nobody only when running as root; otherwise the run uses the current user.
  const std::string user = as == RunAs::Unprivileged && running_as_root() ? as_nobody() : std::string();
  const fs::path peak = side / "peak";
  std::string cmd = "cd '" + dir.string() + "' && " + user + "'" PEAK_MEMORY_BINARY "' '" + peak.string() +
                    "' '" GAVLO_BINARY "' < '" + in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
  int rc = std::system(cmd.c_str());
  // A run ended by a signal reports 128 plus the signal number, as shells do.
  if (WIFEXITED(rc)) {
    r.status = WEXITSTATUS(rc);
  } else if (WIFSIGNALED(rc)) {
    r.status = 128 + WTERMSIG(rc);
  }
  r.out = read_file(out);
  r.err = read_file(err);
  r.max_rss_kb = std::atol(read_file(peak).c_str());
  // The side folder is removed only after all three captures and the peak value have been read.
  fs::remove_all(side);
  return r;
}

Child start_gavlo(const fs::path& dir, const fs::path& err_path, const std::function<void()>& in_child) {
  Child c;
  // Flushes stdio before fork, so buffered output is not written by both processes.
  std::fflush(nullptr);
  c.pid = ::fork();
  if (c.pid == 0) {
    // Exit codes 120, 121 and 127 show which step in the child failed: chdir, stderr redirect, or
    // exec.
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || ::dup2(err, 2) < 0) ::_exit(121);
    ::close(err);
    // As a run from a shell starts: a test runner started in the background
    // may have left the signals that end a run ignored or blocked.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The caller's hook runs after the redirect and signal reset and just before exec.
    in_child();
    ::execl(GAVLO_BINARY, GAVLO_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return c;
}

void finish_gavlo(Child& c, const fs::path& err_path) {
  int ws = 0;
  // Retries on EINTR; on any other error it returns and leaves status and err unset.
  while (::waitpid(c.pid, &ws, 0) < 0)
    if (errno != EINTR) return;
  c.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  c.err = read_file(err_path);
}

int in_child(const std::function<int()>& body, RunAs as) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  // 126 means fork or the privilege drop failed, and 125 means the body threw.
  if (pid < 0) return 126;
  if (pid == 0) {
    if (as == RunAs::Unprivileged && running_as_root() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(126);
    int r = 125;
    try {
      r = body();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(r);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 126;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

bool can_run_unprivileged() {
  // Checks both ways of dropping privilege: in a fork and through setpriv.
  if (in_child([] { return 0; }, RunAs::Unprivileged) != 0) return false;
  return !running_as_root() || std::system((as_nobody() + "true").c_str()) == 0;
}

void open_to_everyone(const fs::path& root) {
  // Directories get every permission; files get read and write for all and no execute.
  fs::permissions(root, fs::perms::all);
  for (const auto& e : fs::recursive_directory_iterator(root))
    fs::permissions(e.path(), e.is_directory()
                                  ? fs::perms::all
                                  : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                        fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
}

}  // namespace testsupport
