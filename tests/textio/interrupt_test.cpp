// The signals that ask a run to end, in a child process of their own (the
// handlers belong to the process): one signal ends the run at the next record
// begun when no record is half laid out; a second ends the process at once;
// a signal the process was started ignoring stays ignored.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include "support/fixtures.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_write.hpp"
#include "textio/record_room.hpp"
#include "textio/run_end.hpp"

namespace {

class Interrupts : public testsupport::ScratchTest {};

// What the child's `body` came to: how many records it wrote before the run
// ended, and by which signal (0: it was not interrupted), or how the
// process itself ended.
struct Outcome {
  bool killed = false;
  int signal = 0;
  int records = 0;
  bool operator==(const Outcome&) const = default;
};

// Runs `body` in a child after the start-up every run makes; `body` counts
// the records it wrote into `records`.
Outcome in_child(const std::function<void(int& records)>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    textio::prepare_process();
    int records = 0;
    int signal = 0;
    try {
      body(records);
    } catch (const textio::Interrupted& i) {
      signal = i.signal;
    }
    textio::close_all();
    _exit(signal * 16 + records);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return {true, WTERMSIG(status), 0};
  return {false, WEXITSTATUS(status) / 16, WEXITSTATUS(status) % 16};
}

void write_lines(int& records, int n) {
  for (int i = 0; i < n; ++i, ++records) textio::write_record(50, "line");
}

TEST_F(Interrupts, OneSignalEndsTheRunAtTheNextRecordASecondAtOnce) {
  textio::open(50, "out.txt", textio::OpenStatus::Unknown);
  textio::close(50);
  // No signal: every record.
  EXPECT_EQ(in_child([](int& n) {
              textio::open(50, "out.txt", textio::OpenStatus::Unknown);
              write_lines(n, 3);
            }),
            (Outcome{false, 0, 3}));
  // One signal between two records: the run ends at the next one.
  EXPECT_EQ(in_child([](int& n) {
              textio::open(50, "out.txt", textio::OpenStatus::Unknown);
              write_lines(n, 2);
              std::raise(SIGTERM);
              write_lines(n, 2);
            }),
            (Outcome{false, SIGTERM, 2}));
  // A signal while a record is being laid out: that record and one begun
  // inside it are written whole; the run ends at the next record after them.
  EXPECT_EQ(in_child([](int& n) {
              textio::open(50, "out.txt", textio::OpenStatus::Unknown);
              textio::open(51, "other.txt", textio::OpenStatus::Unknown);
              {
                textio::FixedRecord r(51);
                r.lit("half");
                std::raise(SIGINT);
                write_lines(n, 1);
                r.lit(" laid out");
              }
              ++n;
              write_lines(n, 2);
            }),
            (Outcome{false, SIGINT, 2}));
  // A signal in a free-format record of several lines: the run ends at its
  // next line, and every line written is whole.
  EXPECT_EQ(in_child([](int& n) {
              textio::open(50, "lines.txt", textio::OpenStatus::Unknown);
              textio::ListWriter w(50);
              for (int i = 0; i < 3; ++i) w.real(1.5f);
              std::raise(SIGINT);
              for (int i = 0; i < 5; ++i, n = i) w.real(2.5f);
            }),
            (Outcome{false, SIGINT, 2}));
  EXPECT_EQ(testsupport::read_file("lines.txt"),
            "    1.500000       1.500000       1.500000       2.500000       2.500000    \r\n");
  // A signal before a read of lines the window already holds: the read
  // ends the run, as one that had to wait for its file would.
  testsupport::write_file("three.txt", "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(in_child([](int& n) {
              textio::open(52, "three.txt", textio::OpenStatus::Old);
              std::string_view line;
              for (; n < 3; ++n) {
                textio::read_line(52, line);
                if (n == 0) std::raise(SIGTERM);
              }
            }),
            (Outcome{false, SIGTERM, 1}));
  // A record ended twice is ended once: a signal after it still ends the
  // run at the next record.
  EXPECT_EQ(in_child([](int& n) {
              textio::open(50, "out.txt", textio::OpenStatus::Unknown);
              textio::RecordRoom r(50);
              std::memcpy(r.room(4), "line", 4);
              r.end();
              r.end();
              ++n;
              std::raise(SIGINT);
              write_lines(n, 2);
            }),
            (Outcome{false, SIGINT, 1}));
  // A second signal before the run has ended: the process ends at once.
  EXPECT_EQ(in_child([](int& n) {
              std::raise(SIGINT);
              std::raise(SIGINT);
              write_lines(n, 1);
            }),
            (Outcome{true, SIGINT, 0}));
  // A signal ignored from the start stays ignored.
  EXPECT_EQ(in_child([](int& n) {
              textio::open(50, "out.txt", textio::OpenStatus::Unknown);
              std::signal(SIGHUP, SIG_IGN);
              textio::prepare_process();
              std::raise(SIGHUP);
              write_lines(n, 2);
            }),
            (Outcome{false, 0, 2}));
}

TEST(InterruptedLine, NamesTheSignal) {
  EXPECT_EQ(textio::interrupted_line(SIGINT), "Run interrupted by SIGINT (signal 2)");
  EXPECT_EQ(textio::interrupted_line(SIGTERM), "Run interrupted by SIGTERM (signal 15)");
  EXPECT_EQ(textio::interrupted_line(SIGHUP), "Run interrupted by SIGHUP (signal 1)");
}

}  // namespace
