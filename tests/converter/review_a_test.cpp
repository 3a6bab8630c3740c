// Station catalogue and store behaviours found in review, each with the input
// that once went wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Utilities/gavlo.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::write_file;

// Runs `step` in a child process that may not write to the files of `dir`
// (as root the child drops to the unprivileged user, which owns nothing
// there) and returns its exit code: 0 done, 1 a stop, 2 a run failure,
// 3 the child could not become that user or reach the folder.
template <class Step>
int run_without_write_access(const fs::path& dir, Step step) {
  textio::reset_for_tests();  // nothing buffered for the child to write twice
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid < 0) return 3;
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
    if (chdir(dir.c_str()) != 0) std::_Exit(3);
    int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    textio::reset_for_tests();
    try {
      step();
    } catch (const textio::Stop&) {
      std::_Exit(1);
    } catch (const textio::RunFailure&) {
      std::_Exit(2);
    }
    std::_Exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A list the user may read but not write (kept in a protected folder, or
// marked read-only to keep it safe) is still an existing list: it is read,
// never reported "not found".
TEST(ReviewCatalogue, ReadOnlyStationListIsRead) {
  testsupport::TempDir tmp;
  const fs::path list = tmp.path() / "sta_list_LL.xyz";
  write_file(list, crlf({"#", ":EndHeader", "-79.4 43.7 173.0 5051 ONE", "-80.5 44.5 200.0 6001 TWO"}));
  fs::permissions(list, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  int code = run_without_write_access(tmp.path(), [] {
    gavlo::Store s;
    gavlo::choose_and_count_station_list(s);
    gavlo::allocate_station_arrays(s);
    gavlo::clear_station_flags(s);
    gavlo::read_station_rows(s);
    if (s.NSTA != 2 || s.GNAME(2) != "TWO" || s.STANUM(2) != 6001) std::_Exit(4);
  });
  if (code == 3) GTEST_SKIP() << "no unprivileged user can reach " << tmp.path();
  EXPECT_EQ(code, 0) << "1: the list was refused as not found";
}

}  // namespace
