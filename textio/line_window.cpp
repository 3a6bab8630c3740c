#include "textio/line_window.hpp"

#include <algorithm>

namespace textio {
namespace {

// Room a window keeps for the next source after a reset.
constexpr std::size_t kKeepRoom = std::size_t{1} << 20;

// How many of the first n characters at p are among `blanks`.
std::size_t blanks_before_text(const char* p, std::size_t n, std::string_view blanks) {
  std::size_t i = 0;
  while (i < n && blanks.find(p[i]) != std::string_view::npos) ++i;
  return i;
}

}  // namespace

long TextSource::read(char* p, std::size_t n) {
  const std::size_t k = std::min({n, piece_, text_.size() - pos_});
  text_.copy(p, k, pos_);
  pos_ += k;
  return static_cast<long>(k);
}

bool TextSource::seek(std::uint64_t offset) {
  pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, text_.size()));
  return true;
}

void LineWindow::set_width(std::size_t width) { width_ = std::clamp<std::size_t>(width, 1, longest_); }

void LineWindow::reset() {
  window_.clear();
  if (window_.capacity() > kKeepRoom) window_.release();
  begin_ = 0;
  offset_ = line_start_ = line_number_ = 0;
  passing_ = at_end_ = failed_ = false;
}

// More of the source into the window, after what it holds (the bytes already
// taken go first); false at the end of the source or when it fails. A read
// that throws leaves the window holding what it held.
bool LineWindow::fill(ByteSource& src) {
  if (at_end_ || failed_) return false;
  offset_ += begin_;
  window_.drop_front(begin_);
  begin_ = 0;
  char* p = window_.room(chunk_);
  const long got = src.read(p, window_.capacity() - window_.size());
  if (got > 0) {
    window_.grew(static_cast<std::size_t>(got));
    return true;
  }
  // Half a file is no file: a reader must not take what came before a device
  // error for the whole of it.
  (got == 0 ? at_end_ : failed_) = true;
  return false;
}

LineWindow::Status LineWindow::next_line(ByteSource& src, std::string_view& line) {
  const Status s = pass_rest(src);
  return s == Status::Line ? take_line(src, line) : s;
}

// The window is filled until it shows the line's end within the width, or
// more than the width holds.
LineWindow::Status LineWindow::take_line(ByteSource& src, std::string_view& line) {
  const std::size_t look = width_ + 2;  // a kept line, its CR, its LF
  std::size_t scanned = 0;
  LineEnd e{};
  for (;;) {
    const std::size_t n = std::min(held(), look);
    e = scan(scanned, n, at_end_ && n == held());
    if (e.found || n == look || at_end_) break;
    scanned = n;
    if (!fill(src) && failed_) return Status::Failed;
  }
  if (held() == 0) return Status::End;
  if (e.whole && e.content <= width_) {
    take(e, line);
    return Status::Line;
  }
  begin_line();
  if (width_ == longest_) return Status::TooLong;
  // The view of a cut line outlives the fills that pass over its rest.
  kept_.assign(base(), width_);
  begin_ += width_;
  passing_ = true;
  line = kept_;
  return Status::Line;
}

LineWindow::Status LineWindow::pass_rest(ByteSource& src) {
  bool blank = true;
  return pass(src, nullptr, blank);
}

LineWindow::Status LineWindow::rest_is_blank(ByteSource& src, std::string_view blanks, bool& blank) {
  return pass(src, &blanks, blank);
}

LineWindow::Status LineWindow::pass(ByteSource& src, const std::string_view* blanks, bool& blank) {
  blank = true;
  while (passing_) {
    const LineEnd e = scan(0, held(), at_end_);
    if (blanks) {
      const std::size_t n = blanks_before_text(base(), e.content, *blanks);
      if (n < e.content) {
        // Text, which the next operation passes over with the rest; the
        // line holds passed() + 1 characters at least.
        begin_ += n;
        blank = false;
        return passed() >= longest_ ? Status::TooLong : Status::Line;
      }
    }
    const std::uint64_t seen = passed() + e.content;
    begin_ += e.length;
    if (seen > longest_) return Status::TooLong;
    if (e.whole) {
      passing_ = false;
    } else if (!fill(src) && failed_) {
      return Status::Failed;
    }
  }
  return Status::Line;
}

LineWindow::Status LineWindow::at_end(ByteSource& src, bool& end) {
  const Status s = pass_rest(src);
  if (s != Status::Line) return s;
  while (held() < kEndMark.size() && fill(src)) {
  }
  if (held() < kEndMark.size() && failed_) return Status::Failed;
  end = shows_end();
  return Status::Line;
}

void LineWindow::backspace(ByteSource& src) {
  if (line_number_ == 0) return;
  if (line_start_ < offset_) {
    // The line has left the window: the source is read again from its start.
    if (!src.seek(line_start_)) return;
    window_.clear();
    begin_ = 0;
    offset_ = line_start_;
    at_end_ = false;
  } else {
    begin_ = static_cast<std::size_t>(line_start_ - offset_);
  }
  passing_ = false;
  --line_number_;
}

}  // namespace textio
