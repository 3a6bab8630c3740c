// Helpers shared by the tests: scratch folders, files, and runs of the real
// gavlo binary with answers on standard input.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the test body with this folder as the working directory.
class InDir {
 public:
  explicit InDir(const fs::path& p);
  ~InDir();

 private:
  fs::path old_;
};

std::string read_file(const fs::path& p);
void write_file(const fs::path& p, const std::string& content);

// Lines joined with CR LF, each line ended.
std::string crlf(std::initializer_list<std::string> lines);

// The exit status the README promises for a stop. Written out here rather
// than taken from the program, so that a change of the program's is caught.
inline constexpr int kStopStatus = 1;

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
  long max_rss_kb = 0;  // the run's peak resident memory
};

// Who a run or a test body runs as. Root reads every file whatever its
// permissions, so a test of a file its user may not read runs the reading
// side as the unprivileged user "nobody" when the tests run as root; the
// folders it uses must then be open to everyone (open_to_everyone).
enum class RunAs { Self, Unprivileged };

// Runs build/gavlo in `dir` with `input` on standard input.
RunResult run_gavlo(const fs::path& dir, const std::string& input, RunAs as = RunAs::Self);

// A run of build/gavlo as a child process the test controls: started in
// `dir` with standard error to `err_path`; `in_child` sets up the rest of its
// streams and limits before the program starts.
struct Child {
  pid_t pid = -1;
  int status = -1;  // exit status, or 128 + signal
  std::string err;
};
Child start_gavlo(const fs::path& dir, const fs::path& err_path, const std::function<void()>& in_child);
// Waits for the child's end: its status and standard error.
void finish_gavlo(Child& c, const fs::path& err_path);

// Runs `body` in a child process as `as` and returns what it returns (0 to
// 124); 125 for an exception out of `body`, 126 when the user could not be
// changed, 128 + signal when the child was killed. What belongs to a process
// (its limits, its signal handling) may be changed there.
int in_child(const std::function<int()>& body, RunAs as);

// Whether this machine lets the tests run as RunAs::Unprivileged (a root
// runner in a container may not be allowed to change its user).
bool can_run_unprivileged();

// Every folder and file below `root`, and `root` itself, readable and
// writable by every user.
void open_to_everyone(const fs::path& root);

}  // namespace testsupport
