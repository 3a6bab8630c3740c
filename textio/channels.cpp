#include "textio/channels.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "textio/bytes.hpp"
#include "textio/channels_testing.hpp"
#include "textio/line_window.hpp"
#include "textio/run_end.hpp"
#include "textio/signals.hpp"
#include "textio/text.hpp"

namespace textio {
namespace {

constexpr std::size_t kFlushAt = 1 << 18;
// What one read of a file asks for at least: a daily file in one go.
constexpr std::size_t kReadChunk = 1 << 16;

// Records begun and not yet ended: an interrupt waits until there are none,
// so that no line of any file is ever cut.
int records_in_progress = 0;

// A file's bytes for its channel's window, read from its descriptor.
class FileSource final : public ByteSource {
 public:
  long read(char* p, std::size_t n) override;
  bool seek(std::uint64_t offset) override { return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }
  // Back to before the first read after the open.
  void forget() {
    if (own_fd && fd >= 0) ::close(fd);
    if (own_fd) fd = -1;
    failed = false;
  }

  int fd = -1;  // -1 until the first read after the open
  bool own_fd = true;
  bool waits = false;   // a pipe, a FIFO, a terminal: a read may wait for its data
  bool failed = false;  // the open at the first read failed
};

// The read side of a channel, or standard input.
struct Reader {
  LineWindow window{kMaxRecordLength, kReadChunk};
  FileSource file;
  std::unique_ptr<TextSource> text;  // read instead of the file: the tests' standard input
  ByteSource& source() { return text ? static_cast<ByteSource&>(*text) : file; }
};

struct Channel {
  int unit = 0;
  bool open = false;
  std::string name;  // as given, for messages
  std::string path;  // as opened on this platform
  Reader in;
  // Writing: the file is emptied on the first write after the open.
  int fd = -1;
  Bytes out;  // records not yet written out
  bool console = false;
  bool tty = false;
  bool waits = false;  // the console is a pipe or a terminal: a write may wait for its reader
  // A console write that failed where no failure may be thrown (a record's
  // end runs in a destructor): the run fails at the console's next record or
  // read, or at its close.
  bool lost = false;
};

std::map<int, std::unique_ptr<Channel>>& table() {
  static std::map<int, std::unique_ptr<Channel>> t;
  return t;
}

Channel* cache[1024];  // fast lookup of the common channel numbers

// Whether reading or writing `fd` can wait (on a writer, a reader, a
// person at a terminal): anything but a regular file.
bool may_wait(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode);
}

// Standard input, read as a channel is but never closed.
Reader fresh_stdin() {
  Reader s;
  s.file.fd = 0;
  s.file.own_fd = false;
  s.file.waits = may_wait(0);
  return s;
}

Reader& stdin_reader() {
  static Reader r = fresh_stdin();
  return r;
}

// A channel's first use: its entry in the table, and in the cache.
[[gnu::noinline]] Channel& new_channel(int unit) {
  auto& slot = table()[unit];
  if (!slot) {
    slot = std::make_unique<Channel>();
    slot->unit = unit;
    if (unit == kConsole) {
      slot->open = true;
      slot->console = true;
      slot->name = "stdout";
      slot->fd = 1;
      slot->tty = isatty(1) != 0;
      slot->waits = may_wait(1);
    }
  }
  if (unit >= 0 && unit < 1024) cache[unit] = slot.get();
  return *slot;
}

// Every record looks its channel up twice: the common numbers come from
// the cache.
inline Channel& channel(int unit) {
  if (static_cast<unsigned>(unit) < 1024 && cache[unit]) return *cache[unit];
  return new_channel(unit);
}

std::string platform_path(std::string_view name) {
  std::string p(trim_right(name));
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Ends the run here when a signal asked for it and no record is half laid out.
void check_interrupt() {
  if (noted_signal() != 0 && records_in_progress == 0) throw Interrupted{noted_signal()};
}

bool write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Console text for a pipe or a terminal, which may wait on its reader. Once
// a signal asked the run to end it never waits: what the reader does not
// take at once is given up (console text is no data of the run), so that a
// reader that stopped reading cannot hold the run's ending. The writes are
// at most PIPE_BUF long, so that one a pipe reported room for never blocks.
bool write_console(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    if (!wait_ready(fd, POLLOUT)) {
      if (noted_signal() != 0) return true;
      continue;
    }
    const ssize_t w = ::write(fd, p, std::min<std::size_t>(n, PIPE_BUF));
    if (w < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Console text (standard output or error): waited for as write_console
// does when its descriptor may wait, written at once otherwise.
bool write_console_text(int fd, bool waits, const char* p, std::size_t n) {
  return waits ? write_console(fd, p, n) : write_all(fd, p, n);
}

// Returns false when the lines could not be written (a full disk, a lost
// device): the caller turns that into a failure of the run, never a silent loss.
bool flush(Channel& c) {
  if (c.out.empty()) return true;
  bool ok = false;
  if (c.console) {
    ok = write_console_text(c.fd, c.waits, c.out.data(), c.out.size());
  } else if (c.fd >= 0) {
    ok = write_all(c.fd, c.out.data(), c.out.size());
  }
  c.out.clear();
  return ok;
}

void flush_or_fail(Channel& c) {
  if (!flush(c)) fail(kWriteError, c.unit);
}

// Writes the console out without throwing; a failure is kept for later.
void flush_quietly(Channel& c) {
  if (!flush(c)) c.lost = true;
}

// The failure a console write left behind, once.
void fail_if_lost(Channel& c) {
  if (!c.lost) return;
  c.lost = false;
  fail(kWriteError, c.unit);
}

// ---------------------------------------------------------------- reading

// Back to the state of a fresh open: the next read starts the file again.
void forget(Reader& r) {
  r.file.forget();
  r.window.reset();
}

// The file opened for reading at the first read after its open. The open
// never waits: a FIFO with no writer yet is waited for by the first read,
// which a signal ends.
bool start_reading(Channel& c) {
  FileSource& f = c.in.file;
  if (f.fd < 0 && !f.failed) {
    f.fd = ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    f.failed = f.fd < 0;
    f.waits = !f.failed && may_wait(f.fd);
  }
  return !f.failed;
}

// A read of a pipe, a FIFO or a terminal: its data waited for, unless a
// signal asked the run to end, which ends the run here (the wait and the
// check of the signal are one step). Inside a record the run cannot end, and
// the read waits as any read does. The console is written out first, so that
// whoever watches a waiting run sees what it waits on.
long read_waiting(int fd, char* p, std::size_t n) {
  flush_quietly(channel(kConsole));
  for (;;) {
    if (noted_signal() != 0 && records_in_progress != 0) {
      pollfd ready{fd, POLLIN, 0};
      ::poll(&ready, 1, -1);
    } else {
      check_interrupt();
      if (!wait_ready(fd, POLLIN)) continue;
    }
    const ssize_t got = ::read(fd, p, n);
    if (got >= 0 || (errno != EAGAIN && errno != EINTR)) return got;
  }
}

// One read of a regular file: bytes, 0 at its end, -1 on an error.
long read_descriptor(int fd, char* p, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd, p, n);
    if (got >= 0 || errno != EINTR) return got;
    check_interrupt();
  }
}

long FileSource::read(char* p, std::size_t n) { return waits ? read_waiting(fd, p, n) : read_descriptor(fd, p, n); }

using Status = LineWindow::Status;

// A line longer than any read may hold or pass over: only a stream without
// line ends (a device, a damaged file) comes here, and it would never end.
[[noreturn]] void fail_too_long(int unit) {
  RunFailure f = failure_at_line(kRecordTooLong, unit);
  f.message += " is longer than " + std::to_string(kMaxRecordLength) + " characters";
  throw f;
}

// The outcome of a read for a caller with or without a status.
bool finish_read(int unit, Status t, int* iostat) {
  int st = 0;
  switch (t) {
    case Status::Line: break;
    case Status::End: st = iostat ? kEndOfData : kEndOfFile; break;
    case Status::Failed: st = kReadError; break;
    case Status::TooLong: fail_too_long(unit);
  }
  if (st != 0 && !iostat) fail(st, unit);
  if (iostat) *iostat = st;
  return st == 0;
}

// The failure of an operation that is not a read (it has no status to give).
void fail_unless_done(int unit, Status t) {
  if (t == Status::TooLong) fail_too_long(unit);
  if (t == Status::Failed) fail(kReadError, unit);
}

bool close_channel(Channel& c) {
  if (c.console) {
    const bool ok = flush(c) && !c.lost;
    c.lost = false;
    return ok;
  }
  bool ok = flush(c);
  if (c.fd >= 0 && ::close(c.fd) != 0) ok = false;
  c.fd = -1;
  c.open = false;
  forget(c.in);
  return ok;
}

// How often an open for writing looks again for a FIFO's first reader.
constexpr int kReaderLookMs = 50;

// An open for writing. A FIFO with no reader yet is waited for, looking again
// every kReaderLookMs (nothing announces a reader); a signal ends that wait,
// and the run, as it ends any other. The console is written out before the
// wait, as before any other. The file is then written as any file.
int open_for_writing(const std::string& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    if (errno != ENXIO && errno != EINTR) return fd;
    flush_quietly(channel(kConsole));
    check_interrupt();
    // Inside a record the run cannot end: the wait goes on as before the signal.
    if (!wait_a_while(kReaderLookMs)) ::poll(nullptr, 0, kReaderLookMs);
  }
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The status of an "old" open, from one look at the file: missing (29), or
// existing but no file this user can read from (30): a folder, or a file it
// may not read, which taken for an empty file would quietly cost a station
// its year. The look does not wait on a pipe with no writer.
int old_open_status(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ::access(path.c_str(), F_OK) == 0 ? kOpenFailure : kFileNotFound;
  struct stat st {};
  const bool folder = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  ::close(fd);
  return folder ? kOpenFailure : 0;
}

std::string default_name(int unit) { return "fort." + std::to_string(unit); }

// A channel used before any open gets the default file: created for a write,
// required for a read.
void open_default(Channel& c, OpenStatus status, int* iostat) { open(c.unit, default_name(c.unit), status, iostat); }

// The reader of a channel about to be read; false (with the status given or
// the failure thrown) when there is nothing it can read.
Reader* reader_for_read(int unit, int* iostat) {
  if (unit == kStdin) {
    Channel& console = channel(kConsole);
    flush_quietly(console);
    fail_if_lost(console);
    return &stdin_reader();
  }
  Channel& c = channel(unit);
  int st = 0;
  if (!c.open) open_default(c, OpenStatus::Old, &st);
  if (st == 0 && !start_reading(c)) st = kReadError;
  if (st == 0) return &c.in;
  if (!iostat) fail(st, unit);
  *iostat = st;
  return nullptr;
}

// The reader of a channel, or of standard input.
Reader& reader_of(int unit) { return unit == kStdin ? stdin_reader() : channel(unit).in; }

bool stdin_line(std::string_view& line) {
  Reader& r = *reader_for_read(kStdin, nullptr);
  const Status t = r.window.next_line(r.source(), line);
  if (t == Status::TooLong) fail_too_long(kStdin);
  return t == Status::Line;
}

}  // namespace

void prepare_process() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the one just found closed.
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) ::close(null);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  install_signal_handlers();
}

int open(int unit, std::string_view name, OpenStatus status, int* iostat) {
  Channel& c = channel(unit);
  // A host that opens a channel again without closing it must hear of the
  // lines its last file lost, which no status of the new open can tell.
  if (c.open && !c.console && !close_channel(c)) fail(kWriteError, unit);
  int st = 0;
  std::string path = platform_path(name);
  if (path.empty()) {
    st = kFileNameError;
  } else if (status == OpenStatus::Old) {
    st = old_open_status(path);
  } else {
    if (is_directory(path)) {
      st = kOpenFailure;
    } else {
      int flags = O_WRONLY | O_CREAT | (status == OpenStatus::Replace ? O_TRUNC : 0);
      int fd = open_for_writing(path, flags);
      if (fd < 0) {
        st = errno == ENOENT ? kFileNotFound : kOpenFailure;
      } else {
        ::close(fd);
      }
    }
  }
  c.name.assign(trim_right(name));
  c.path = path;
  if (st == 0) {
    c.open = true;
    forget(c.in);
    c.in.window.set_width(kMaxRecordLength);
    c.fd = -1;
    c.out.clear();
  }
  if (iostat) {
    *iostat = st;
  } else if (st != 0) {
    fail(st, unit);
  }
  return st;
}

void close(int unit) {
  Channel& c = channel(unit);
  if (c.open && !close_channel(c)) fail(kWriteError, unit);
}

std::vector<int> close_all() {
  std::vector<int> failed;
  for (auto& [unit, c] : table())
    if (c->open && !close_channel(*c)) failed.push_back(unit);
  fflush(stdout);
  return failed;
}

void flush_console() { flush_quietly(channel(kConsole)); }

void write_diagnostic(std::string_view line) {
  std::string text(line);
  text += '\n';
  write_console_text(2, may_wait(2), text.data(), text.size());
}

void rewind(int unit) {
  Channel& c = channel(unit);
  if (!c.open) return;
  flush_or_fail(c);
  forget(c.in);
}

void backspace(int unit) {
  Channel& c = channel(unit);
  if (c.open) c.in.window.backspace(c.in.source());
}

bool eof(int unit) {
  Channel& c = channel(unit);
  bool end = false;
  // Unless the window shows what is left without reading.
  if (c.in.window.held_end(end)) return end;
  if (!c.open) fail(kUnknownUnit, unit);
  if (!start_reading(c)) fail(kReadError, unit);
  fail_unless_done(unit, c.in.window.at_end(c.in.source(), end));
  return end;
}

bool exists(std::string_view name) {
  std::string path = platform_path(name);
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool is_open(int unit) { return channel(unit).open; }

std::string file_name(int unit) {
  const Channel& c = channel(unit);
  if (!c.name.empty()) return c.name;
  return unit == kStdin ? "stdin" : default_name(unit);
}

std::uint64_t line_number(int unit) { return reader_of(unit).window.line_number(); }

bool read_line(int unit, std::string_view& line, int* iostat) {
  // The common case, a whole line in the window of an open file.
  if (unit != kStdin && noted_signal() == 0 && channel(unit).in.window.take_held_line(line)) {
    if (iostat) *iostat = 0;
    return true;
  }
  check_interrupt();
  Reader* r = reader_for_read(unit, iostat);
  if (!r) return false;
  return finish_read(unit, r->window.next_line(r->source(), line), iostat);
}

void set_line_width(int unit, std::size_t width) { reader_of(unit).window.set_width(width); }

bool rest_of_line_is_blank(int unit, std::string_view blanks) {
  Reader& r = reader_of(unit);
  bool blank = true;
  fail_unless_done(unit, r.window.rest_is_blank(r.source(), blanks, blank));
  return blank;
}

namespace {
// Opens a file for writing, emptied. A file that is empty already (the open
// created it) is not truncated again: on ext4 a truncation marks the file to
// be written out to disk when it is closed, the filesystem's safeguard for
// files replaced in place, and for a log of 100 MB that close alone costs
// about as much as writing it. A truncation that fails fails the open, as
// O_TRUNC would.
int open_emptied(const std::string& path) {
  int fd = open_for_writing(path, O_WRONLY | O_CREAT);
  if (fd < 0) return fd;
  struct stat st {};
  if (fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && st.st_size != 0)) {
    if (::ftruncate(fd, 0) != 0) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

// The channel, ready for a record: opened on fort.N when nothing else was,
// and its file emptied at the first write after the open.
Channel& writable(int unit) {
  Channel& c = channel(unit);
  if (!c.open) open_default(c, OpenStatus::Unknown, nullptr);
  if (c.fd < 0 && !c.console) {
    // First write since the open: from now on the file holds only this open's lines.
    c.fd = open_emptied(c.path);
    forget(c.in);
  }
  return c;
}

// The line end after a record's characters (room for it was given with
// them). The console is written out at once when it is a terminal, so that a
// prompt is always seen; a file only before its next record begins.
void line_end(Channel& c) {
  c.out.end_line(!c.console);
  if (c.console && (c.tty || c.out.size() >= kFlushAt)) flush_quietly(c);
}

// The channel, ready for the next record: a full buffer written out first.
[[gnu::noinline]] Channel& prepare_record(int unit) {
  check_interrupt();
  Channel& c = writable(unit);
  fail_if_lost(c);
  if (!c.console && c.out.size() >= kFlushAt) flush_or_fail(c);
  return c;
}

inline Channel& next_record(int unit) {
  Channel& c = channel(unit);
  if (noted_signal() == 0 && c.open && !c.lost && (c.fd >= 0 || c.console) && (c.console || c.out.size() < kFlushAt))
    return c;
  return prepare_record(unit);
}
}  // namespace

char* record_begin(int unit, std::size_t n) {
  char* room = next_record(unit).out.room(n + 2);
  ++records_in_progress;
  return room;
}

char* record_room(int unit, std::size_t n) { return channel(unit).out.room(n + 2); }

void record_end(int unit, std::size_t used) {
  Channel& c = channel(unit);
  c.out.grew(used);
  line_end(c);
  --records_in_progress;
}

void pause(std::string_view text) {
  write_record(kConsole, "Press Enter to continue. " + std::string(text));
  std::string_view line;
  if (!stdin_line(line)) fail(kEndOfFile, kStdin);
}

void reset_for_tests() {
  close_all();
  table().clear();
  std::memset(cache, 0, sizeof cache);
  stdin_reader() = fresh_stdin();
  forget_noted_signal();
  records_in_progress = 0;
}

void set_stdin_for_tests(std::string input) {
  stdin_reader() = fresh_stdin();
  stdin_reader().text = std::make_unique<TextSource>(std::move(input));
}

}  // namespace textio
