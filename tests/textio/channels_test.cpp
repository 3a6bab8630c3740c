#include "textio/channels.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels_testing.hpp"
#include "textio/fixed.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

class Channels : public testsupport::ScratchTest {};

// The failure line `step` ends with, or "no failure".
std::string failure_of(const std::function<void()>& step) {
  try {
    step();
  } catch (const textio::RunFailure& f) {
    return textio::failure_line(f);
  }
  return "no failure";
}

// Reads every line, recording the end-of-file test before each read.
std::string eof_trace(const std::string& content) {
  write_file("f.txt", content);
  textio::open(40, "f.txt", textio::OpenStatus::Old);
  std::string trace;
  std::string_view line;
  while (!textio::eof(40)) {
    int st = 0;
    if (!textio::read_line(40, line, &st)) {
      trace += "!";
      break;
    }
    trace += "[" + std::string(line) + "]";
  }
  textio::close(40);
  return trace;
}

TEST_F(Channels, EndOfFileTest) {
  EXPECT_EQ(eof_trace("a\r\nb\r\n"), "[a][b]");
  EXPECT_EQ(eof_trace("a\r\nb"), "[a][b]");
  EXPECT_EQ(eof_trace("a\r\nb\r\n\r\n"), "[a][b][]");  // an extra empty line is one more line
  EXPECT_EQ(eof_trace(""), "");
  EXPECT_EQ(eof_trace("a\r\n\x1a\r\n"), "[a]");  // Ctrl-Z CR LF ends the file
  EXPECT_EQ(eof_trace("a\nb\n"), "[a][b]");
}

TEST_F(Channels, EofOfAChannelNeverOpenedIsFailure606) {
  try {
    textio::eof(77);
    FAIL();
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(f.number, 606);
    EXPECT_EQ(textio::failure_line(f), "forrtl: severe (606): unknown unit number");
  }
}

TEST_F(Channels, BackspaceAndRewind) {
  write_file("f.txt", "one\r\ntwo\r\nthree");
  textio::open(41, "f.txt", textio::OpenStatus::Old);
  std::string_view l;
  textio::read_line(41, l);
  textio::read_line(41, l);
  textio::backspace(41);
  textio::read_line(41, l);
  EXPECT_EQ(l, "two");
  textio::read_line(41, l);
  EXPECT_EQ(l, "three");
  textio::backspace(41);
  textio::read_line(41, l);
  EXPECT_EQ(l, "three");
  textio::rewind(41);
  textio::read_line(41, l);
  EXPECT_EQ(l, "one");
}

TEST_F(Channels, OpenStatuses) {
  int st = -1;
  textio::open(42, "   ", textio::OpenStatus::Unknown, &st);
  EXPECT_GT(st, 0);  // a blank name fails and creates nothing
  EXPECT_TRUE(fs::is_empty(dir.path()));

  textio::open(42, "missing.txt", textio::OpenStatus::Old, &st);
  EXPECT_EQ(st, 29);
  EXPECT_FALSE(fs::exists("missing.txt"));

  textio::open(42, "new.txt", textio::OpenStatus::Unknown, &st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(fs::exists("new.txt"));  // created at once

  write_file("keep.txt", "old content\r\n");
  textio::open(43, "keep.txt", textio::OpenStatus::Unknown, &st);
  textio::close(43);
  EXPECT_EQ(read_file("keep.txt"), "old content\r\n");  // untouched until written
  textio::open(43, "keep.txt", textio::OpenStatus::Unknown, &st);
  textio::write_record(43, "new");
  textio::close(43);
  EXPECT_EQ(read_file("keep.txt"), "new\r\n");

  try {
    textio::open(44, "nope.txt", textio::OpenStatus::Old);
    FAIL();
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(textio::failure_line(f), "forrtl: severe (29): file not found, unit 44, file nope.txt");
  }
}

// A file its user may not read is not an empty file: the open of an
// existing one fails (30), and a file that turns unreadable after its open
// fails the first read (39), with a status or as the failure of the run.
TEST_F(Channels, FilesThatCannotBeReadAreNeverReadAsEmpty) {
  if (!testsupport::can_run_unprivileged()) GTEST_SKIP() << "this machine does not let the tests change their user";
  write_file("secret.txt", "a\r\n");
  testsupport::open_to_everyone(dir.path());
  fs::permissions("secret.txt", fs::perms::none);
  const int code = testsupport::in_child(
      [&] {
        int st = 0;
        textio::open(47, "secret.txt", textio::OpenStatus::Old, &st);
        if (st != 30) return 1;
        if (failure_of([] { textio::open(47, "secret.txt", textio::OpenStatus::Old); }) !=
            "forrtl: severe (30): open failure, unit 47, file secret.txt")
          return 2;

        write_file("later.txt", "b\r\n");
        textio::open(48, "later.txt", textio::OpenStatus::Old, &st);
        if (st != 0) return 3;
        fs::permissions("later.txt", fs::perms::none);
        std::string_view line;
        if (textio::read_line(48, line, &st) || st != 39) return 4;
        const std::string read_failure = "forrtl: severe (39): error during read, unit 48, file later.txt";
        if (failure_of([&] { textio::read_line(48, line); }) != read_failure) return 5;
        if (failure_of([] { textio::eof(48); }) != read_failure) return 6;
        return 0;
      },
      testsupport::RunAs::Unprivileged);
  EXPECT_EQ(code, 0);
}

// A file gone between its open and its first read fails that read (39);
// the channel's next open starts afresh and reads its own file.
TEST_F(Channels, AFailedReadLeavesNothingToTheNextOpen) {
  write_file("gone.txt", "a\r\n");
  write_file("next.txt", "b\r\n");
  textio::open(49, "gone.txt", textio::OpenStatus::Old);
  fs::remove("gone.txt");
  std::string_view line;
  int st = 0;
  EXPECT_FALSE(textio::read_line(49, line, &st));
  EXPECT_EQ(st, 39);
  textio::open(49, "next.txt", textio::OpenStatus::Old);
  EXPECT_TRUE(textio::read_line(49, line, &st));
  EXPECT_EQ(line, "b");
}

// A file written that is a FIFO is written as any file once its reader has
// come: a reader slower than the writer makes the writes wait, never fail.
// The line is many times what the pipe holds; the reader takes it a page at
// a time until the writer, a process of its own, has ended. The test holds
// a writing end as well, so that the open's look at the file ends no read.
TEST_F(Channels, AFifoIsWrittenAtItsReadersPace) {
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  const int reader = ::open("fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int held = ::open("fifo", O_WRONLY | O_NONBLOCK);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, 4096), 4096);
  int alive[2];  // hung up when the writer has ended
  ASSERT_EQ(pipe(alive), 0);
  const std::string line(256 * 4096, 'x');
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      textio::open(60, "fifo", textio::OpenStatus::Unknown);
      textio::write_record(60, line);
      textio::close(60);
    } catch (const textio::RunFailure&) {
      _exit(1);
    }
    _exit(0);
  }
  ::close(alive[1]);
  std::string got;
  char page[4096];
  for (;;) {
    pollfd ready[] = {{reader, POLLIN, 0}, {alive[0], POLLIN, 0}};
    ASSERT_GT(::poll(ready, 2, -1), 0);
    if (ready[0].revents & POLLIN) {
      const ssize_t n = ::read(reader, page, sizeof page);
      if (n > 0) got.append(page, static_cast<std::size_t>(n));
    } else if (ready[1].revents) {
      break;
    }
  }
  for (int fd : {reader, held, alive[0]}) ::close(fd);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed";
  EXPECT_EQ(got.size(), line.size() + 2);
  EXPECT_TRUE(got == line + "\r\n");
}

TEST_F(Channels, BackslashesMapOnlyAtTheOpen) {
  fs::create_directory("sub");
  int st = 0;
  textio::open(45, "sub\\t.txt", textio::OpenStatus::Unknown, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(textio::file_name(45), "sub\\t.txt");
  textio::write_record(45, "x");
  textio::close(45);
  EXPECT_EQ(read_file("sub/t.txt"), "x\r\n");
}

TEST_F(Channels, NeverOpenedChannels) {
  textio::write_list(666, "raw");
  textio::close_all();
  EXPECT_EQ(read_file("fort.666"), " raw\r\n");
  std::string_view l;
  int st = 0;
  textio::read_line(667, l, &st);
  EXPECT_EQ(st, 29);  // a read needs fort.667 to exist
}

TEST_F(Channels, FixedRecordOverflowReportsError63) {
  textio::open(46, "t.txt", textio::OpenStatus::Unknown);
  testing::internal::CaptureStderr();
  { textio::FixedRecord(46).a("sum", 3).i(2010, 5).f(12345678.0f, 10, 2).f(1.5f, 10, 2); }
  std::string err = testing::internal::GetCapturedStderr();
  textio::close(46);
  EXPECT_EQ(read_file("t.txt"), "sum 2010**********      1.50\r\n");
  EXPECT_EQ(err, "forrtl: error (63): output conversion error, unit 46, file t.txt\n");
}

TEST_F(Channels, FixedTextPadsAndCuts) {
  textio::FixedText t;
  t.lit("sta_").i(42, 5).lit("_").i(2010, 4).lit(".csv");
  textio::Text<20> name;
  t.into(name);
  EXPECT_EQ(name.view(), "sta_   42_2010.csv  ");
  // Columns of it, counted from 1 and cut at the width.
  struct Part {
    std::size_t i, j;
    std::string_view text;
  };
  for (const Part& p : {Part{1, 4, "sta_"}, Part{10, 10, "_"}, Part{19, 40, "  "}, Part{20, 20, " "}, Part{21, 21, ""},
                        Part{25, 30, ""}, Part{5, 4, ""}, Part{0, 3, ""}})
    EXPECT_EQ(name.sub(p.i, p.j), p.text) << p.i << " to " << p.j;
}

TEST(ExitStatus, LowEightBitsNeverZero) {
  EXPECT_EQ(textio::failure_exit_status(606), 94);
  EXPECT_EQ(textio::failure_exit_status(24), 24);
  EXPECT_EQ(textio::failure_exit_status(256), 1);
}

}  // namespace

namespace {

// Lines that cannot be written out are a failure of the run naming their file,
// whether the file is closed, replaced on its channel by another, or left
// open to the end: there every such channel is named.
TEST(WriteErrors, LinesThatCannotBeWrittenFailTheRun) {
  textio::reset_for_tests();
  int st = 0;
  textio::open(47, "/dev/full", textio::OpenStatus::Unknown, &st);
  ASSERT_EQ(st, 0);
  textio::write_record(47, "lost");
  const std::string lost_full = "forrtl: severe (38): error during write, unit 47, file /dev/full";
  EXPECT_EQ(failure_of([] { textio::close(47); }), lost_full);

  // An open over a file that cannot be written out fails for that file,
  // also when the open has a status to report.
  for (const bool with_status : {false, true}) {
    EXPECT_EQ(failure_of([&] {
                textio::open(47, "/dev/full", textio::OpenStatus::Unknown);
                textio::write_record(47, "lost");
                int status = 0;
                textio::open(47, "/dev/null", textio::OpenStatus::Unknown, with_status ? &status : nullptr);
              }),
              lost_full)
        << with_status;
  }

  textio::open(48, "/dev/full", textio::OpenStatus::Unknown, &st);
  textio::open(49, "/dev/null", textio::OpenStatus::Unknown, &st);
  textio::open(50, "/dev/full", textio::OpenStatus::Unknown, &st);
  for (int unit : {48, 49, 50}) textio::write_record(unit, "lost");
  EXPECT_EQ(textio::close_all(), (std::vector<int>{48, 50}));
  textio::reset_for_tests();
}

// Console text lost where no failure may be thrown (the console written out
// before a wait) fails the close, also with no console line after it.
TEST(WriteErrors, ConsoleTextLostBeforeTheEndFailsTheClose) {
  const int code = testsupport::in_child(
      [] {
        textio::prepare_process();  // a reader gone is an error of the write
        int ends[2];
        if (pipe(ends) != 0 || dup2(ends[1], 1) < 0) return 1;
        ::close(ends[0]);
        ::close(ends[1]);
        textio::reset_for_tests();  // the console as a run starting now finds it
        textio::write_record(textio::kConsole, "lost");
        textio::flush_console();
        return textio::close_all() == std::vector<int>{textio::kConsole} ? 0 : 2;
      },
      testsupport::RunAs::Self);
  EXPECT_EQ(code, 0) << "1: no pipe; 2: the close did not name the console";
}

// A library host that opens a channel again under a file-size limit: the
// file kept 20 of its 102 bytes, and the open says so.
TEST_F(Channels, ReopenUnderAFileSizeLimitNamesTheCutFile) {
  const int code = testsupport::in_child(
      [] {
        textio::prepare_process();  // a write past the limit is an error of the write, not a signal
        const rlimit limit{20, 20};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        textio::open(51, "first.txt", textio::OpenStatus::Unknown);
        for (int i = 0; i < 6; ++i) textio::write_record(51, "fifteen letters");
        if (failure_of([] { textio::open(51, "second.txt", textio::OpenStatus::Unknown); }) !=
            "forrtl: severe (38): error during write, unit 51, file first.txt")
          return 2;
        return read_file("first.txt").size() == 20 ? 0 : 3;
      },
      testsupport::RunAs::Self);
  EXPECT_EQ(code, 0) << "1: no limit; 2: the open did not fail for the first file; 3: not its first 20 bytes";
}

}  // namespace
