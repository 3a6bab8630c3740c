// Runs cut short from outside: the console's reader goes away, a file-size
// limit is reached, standard streams are closed. None of these may kill the
// process with its buffered lines lost, and no file may take the place of a
// closed standard stream: the run ends with a failure number (or 0), and every
// file holds the beginning of what a clean run writes, or all of it when the
// status is 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::WorkTree;

// The example folder with a United States file per year, so that every
// output file of a run is written.
void fill(const WorkTree& t) {
  t.put_example();
  t.put("2010.csv", testsupport::us_year_file(2010));
  t.put("2011.csv", testsupport::us_year_file(2011));
}

constexpr const char* kAnswers = "a\n2010\n2011\n";

bool is_input(const fs::path& p) {
  const std::string n = p.filename().string();
  return p.extension() == ".csv" || n.rfind("sta_list", 0) == 0;
}

// Every file the run wrote under the tree's top folder, by its path there,
// the time of day in the tables' creation-date lines blotted out.
std::map<std::string, std::string> outputs(const WorkTree& t) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(t.top)) {
    if (!e.is_regular_file() || is_input(e.path())) continue;
    std::string text = testsupport::read_file(e.path());
    for (std::size_t at = text.find(":CreationDate"); at != std::string::npos; at = text.find(":CreationDate", at + 1))
      for (std::size_t i = at; i < text.size() && text[i] != '\r'; ++i)
        if (text[i] >= '0' && text[i] <= '9') text[i] = '0';
    files[fs::relative(e.path(), t.top).string()] = text;
  }
  return files;
}

// What a clean run of the same tree writes.
const std::map<std::string, std::string>& clean_outputs() {
  static const std::map<std::string, std::string> files = [] {
    WorkTree t;
    fill(t);
    const auto r = testsupport::run_gavlo(t.work, kAnswers);
    EXPECT_EQ(r.status, 0) << r.err;
    return outputs(t);
  }();
  return files;
}

// Every file is the start of the clean run's file of that name (the whole of
// it when `whole`); returns how many are cut short.
int expect_prefixes(const WorkTree& t, bool whole) {
  const auto& clean = clean_outputs();
  int cut = 0;
  for (const auto& [name, text] : outputs(t)) {
    auto it = clean.find(name);
    if (it == clean.end()) {
      ADD_FAILURE() << name << " is not written by a clean run";
      continue;
    }
    EXPECT_EQ(it->second.compare(0, text.size(), text), 0) << name << " is not the start of the clean run's file";
    if (text.size() < it->second.size()) {
      ++cut;
      EXPECT_FALSE(whole) << name << " holds " << text.size() << " of " << it->second.size() << " bytes";
    }
  }
  if (whole) {
    EXPECT_EQ(outputs(t).size(), clean.size());
  }
  return cut;
}

struct Child {
  pid_t pid = -1;
  int status = -1;  // exit status, or 128 + signal
  std::string err;
};

// Starts gavlo in the tree's working folder, standard error to `err_path`;
// `in_child` sets up the rest of the child's streams and limits.
Child start(const WorkTree& t, const fs::path& err_path, const std::function<void()>& in_child) {
  Child c;
  c.pid = fork();
  if (c.pid == 0) {
    if (chdir(t.work.c_str()) != 0) _exit(120);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0 || dup2(err, 2) < 0) _exit(121);
    ::close(err);
    in_child();
    execl(GAVLO_BINARY, GAVLO_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  return c;
}

void finish(Child& c, const fs::path& err_path) {
  int ws = 0;
  waitpid(c.pid, &ws, 0);
  c.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  c.err = testsupport::read_file(err_path);
}

// A whole run with the answers read from a file; `in_child` sets up the
// rest of the child's streams and limits.
Child run_with_answers(const WorkTree& t, const std::function<void()>& in_child) {
  const fs::path in = t.tmp.path() / "stdin", err = t.tmp.path() / "stderr";
  testsupport::write_file(in, kAnswers);
  Child c = start(t, err, [&] {
    int fd = ::open(in.c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0) _exit(122);
    ::close(fd);
    in_child();
  });
  finish(c, err);
  return c;
}

const std::string kConsoleFailure = "forrtl: severe (38): error during write, unit 6, file stdout\n";

// The console's reader goes away: before anything is written, or after the
// last question, while the years are converted. The answers come through a
// pipe, the last one only once the reader has gone.
struct ReaderGone {
  const char* label;
  const char* read_up_to;  // console text the reader waits for; empty: it reads nothing
};

TEST(CutShort, ConsoleReaderThatGoesAwayIsAWriteFailure) {
  for (const ReaderGone& g : {ReaderGone{"at once", ""}, ReaderGone{"after the questions", "enter the last year"}}) {
    SCOPED_TRACE(g.label);
    WorkTree t;
    fill(t);
    int answers[2], console[2];
    ASSERT_EQ(pipe(answers), 0);
    ASSERT_EQ(pipe(console), 0);
    const fs::path err = t.tmp.path() / "stderr";
    Child c = start(t, err, [&] {
      dup2(answers[0], 0);
      dup2(console[1], 1);
      for (int fd : {answers[0], answers[1], console[0], console[1]}) ::close(fd);
    });
    ::close(answers[0]);
    ::close(console[1]);
    ASSERT_EQ(write(answers[1], "a\n2010\n", 7), 7);
    std::string seen;
    char buf[4096];
    ssize_t n = 0;
    while (*g.read_up_to && seen.find(g.read_up_to) == std::string::npos && (n = read(console[0], buf, sizeof buf)) > 0)
      seen.append(buf, static_cast<std::size_t>(n));
    ::close(console[0]);
    // Whether or not the run still reads it, the last answer may not block.
    std::signal(SIGPIPE, SIG_IGN);
    (void)!write(answers[1], "2011\n", 5);
    ::close(answers[1]);
    finish(c, err);
    EXPECT_EQ(c.status, textio::failure_exit_status(38)) << c.err;
    EXPECT_NE(c.err.find(kConsoleFailure), std::string::npos) << c.err;
    expect_prefixes(t, false);
  }
}

TEST(CutShort, FileSizeLimitIsAWriteFailure) {
  WorkTree t;
  fill(t);
  const Child c = run_with_answers(t, [] {
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    rlimit limit{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(c.status, textio::failure_exit_status(38)) << c.err;
  EXPECT_NE(c.err.find("forrtl: severe (38): error during write, unit "), std::string::npos) << c.err;
  EXPECT_GT(expect_prefixes(t, false), 0);
}

TEST(CutShort, ClosedStandardStreamsTakeNoFilesPlace) {
  struct Closed {
    const char* label;
    std::vector<int> fds;
  };
  for (const Closed& k : {Closed{"standard output", {1}}, Closed{"standard output and error", {1, 2}}}) {
    SCOPED_TRACE(k.label);
    WorkTree t;
    fill(t);
    const Child c = run_with_answers(t, [&] {
      for (int fd : k.fds) ::close(fd);
    });
    EXPECT_EQ(c.status, 0) << c.err;
    expect_prefixes(t, true);
  }
}

}  // namespace
