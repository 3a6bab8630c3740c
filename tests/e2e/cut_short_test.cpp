// Runs cut short from outside: the console's reader goes away, a file-size
// limit is reached, standard streams are closed, a signal asks the run to
// end. None of these may kill the process with its buffered lines lost, and
// no file may take the place of a closed standard stream: the run ends with
// a failure number, 128 + the signal's, or 0, and every file holds the
// beginning of what a clean run writes, or all of it when the status is 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::WorkTree;

constexpr const char* kAnswers = "a\n2010\n2011\n";

std::map<std::string, std::string> outputs(const WorkTree& t) { return testsupport::written_files(t); }

// What a clean run of the same tree writes.
const std::map<std::string, std::string>& clean_outputs() {
  static const std::map<std::string, std::string> files = [] {
    WorkTree t;
    t.put_example_with_us_years();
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

using testsupport::Child;

// A whole run with the answers read from a file; `in_child` sets up the
// rest of the child's streams and limits.
Child run_with_answers(const WorkTree& t, const std::function<void()>& in_child) {
  const fs::path in = t.tmp.path() / "stdin", err = t.tmp.path() / "stderr";
  testsupport::write_file(in, kAnswers);
  Child c = testsupport::start_gavlo(t.work, err, [&] {
    int fd = ::open(in.c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0) _exit(122);
    ::close(fd);
    in_child();
  });
  testsupport::finish_gavlo(c, err);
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
    t.put_example_with_us_years();
    int answers[2], console[2];
    ASSERT_EQ(pipe(answers), 0);
    ASSERT_EQ(pipe(console), 0);
    const fs::path err = t.tmp.path() / "stderr";
    Child c = testsupport::start_gavlo(t.work, err, [&] {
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
    testsupport::finish_gavlo(c, err);
    EXPECT_EQ(c.status, 38) << c.err;
    EXPECT_NE(c.err.find(kConsoleFailure), std::string::npos) << c.err;
    expect_prefixes(t, false);
  }
}

TEST(CutShort, FileSizeLimitIsAWriteFailure) {
  WorkTree t;
  t.put_example_with_us_years();
  const Child c = run_with_answers(t, [] {
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    rlimit limit{16384, 16384};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(c.status, 38) << c.err;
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
    t.put_example_with_us_years();
    const Child c = run_with_answers(t, [&] {
      for (int fd : k.fds) ::close(fd);
    });
    EXPECT_EQ(c.status, 0) << c.err;
    expect_prefixes(t, true);
  }
}

// Where a run can wait on something outside it. A signal must end each
// wait at once, also one that lands just before the wait begins.
enum class WaitPoint { Question, Pause, FifoBeforeWriter, FifoPartWay, ConsoleFull, RunFileBeforeReader, RunEnd };

struct WaitCase {
  const char* label;
  WaitPoint point;
  // Standard error is the console's pipe as well: once that is full, the
  // run's last line is given up as its console text is.
  bool error_on_console = false;
};

constexpr WaitCase kWaitPoints[] = {
    {"a console question", WaitPoint::Question},
    {"the pause", WaitPoint::Pause},
    {"a FIFO daily file before its writer opens it", WaitPoint::FifoBeforeWriter},
    {"a FIFO daily file part way through", WaitPoint::FifoPartWay},
    {"a console write on a full pipe", WaitPoint::ConsoleFull},
    {"a console write on a full pipe that standard error shares", WaitPoint::ConsoleFull, true},
    {"a run file that is a FIFO before its reader opens it", WaitPoint::RunFileBeforeReader},
    {"the console written out after the last line of every file", WaitPoint::RunEnd},
};

// The signals that end a run, with the status and the line on standard
// error that the README gives for each.
struct Signal {
  int sig;
  int status;
  const char* err;
};

constexpr Signal kSignals[] = {{SIGINT, 130, "Run interrupted by SIGINT (signal 2)\n"},
                               {SIGTERM, 143, "Run interrupted by SIGTERM (signal 15)\n"},
                               {SIGHUP, 129, "Run interrupted by SIGHUP (signal 1)\n"}};

const std::string kHeld = "sta_36337_2011.csv";  // a 2011 daily file

// Reads the console pipe until `text` has been shown; false when the run
// ended first.
bool console_shows(int fd, const std::string& text, std::string& seen) {
  char buf[4096];
  ssize_t n = 0;
  while (seen.find(text) == std::string::npos && (n = ::read(fd, buf, sizeof buf)) > 0)
    seen.append(buf, static_cast<std::size_t>(n));
  return seen.find(text) != std::string::npos;
}

// Gives `text` to the run through `fifo` once the console shows the run
// waiting on it (it holds the FIFO open for reading then), through a pipe too
// small to hold it, so that when this returns the run is part way through.
bool feed(const fs::path& fifo, int console, std::string& seen, const std::string& text, int& fd) {
  if (!console_shows(console, " Processing " + kHeld, seen)) return false;
  fd = ::open(fifo.c_str(), O_WRONLY);
  if (fd < 0) return false;
  ::fcntl(fd, F_SETPIPE_SZ, 4096);
  std::size_t done = 0;
  ssize_t n = 0;
  while (done < text.size() && (n = ::write(fd, text.data() + done, text.size() - done)) > 0)
    done += static_cast<std::size_t>(n);
  return done == text.size();
}

// Fills a pipe through `fd`, a writing end the test holds, until it takes
// no more: a run writing to it must then wait. The run shares the end's
// flags, so it is left blocking as it was.
void fill_pipe(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const std::string filler(4096, '.');
  while (::write(fd, filler.data(), filler.size()) > 0) {
  }
  ::fcntl(fd, F_SETFL, flags);
}

// Gives the run `answer` and returns once the run has read it: the answer
// and blank lines fill the answers' pipe, cut to one page, and one byte more
// goes in only when the run has read them.
bool answer_read(int answers, const std::string& answer) {
  const int page = ::fcntl(answers, F_SETPIPE_SZ, 4096);
  if (page < static_cast<int>(answer.size())) return false;
  const std::string text = answer + std::string(static_cast<std::size_t>(page) - answer.size(), '\n');
  return ::write(answers, text.data(), text.size()) == page && ::write(answers, "\n", 1) == 1;
}

// Brings the run to its wait: true once it is there or about to be.
bool bring_to(WaitPoint point, const WorkTree& t, int answers, int console, int console_writer,
              const std::string& held_text, int& fifo_writer, std::string& seen) {
  switch (point) {
    case WaitPoint::Question: return console_shows(console, "Annual or monthly events - answer a or m", seen);
    case WaitPoint::Pause:
      return ::write(answers, "a\n", 2) == 2 && console_shows(console, "Press Enter to continue.", seen);
    case WaitPoint::FifoBeforeWriter:
      return ::write(answers, kAnswers, std::strlen(kAnswers)) > 0 &&
             console_shows(console, " Processing " + kHeld, seen);
    case WaitPoint::FifoPartWay:
      return ::write(answers, kAnswers, std::strlen(kAnswers)) > 0 &&
             feed(t.work / kHeld, console, seen, held_text, fifo_writer);
    case WaitPoint::ConsoleFull:
      // The first answer once the console is full, and read by the run
      // before the signal: the run's next question has nowhere to go.
      if (!console_shows(console, "Annual or monthly events - answer a or m", seen)) return false;
      fill_pipe(console_writer);
      return answer_read(answers, "a\n");
    case WaitPoint::RunFileBeforeReader:
      // The run files are opened right after the first answer, and the
      // console written out before the run waits for a reader.
      return ::write(answers, "a\n", 2) == 2 && console_shows(console, "Creating annual tb0 files", seen);
    case WaitPoint::RunEnd: {
      // Everything the run shows after its last question is written out at
      // its end, more than the console's pipe of one page holds (some 4900
      // bytes): the first of it comes once every file is whole, and then
      // the run waits.
      if (::write(answers, "a\n2010\n", 7) != 7 || !console_shows(console, "enter the last year\n", seen) ||
          ::write(answers, "2011\n", 5) != 5)
        return false;
      pollfd ready{console, POLLIN, 0};
      return ::poll(&ready, 1, -1) == 1;
    }
  }
  return false;
}

// Each wait point, each signal: the run ends with 128 + the signal and its
// line on standard error, and every file is the start of a clean run's (the
// whole of it when the signal came after the run's last line of it). The
// answers and the console are pipes the test holds, so it knows where the
// run is; the run is started as from a shell, with the signals' default
// actions.
TEST(CutShort, SignalEndsEveryWait) {
  std::signal(SIGPIPE, SIG_IGN);
  for (const WaitCase& w : kWaitPoints) {
    for (const Signal& g : kSignals) {
      const int sig = g.sig;
      SCOPED_TRACE(std::string(w.label) + ", " + strsignal(sig));
      WorkTree t;
      t.put_example_with_us_years();
      if (w.point == WaitPoint::Pause) t.put("sta_list.xyz", "");
      const bool fifo = w.point == WaitPoint::FifoBeforeWriter || w.point == WaitPoint::FifoPartWay;
      const std::string held_text = t.get(kHeld);
      if (fifo) {
        fs::remove(t.work / kHeld);
        ASSERT_EQ(mkfifo((t.work / kHeld).c_str(), 0644), 0);
      }
      if (w.point == WaitPoint::RunFileBeforeReader) {
        ASSERT_EQ(mkfifo((t.work / "Gavlo_info.txt").c_str(), 0644), 0);
      }
      int answers[2], console[2];
      ASSERT_EQ(pipe(answers), 0);
      ASSERT_EQ(pipe(console), 0);
      if (w.point == WaitPoint::RunEnd) {
        ASSERT_EQ(::fcntl(console[0], F_SETPIPE_SZ, 4096), 4096);
      }
      const fs::path err = t.tmp.path() / "stderr";
      Child c = testsupport::start_gavlo(t.work, err, [&] {
        if (dup2(answers[0], 0) < 0 || dup2(console[1], 1) < 0) _exit(122);
        if (w.error_on_console && dup2(console[1], 2) < 0) _exit(122);
        for (int fd : {answers[0], answers[1], console[0], console[1]}) ::close(fd);
      });
      ::close(answers[0]);
      std::string seen;
      int fifo_writer = -1;
      const bool there = bring_to(w.point, t, answers[1], console[0], console[1], held_text, fifo_writer, seen);
      ::kill(c.pid, sig);
      testsupport::finish_gavlo(c, err);
      for (int fd : {answers[1], console[1], fifo_writer})
        if (fd >= 0) ::close(fd);
      ASSERT_TRUE(there) << c.err;
      EXPECT_EQ(c.status, g.status);
      EXPECT_EQ(c.err, w.error_on_console ? "" : g.err);
      // A console the run gave up on may end part way through a line.
      const bool console_given_up = w.point == WaitPoint::ConsoleFull || w.point == WaitPoint::RunEnd;
      if (!console_given_up) {
        console_shows(console[0], "\x01", seen);  // the rest, up to its end
        EXPECT_TRUE(seen.ends_with("\n")) << seen;
      }
      ::close(console[0]);
      expect_prefixes(t, w.point == WaitPoint::RunEnd);
      if (w.point == WaitPoint::FifoPartWay) {
        // The first year whole, nothing of the second but whole lines.
        const auto cut = outputs(t);
        const auto& clean = clean_outputs();
        for (const char* whole : {"mid/20100101_rag.tb0", "tempg/20100101_tag.tb0", "mid/work/2010_met_stations.xyz"})
          EXPECT_EQ(cut.at(whole), clean.at(whole)) << whole;
        EXPECT_FALSE(cut.contains("mid/20110101_rag.tb0"));
        const std::string& sums = clean.at("mid/work/sta_precip_sum.txt");
        EXPECT_EQ(cut.at("mid/work/sta_precip_sum.txt"), sums.substr(0, sums.find("\r\n") + 2));
      }
    }
  }
}

}  // namespace
