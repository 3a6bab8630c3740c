// The reading window of a channel: lines taken from a byte source through a
// window that moves along it, so that memory grows neither with the source
// nor with a line. A line is held up to the window's width; the rest of a
// longer line is passed over unread, a window at a time, by the next
// operation.
//
// Where a line ends is decided in one place (scan): at an LF, a CR just
// before it being part of the line end. A CR that is the last byte of the
// source is a character of the last line. No line may be longer than the
// window's `longest` characters, however it ends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "textio/bytes.hpp"

namespace textio {

// Where the window's bytes come from: a file, a pipe, the console, a text.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes into p: how many (at least 1), 0 at the end, -1 on an
  // error. It may throw (an interrupt while it waits): no line is then taken
  // and no byte lost, and the operation that asked can be made again with the
  // outcome it would have had.
  virtual long read(char* p, std::size_t n) = 0;
  // The next read starts at `offset`; false when the source cannot go back.
  virtual bool seek(std::uint64_t offset) = 0;
};

// A text held in memory, given at most `piece` bytes a read as a pipe gives
// it: the tests' standard input, and the window's own tests.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text, std::size_t piece = std::string::npos)
      : text_(std::move(text)), piece_(piece) {}
  long read(char* p, std::size_t n) override;
  bool seek(std::uint64_t offset) override;
  std::size_t position() const { return pos_; }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t pos_ = 0;
};

class LineWindow {
 public:
  enum class Status {
    Line,     // done: a line taken, passed over, or looked at
    End,      // no line left
    Failed,   // the source failed: from then on, so does every read that needs more of it
    TooLong,  // a line longer than `longest` characters
  };

  // `longest`: the longest line any read holds or passes over, also the
  // widest width. `chunk`: what one read of the source asks for at least.
  LineWindow(std::size_t longest, std::size_t chunk) : longest_(longest), chunk_(chunk), width_(longest) {}

  // How many characters of a line a read keeps, from 1 to `longest`.
  void set_width(std::size_t width);
  // Back to the state of a fresh open, the width kept: the next read starts
  // at the source's beginning (the caller starts the source again).
  void reset();

  // The next line when the window holds it whole and it fits the width:
  // the common case, with no source at hand. False (nothing taken) otherwise.
  bool take_held_line(std::string_view& line) {
    if (passing_) return false;
    const LineEnd e = scan(0, std::min(held(), width_ + 2), false);  // a kept line, its CR, its LF
    if (!e.found || e.content > width_) return false;
    take(e, line);
    return true;
  }

  // The next line, after the rest of a cut line is passed over: all of it,
  // or its first `width` characters with the rest left to pass over. The
  // view stays valid until the next operation; a cut line's until the next
  // read, backspace or reset.
  Status next_line(ByteSource& src, std::string_view& line);

  // Passes over the rest of a cut line, if there is one.
  Status pass_rest(ByteSource& src);

  // Whether the characters of a cut line past the width are all among
  // `blanks` (true when the line was not cut). Stops at the first that is
  // not, without reading on; the next operation passes over the rest.
  Status rest_is_blank(ByteSource& src, std::string_view blanks, bool& blank);

  // The end-of-file test: true when nothing is left after the read position,
  // or only what begins with Ctrl-Z CR LF. held_end decides it from the
  // window alone when it can (false: at_end must read); at_end passes over
  // the rest of a cut line and reads as far as it needs.
  bool held_end(bool& end) const {
    if (passing_ || held() < kEndMark.size()) return false;
    end = shows_end();
    return true;
  }
  Status at_end(ByteSource& src, bool& end);

  // Back to the start of the last line taken: in the window, or by a seek
  // of the source when the line has left it (a source that cannot go back
  // stays where it is). Nothing happens before the first line is taken.
  void backspace(ByteSource& src);

  // Lines taken since the open (less those gone back over): the number of
  // the last line taken.
  std::uint64_t line_number() const { return line_number_; }

 private:
  static constexpr std::string_view kEndMark{"\x1a\r\n", 3};

  // The line at the read position, as far as the first n characters from
  // there show it.
  struct LineEnd {
    std::size_t content;  // characters of the line
    std::size_t length;   // characters to take: the line's, and its end when found
    bool found;           // the line's end is among the n characters
    bool whole;           // found, or nothing follows the n characters
  };

  // The one line-end scan, over the n characters at the read position (the
  // first `from` of them known to hold no LF). A CR last of the n may be the
  // start of a CR LF, and is left out of the line until what follows it is
  // known: `complete` says nothing does.
  LineEnd scan(std::size_t from, std::size_t n, bool complete) const {
    const char* p = base();
    const void* lf = n > from ? std::memchr(p + from, '\n', n - from) : nullptr;
    if (lf) {
      const std::size_t i = static_cast<std::size_t>(static_cast<const char*>(lf) - p);
      return {i - (i > 0 && p[i - 1] == '\r'), i + 1, true, true};
    }
    const std::size_t content = n - (n > 0 && p[n - 1] == '\r' && !complete);
    return {content, content, false, complete};
  }

  const char* base() const { return window_.data() + begin_; }
  std::size_t held() const { return window_.size() - begin_; }
  // Characters of the current line behind the read position.
  std::uint64_t passed() const { return offset_ + begin_ - line_start_; }
  bool shows_end() const {
    return held() == 0 || (held() >= kEndMark.size() && std::string_view(base(), kEndMark.size()) == kEndMark);
  }

  void take(const LineEnd& e, std::string_view& line) {
    line = std::string_view(base(), e.content);
    begin_line();
    begin_ += e.length;
  }
  void begin_line() {
    line_start_ = offset_ + begin_;
    ++line_number_;
  }

  Status take_line(ByteSource& src, std::string_view& line);
  // Passes over the rest of a cut line; with `blanks`, stops at the first
  // character not among them (blank false).
  Status pass(ByteSource& src, const std::string_view* blanks, bool& blank);
  bool fill(ByteSource& src);

  std::size_t longest_;
  std::size_t chunk_;
  std::size_t width_;
  Bytes window_;  // window_[begin_, size) not yet taken
  std::size_t begin_ = 0;
  std::uint64_t offset_ = 0;       // source offset of window_[0]
  std::uint64_t line_start_ = 0;   // source offset of the last line taken
  std::uint64_t line_number_ = 0;  // lines taken since the open
  std::string kept_;               // a cut line's first `width` characters
  bool passing_ = false;           // the rest of a cut line is still ahead
  bool at_end_ = false;            // the source said it has no more
  bool failed_ = false;            // the source failed
};

}  // namespace textio
