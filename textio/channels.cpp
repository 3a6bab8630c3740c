#include "textio/channels.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "textio/run_end.hpp"
#include "textio/text.hpp"

namespace textio {
namespace {

constexpr std::size_t kFlushAt = 1 << 18;
// Read room a closed channel keeps for its next file: a daily file fits.
constexpr std::size_t kKeepReadRoom = 1 << 20;

// A channel's bytes: a file read straight in, or records waiting to be
// written out. The room is not cleared before it is filled, and it stays
// from file to file on a channel (up to kKeepReadRoom, see spare_room).
class Bytes {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const char* data() const { return p_.get(); }
  char operator[](std::size_t i) const { return p_[i]; }
  void clear() { size_ = 0; }
  std::size_t capacity() const { return cap_; }
  void release() {
    p_.reset();
    size_ = cap_ = 0;
  }
  void append(const char* s, std::size_t n) {
    if (n > 0) std::memcpy(room(n), s, n);
    size_ += n;
  }
  void append(std::string_view s) { append(s.data(), s.size()); }
  void push_back(char c) {
    *room(1) = c;
    ++size_;
  }
  // The line end after a record, in room given with the record.
  void end_line(bool crlf) {
    char* p = p_.get() + size_;
    if (crlf) *p++ = '\r';
    *p = '\n';
    size_ += crlf ? 2 : 1;
  }
  // At least n bytes of room after the bytes held. The bytes held are kept,
  // and so is what a record builder laid out in the room before.
  char* room(std::size_t n) {
    if (cap_ - size_ < n) grow(size_ + n);
    return p_.get() + size_;
  }
  void grew(std::size_t n) { size_ += n; }

 private:
  [[gnu::noinline]] void grow(std::size_t need) {
    const std::size_t cap = std::max(need, 2 * cap_);
    auto p = std::make_unique_for_overwrite<char[]>(cap);
    if (cap_ > 0) std::memcpy(p.get(), p_.get(), cap_);
    p_ = std::move(p);
    cap_ = cap;
  }

  std::unique_ptr<char[]> p_;
  std::size_t size_ = 0;
  std::size_t cap_ = 0;
};

struct Channel {
  int unit = 0;
  bool open = false;
  std::string name;  // as given, for messages
  std::string path;  // as opened on this platform
  // Reading: the whole file, loaded on the first read after the open.
  bool loaded = false;
  Bytes data;
  std::size_t pos = 0;
  // Writing: the file is emptied on the first write after the open.
  int fd = -1;
  Bytes out;  // records not yet written out
  bool console = false;
  bool tty = false;
  // A console write that failed where no failure may be thrown (a record's
  // end runs in a destructor): the run fails at the console's next record or
  // read, or at its close.
  bool lost = false;
};

struct StdinReader {
  bool from_string = false;
  std::string data;  // buffered input not yet consumed
  std::size_t pos = 0;
  bool at_end = false;
  std::string line;
};

// Larger read room than a channel keeps, given up at a close and kept for
// the next file that needs as much. A United States year file is counted on
// one channel and read on another: the second load then finds its memory
// there, faulted in already, and the file is never held twice.
Bytes& spare_room() {
  static Bytes b;
  return b;
}

std::map<int, std::unique_ptr<Channel>>& table() {
  static std::map<int, std::unique_ptr<Channel>> t;
  return t;
}

Channel* cache[1024];  // fast lookup of the common channel numbers

StdinReader& stdin_reader() {
  static StdinReader r;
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

// Returns false when the lines could not be written (a full disk, a lost
// device): the caller turns that into a failure of the run, never a silent loss.
bool flush(Channel& c) {
  if (c.out.empty()) return true;
  bool ok = c.fd < 0 && !c.console ? false : write_all(c.fd, c.out.data(), c.out.size());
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

// False when the file cannot be read; the channel then stays unloaded, so
// every later read fails the same way.
bool load(Channel& c) {
  c.loaded = false;
  c.pos = 0;
  c.data.clear();
  int fd = ::open(c.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Straight into the channel's buffer, which keeps its room from file to
  // file: a regular file's size is known, anything else grows as it comes.
  struct stat st {};
  std::size_t room = 1 << 16;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) room = static_cast<std::size_t>(st.st_size) + 1;
  if (room > kKeepReadRoom && room > c.data.capacity()) {
    // The spare when it is room enough; else it goes before new room comes.
    Bytes& spare = spare_room();
    if (spare.capacity() >= room) std::swap(c.data, spare);
    spare.release();
  }
  for (;;) {
    ssize_t r = ::read(fd, c.data.room(room), room);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      // Half a file is no file: a reader must not take what came before a
      // device error for the whole of it.
      ::close(fd);
      c.data.clear();
      return false;
    }
    if (r == 0) break;
    c.data.grew(static_cast<std::size_t>(r));
    // What is left of the expected size (one byte sees the end), or more.
    room = static_cast<std::size_t>(r) < room ? room - static_cast<std::size_t>(r) : std::size_t{1} << 16;
  }
  ::close(fd);
  c.loaded = true;
  return true;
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
  c.loaded = false;
  c.data.clear();
  if (c.data.capacity() > kKeepReadRoom) {
    std::swap(c.data, spare_room());
    c.data.release();
  }
  c.pos = 0;
  return ok;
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

bool stdin_line(std::string_view& line) {
  Channel& console = channel(kConsole);
  flush_quietly(console);
  fail_if_lost(console);
  StdinReader& r = stdin_reader();
  for (;;) {
    const char* base = r.data.data() + r.pos;
    std::size_t avail = r.data.size() - r.pos;
    const void* nl = std::memchr(base, '\n', avail);
    if (nl || (r.at_end && avail > 0)) {
      std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : avail;
      r.line.assign(base, len);
      r.pos += nl ? len + 1 : len;
      if (!r.line.empty() && r.line.back() == '\r') r.line.pop_back();
      line = r.line;
      return true;
    }
    if (r.at_end) return false;
    if (r.from_string) {
      r.at_end = true;
      continue;
    }
    r.data.erase(0, r.pos);
    r.pos = 0;
    char buf[4096];
    ssize_t n = ::read(0, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      r.at_end = true;
      continue;
    }
    r.data.append(buf, static_cast<std::size_t>(n));
  }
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
}

int open(int unit, std::string_view name, OpenStatus status, int* iostat) {
  Channel& c = channel(unit);
  if (c.open && !c.console) close_channel(c);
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
      int fd = ::open(path.c_str(), flags, 0644);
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
    c.loaded = false;
    c.pos = 0;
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

int close_all() {
  int failed = 0;
  for (auto& [unit, c] : table())
    if (c->open && !close_channel(*c) && failed == 0) failed = unit;
  fflush(stdout);
  return failed;
}

void flush_console() { flush_quietly(channel(kConsole)); }

void rewind(int unit) {
  Channel& c = channel(unit);
  if (!c.open) return;
  flush_or_fail(c);
  c.pos = 0;
}

void backspace(int unit) {
  Channel& c = channel(unit);
  if (!c.open || !c.loaded || c.pos == 0) return;
  std::size_t p = c.pos;
  if (c.data[p - 1] == '\n') --p;
  while (p > 0 && c.data[p - 1] != '\n') --p;
  c.pos = p;
}

bool eof(int unit) {
  Channel& c = channel(unit);
  if (!c.open) fail(kUnknownUnit, unit);
  if (!c.loaded && !load(c)) fail(kReadError, unit);
  std::size_t left = c.data.size() - c.pos;
  if (left == 0) return true;
  return left >= 3 && c.data[c.pos] == '\x1a' && c.data[c.pos + 1] == '\r' && c.data[c.pos + 2] == '\n';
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

bool read_line(int unit, std::string_view& line, int* iostat) {
  if (unit == kStdin) {
    if (stdin_line(line)) {
      if (iostat) *iostat = 0;
      return true;
    }
    if (!iostat) fail(kEndOfFile, unit);
    *iostat = kEndOfData;
    return false;
  }
  Channel& c = channel(unit);
  if (!c.open) {
    int st = 0;
    open_default(c, OpenStatus::Old, &st);
    if (st != 0) {
      if (!iostat) fail(st, unit);
      *iostat = st;
      return false;
    }
  }
  if (!c.loaded && !load(c)) {
    if (!iostat) fail(kReadError, unit);
    *iostat = kReadError;
    return false;
  }
  if (c.pos >= c.data.size()) {
    if (!iostat) fail(kEndOfFile, unit);
    *iostat = kEndOfData;
    return false;
  }
  const char* base = c.data.data() + c.pos;
  std::size_t avail = c.data.size() - c.pos;
  const void* nl = std::memchr(base, '\n', avail);
  std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - base) : avail;
  c.pos += nl ? len + 1 : len;
  if (nl && len > 0 && base[len - 1] == '\r') --len;
  line = std::string_view(base, len);
  if (iostat) *iostat = 0;
  return true;
}

namespace {
// Opens a file for writing, emptied. A file that is empty already (the open
// created it) is not truncated again: on ext4 a truncation marks the file to
// be written out to disk when it is closed, the filesystem's safeguard for
// files replaced in place, and for a log of 100 MB that close alone costs
// about as much as writing it. A truncation that fails fails the open, as
// O_TRUNC would.
int open_emptied(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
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
    c.loaded = false;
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
  Channel& c = writable(unit);
  fail_if_lost(c);
  if (!c.console && c.out.size() >= kFlushAt) flush_or_fail(c);
  return c;
}

inline Channel& next_record(int unit) {
  Channel& c = channel(unit);
  if (c.open && !c.lost && (c.fd >= 0 || c.console) && (c.console || c.out.size() < kFlushAt)) return c;
  return prepare_record(unit);
}
}  // namespace

char* record_begin(int unit, std::size_t n) { return next_record(unit).out.room(n + 2); }

char* record_room(int unit, std::size_t n) { return channel(unit).out.room(n + 2); }

void record_end(int unit, std::size_t used) {
  Channel& c = channel(unit);
  c.out.grew(used);
  line_end(c);
}

void pause(std::string_view text) {
  Channel& c = channel(kConsole);
  c.out.append("Press Enter to continue. ");
  c.out.append(text);
  c.out.push_back('\n');
  std::string_view line;
  if (!stdin_line(line)) fail(kEndOfFile, kStdin);
}

void reset_for_tests() {
  close_all();
  table().clear();
  std::memset(cache, 0, sizeof cache);
  stdin_reader() = StdinReader{};
}

void set_stdin_for_tests(std::string input) {
  StdinReader& r = stdin_reader();
  r = StdinReader{};
  r.from_string = true;
  r.data = std::move(input);
}

}  // namespace textio
