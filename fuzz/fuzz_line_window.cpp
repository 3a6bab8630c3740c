// The reading window against a plain reader that holds the whole text: a
// window of a few bytes, fed a few bytes a read, so that lines cross it many
// times; random widths and a small longest line; reads (with and without the
// held-line fast path), backspaces, rewinds, end-of-file tests and tests of
// the rest of a cut line; reads that are interrupted (and made again) and a
// source that fails at a random place.
//
// Input: chunk, longest, piece, interrupt mask, failure place, operation
// count, then that many operations, then the text.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "textio/line_window.hpp"

namespace {

using Status = textio::LineWindow::Status;

constexpr std::size_t kNever = static_cast<std::size_t>(-1);
constexpr std::string_view kEndMark{"\x1a\r\n", 3};

struct Interrupt {};

void check(bool ok, int at = __builtin_LINE()) {
  if (!ok) {
    std::fprintf(stderr, "check at line %d\n", at);
    std::abort();
  }
}

// The text a few bytes at a time; a read whose bit in `mask` is set throws
// (never twice in a row), and reading at `fail_at` or past it fails.
class Source final : public textio::TextSource {
 public:
  Source(std::string_view text, std::size_t piece, std::uint8_t mask, std::size_t fail_at)
      : TextSource(std::string(text), piece), mask_(mask), fail_at_(fail_at) {}
  long read(char* p, std::size_t n) override {
    ++calls_;
    if (!threw_ && (mask_ >> (calls_ % 8) & 1)) {
      threw_ = true;
      throw Interrupt{};
    }
    threw_ = false;
    if (position() >= fail_at_) return -1;
    return TextSource::read(p, std::min(n, fail_at_ - position()));
  }

 private:
  std::uint8_t mask_;
  std::size_t fail_at_;
  unsigned calls_ = 0;
  bool threw_ = false;
};

// The plain reader: the whole text, an index into it. An operation fails
// when it needs a byte at `fail_at` or past it (to know the text ends there
// is to need the byte at its size).
class Reference {
 public:
  Reference(std::string_view text, std::size_t longest, std::size_t fail_at)
      : t_(text), longest_(longest), width_(longest), fail_at_(fail_at) {}

  void set_width(std::size_t w) { width_ = std::clamp<std::size_t>(w, 1, longest_); }
  void rewind() {
    pos_ = line_start_ = lines_ = 0;
    passing_ = false;
  }
  void backspace() {
    if (lines_ == 0) return;
    pos_ = line_start_;
    passing_ = false;
    --lines_;
  }
  std::size_t lines() const { return lines_; }

  Status read(std::string_view& line) {
    const Status s = pass_rest();
    if (s != Status::Line) return s;
    const std::size_t look = width_ + 2;  // a kept line, its CR, its LF
    const std::size_t lf = t_.find('\n', pos_);
    std::size_t need = std::min(pos_ + look - 1, t_.size());
    if (lf != std::string_view::npos) need = std::min(need, lf);
    if (need >= fail_at_) return Status::Failed;
    if (pos_ == t_.size()) return Status::End;
    line_start_ = pos_;
    ++lines_;
    const Span l = line_at(pos_);
    if (l.end - pos_ <= width_) {
      line = t_.substr(pos_, l.end - pos_);
      pos_ = l.next;
      return Status::Line;
    }
    if (width_ == longest_) return Status::TooLong;
    line = t_.substr(pos_, width_);
    passing_ = true;
    rest_at_ = pos_ + width_;
    return Status::Line;
  }

  Status at_end(bool& end) {
    const Status s = pass_rest();
    if (s != Status::Line) return s;
    if (std::min(pos_ + kEndMark.size() - 1, t_.size()) >= fail_at_) return Status::Failed;
    end = pos_ == t_.size() || t_.substr(pos_, kEndMark.size()) == kEndMark;
    return Status::Line;
  }

  Status rest_is_blank(std::string_view blanks, bool& blank) {
    blank = true;
    if (!passing_) return Status::Line;
    const Span l = line_at(line_start_);
    std::size_t q = rest_at_;
    while (q < l.end && blanks.find(t_[q]) != std::string_view::npos) ++q;
    if (q == l.end) return pass_rest();
    if ((t_[q] == '\r' ? q + 1 : q) >= fail_at_) return cut_short();
    blank = false;
    rest_at_ = q;
    return q - line_start_ >= longest_ ? Status::TooLong : Status::Line;
  }

 private:
  struct Span {
    std::size_t end;   // the line's characters end here
    std::size_t next;  // the next line begins here
  };
  Span line_at(std::size_t p) const {
    const std::size_t lf = t_.find('\n', p);
    if (lf == std::string_view::npos) return {t_.size(), t_.size()};
    return {lf - (lf > p && t_[lf - 1] == '\r'), lf + 1};
  }

  Status pass_rest() {
    if (!passing_) return Status::Line;
    const Span l = line_at(line_start_);
    const std::size_t need = l.next > l.end ? l.next - 1 : t_.size();
    if (need >= fail_at_) return cut_short();
    if (l.end - line_start_ > longest_) return Status::TooLong;
    pos_ = l.next;
    passing_ = false;
    return Status::Line;
  }

  // A pass over a cut line that reached the failure: too long already with
  // what came before it (a CR last of that may still be the line's end).
  Status cut_short() const {
    const std::size_t seen = fail_at_ - line_start_ - (t_[fail_at_ - 1] == '\r');
    return seen > longest_ ? Status::TooLong : Status::Failed;
  }

  std::string_view t_;
  std::size_t longest_;
  std::size_t width_;
  std::size_t fail_at_;
  std::size_t pos_ = 0;
  std::size_t line_start_ = 0;
  std::size_t lines_ = 0;
  bool passing_ = false;
  std::size_t rest_at_ = 0;  // the rest of a cut line is looked at from here
};

struct Run {
  textio::LineWindow& w;
  Source& src;
  Reference& ref;
  std::string_view line;  // the last line read, still valid after a test of its rest
  std::string copy;
  bool just_read = false;  // nothing but tests of the rest since the read

  // Makes an operation again after each interrupt of a read it made.
  template <class Op>
  auto retried(Op op) {
    for (;;) {
      try {
        return op();
      } catch (const Interrupt&) {
      }
    }
  }

  // One operation; false when it ended the run (a failure or a line too long).
  bool step(std::uint8_t op) {
    const unsigned arg = op >> 3;
    if ((op & 7) != 4) just_read = false;
    switch (op & 7) {
      case 0:
      case 1: return read(arg & 1);
      case 2: {
        bool end = false, want = false;
        if (!w.held_end(end)) {
          const Status s = retried([&] { return w.at_end(src, end); });
          check(s == ref.at_end(want));
          if (s != Status::Line) return false;
        } else {
          check(ref.at_end(want) == Status::Line);
        }
        check(end == want);
        return true;
      }
      case 3:
        w.backspace(src);
        ref.backspace();
        return true;
      case 4: {
        const std::string_view blanks = arg & 1 ? " \t" : " ";
        bool blank = false, want = false;
        const Status s = retried([&] { return w.rest_is_blank(src, blanks, blank); });
        check(s == ref.rest_is_blank(blanks, want));
        if (s != Status::Line) return false;
        check(blank == want);
        check(!just_read || line == copy);
        return true;
      }
      case 5:
        w.set_width(arg == 31 ? kNever : arg + 1);
        ref.set_width(arg == 31 ? kNever : arg + 1);
        return true;
      case 6:
        w.reset();
        src.seek(0);
        ref.rewind();
        return true;
      default: return read(true);
    }
  }

  bool read(bool held_first) {
    std::string_view want;
    const Status expected = ref.read(want);
    Status s = Status::Line;
    if (!held_first || !w.take_held_line(line)) s = retried([&] { return w.next_line(src, line); });
    check(s == expected);
    if (s != Status::Line) return false;
    check(line == want);
    check(w.line_number() == ref.lines());
    copy = line;
    just_read = true;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  const std::size_t chunk = 1 + data[0] % 16;
  const std::size_t longest = 1 + data[1] % 64;
  const std::size_t piece = 1 + data[2] % 32;
  const std::uint8_t mask = data[3];
  const std::size_t ops = std::min<std::size_t>(data[5], size - 6);
  const std::uint8_t* op = data + 6;
  const std::string_view text(reinterpret_cast<const char*>(op + ops), size - 6 - ops);
  const std::size_t fail_at = data[4] < 128 ? kNever : (data[4] - 128u) * text.size() / 127;

  textio::LineWindow w(longest, chunk);
  Source src(text, piece, mask, fail_at);
  Reference ref(text, longest, fail_at);
  Run run{w, src, ref, {}, {}, false};
  for (std::size_t i = 0; i < ops; ++i)
    if (!run.step(op[i])) break;
  return 0;
}
