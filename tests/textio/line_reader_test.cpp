// Reading lines through a window that moves along the file: lines that
// cross the window's edges, lines cut to a width with the rest passed over,
// the test for text past the width, going back a line, the end-of-file test,
// and the longest line any read takes, however it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/line_window.hpp"
#include "textio/run_end.hpp"

namespace {

using testsupport::write_file;
using textio::kMaxRecordLength;
using Status = textio::LineWindow::Status;

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kChunk = std::size_t{1} << 16;

// An interrupt while a read waits.
struct Interrupt {};

// A text read at most `piece` bytes at a time, which fails once `fail_at`
// bytes are read; with `interrupting`, every other read throws before it
// reads anything. Unless `seekable`, it cannot go back, as a pipe cannot.
class Pieces final : public textio::TextSource {
 public:
  Pieces(const std::string& text, std::size_t piece, std::size_t fail_at, bool interrupting, bool seekable)
      : TextSource(text, piece), fail_at_(fail_at), interrupting_(interrupting), seekable_(seekable) {}
  long read(char* p, std::size_t n) override {
    if (interrupting_ && calls_++ % 2 == 0) throw Interrupt{};
    if (position() >= fail_at_) return -1;
    return TextSource::read(p, std::min(n, fail_at_ - position()));
  }
  bool seek(std::uint64_t offset) override { return seekable_ && TextSource::seek(offset); }

 private:
  std::size_t fail_at_;
  bool interrupting_;
  bool seekable_;
  std::size_t calls_ = 0;
};

struct Row {
  const char* what;
  // The text: head, then `repeat` times `fill`, then tail.
  std::string head;
  std::size_t repeat;
  char fill;
  std::string tail;
  std::size_t width;
  std::size_t chunk;  // what the window asks a read for at least
  std::size_t piece;  // what a read gives at most
  // r: read a line, e: end-of-file test, b: backspace, z: rewind,
  // k: is the rest of the line blank (blanks only), t: the same, tabs blank too.
  std::string ops;
  // [line] for a line (#N for a line of N > 32 characters; CR and control
  // characters escaped), T/F for the end-of-file test, +/- for the rest's
  // test, <end>, <failed>, <too long> for the other outcomes.
  std::string trace;
  std::size_t fail_at = kNever;
  std::size_t longest = kMaxRecordLength;
  bool seekable = true;
};

std::string shown(std::string_view line) {
  if (line.size() > 32) return "[#" + std::to_string(line.size()) + "]";
  std::string s = "[";
  for (char c : line) {
    if (c == '\r') {
      s += "\\r";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
      s += hex;
    } else {
      s += c;
    }
  }
  return s + "]";
}

std::string shown(Status s) {
  switch (s) {
    case Status::Line: return "";
    case Status::End: return "<end>";
    case Status::Failed: return "<failed>";
    case Status::TooLong: return "<too long>";
  }
  return "?";
}

// One operation's part of the trace; `line` and `copy` keep the last line read.
std::string step(textio::LineWindow& w, textio::ByteSource& src, char op, std::string_view& line, std::string& copy) {
  bool yes = false;
  Status s = Status::Line;
  switch (op) {
    case 'r':
      s = w.next_line(src, line);
      if (s != Status::Line) return shown(s);
      copy = line;
      return shown(line);
    case 'e': s = w.at_end(src, yes); break;
    case 'k': s = w.rest_is_blank(src, " ", yes); break;
    case 't': s = w.rest_is_blank(src, " \t", yes); break;
    case 'b': w.backspace(src); return "";
    case 'z':
      w.reset();
      src.seek(0);
      return "";
  }
  if (s != Status::Line) return shown(s);
  if (op == 'e') return yes ? "T" : "F";
  // The line the read gave is still there after the rest was looked at.
  EXPECT_EQ(line, copy);
  return yes ? "+" : "-";
}

std::string run(const Row& row, const std::string& text, bool interrupting) {
  Pieces src(text, row.piece, row.fail_at, interrupting, row.seekable);
  textio::LineWindow w(row.longest, row.chunk);
  w.set_width(row.width);
  std::string trace;
  std::string_view line;
  std::string copy;
  for (char op : row.ops) {
    for (;;) {
      try {
        trace += step(w, src, op, line, copy);
        break;
      } catch (const Interrupt&) {
        // Made again: an interrupted read takes nothing and loses nothing.
      }
    }
  }
  return trace;
}

TEST(LineWindow, Operations) {
  const std::size_t M = kMaxRecordLength;
  const std::string rest = "12345678";  // what a width of 8 keeps
  const Row rows[] = {
      {"a cut line, then backspace", "abcdefgh\r\nnext\r\n", 0, 0, "", 4, 4, 4, "rbrre", "[abcd][abcd][next]T"},
      {"backspace after the line left the window", "", 100, 'a', "\r\nb\r\n", 10, 8, 8, "rebrre",
       "[aaaaaaaaaa]F[aaaaaaaaaa][b]T"},
      {"backspace after the end-of-file test", "one\ntwo\n", 0, 0, "", M, 4, 4, "brrebre", "[one][two]T[two]T"},
      {"the same, the last line without an end", "one\ntwo", 0, 0, "", M, 4, 4, "rrebre", "[one][two]T[two]T"},
      {"rewind", "one\ntwo\n", 0, 0, "", M, 4, 4, "rrzre", "[one][two][one]F"},
      // A source that cannot go back (a pipe): a line the window still
      // holds is read again, even one that begins the window; one that has
      // left it is not.
      {"backspace without a seek, the line at the window's start", "ab\n", 0, 0, "cd\nef\n", M, 3, 3, "rrbrr",
       "[ab][cd][cd][ef]", kNever, M, false},
      {"backspace without a seek, the line gone", "", 100, 'a', "\r\nb\r\n", 10, 8, 8, "rebr", "[aaaaaaaaaa]F[b]",
       kNever, M, false},
      {"Ctrl-Z CR LF ends the file", "a\r\n\x1a\r\nmore\r\n", 0, 0, "", M, 2, 2, "ere", "F[a]T"},
      {"Ctrl-Z CR without LF is a line", "a\r\n\x1a\r", 0, 0, "", M, 2, 2, "erere", "F[a]F[\\x1a\\r]T"},
      {"an empty line before the end", "a\r\n\r\n", 0, 0, "", M, 2, 2, "rerere", "[a]F[]T<end>T"},
      {"CR last in the window, LF in the next", "abc\r\nd\n", 0, 0, "", M, 4, 4, "rre", "[abc][d]T"},
      {"a CR inside a line is a character", "a\rb\r\nc\r", 0, 0, "", M, 2, 2, "rre", "[a\\rb][c\\r]T"},

      {"16 MiB ending LF, whole", "", M, 'x', "\nx\n", M, kChunk, kNever, "rre", "[#16777216][x]T"},
      {"16 MiB ending CR LF, whole", "", M, 'x', "\r\nx\n", M, kChunk, kNever, "rre", "[#16777216][x]T"},
      {"16 MiB ending LF, cut", "", M, 'x', "\nx\n", 512, kChunk, kNever, "rre", "[#512][x]T"},
      // The first line puts the CR last in a read, its LF first in the next.
      {"16 MiB ending CR LF, cut", std::string(kChunk - 2, 'h') + "\n", M, 'x', "\r\nx\n", 512, kChunk, kChunk, "rrre",
       "[#512][#512][x]T"},
      {"one more, ending LF, whole", "", M + 1, 'x', "\nx\n", M, kChunk, kNever, "r", "<too long>"},
      {"one more, ending CR LF, whole", "", M + 1, 'x', "\r\nx\n", M, kChunk, kNever, "r", "<too long>"},
      {"one more, ending LF, cut", "", M + 1, 'x', "\nx\n", 512, kChunk, kNever, "rr", "[#512]<too long>"},
      {"one more, ending CR LF, cut", std::string(kChunk - 3, 'h') + "\n", M + 1, 'x', "\r\nx\n", 512, kChunk, kChunk,
       "rrr", "[#512][#512]<too long>"},
      {"one more at the end of the text: its CR is a character", "", M, 'x', "\r", 512, kChunk, kNever, "re",
       "[#512]<too long>"},
      {"the end-of-file test passes over the rest", "", M + 1, 'x', "\n", 512, kChunk, kNever, "re",
       "[#512]<too long>"},
      {"blanks to the bound", "x", M - 1, ' ', "\r\ny\n", 1, kChunk, kNever, "rkre", "[x]+[y]T"},
      {"blanks past the bound", "x", M, ' ', "\r\nnext\n", 1, kChunk, kNever, "rk", "[x]<too long>"},
      {"text past the bound", "x", M, ' ', "y\n", 1, kChunk, kNever, "rk", "[x]<too long>"},
      {"text just past the bound", "x", M - 1, ' ', "y\n", 1, kChunk, kNever, "rk", "[x]<too long>"},
      {"text within the bound, the line too long", "x", M - 2, ' ', "yz\n", 1, kChunk, kNever, "rkr", "[x]-<too long>"},
      // The same bound, small: a CR LF across the window's edge.
      {"a short bound, CR LF across the edge", "12345678\r\nx\n", 0, 0, "", 2, 9, 9, "rre", "[12][x]T", kNever, 8},
      {"a short bound, one more", "123456789\r\nx\n", 0, 0, "", 2, 9, 9, "rr", "[12]<too long>", kNever, 8},
      {"a short bound, one more, whole", "123456789\r\nx\n", 0, 0, "", 8, 9, 9, "r", "<too long>", kNever, 8},

      {"nothing past the width", rest, 0, 0, "\nnext\r\n", 8, 16, 16, "rkre", "[12345678]+[next]T"},
      {"blanks past the width", rest, 3, ' ', "\nnext\r\n", 8, 16, 16, "rkre", "[12345678]+[next]T"},
      {"blanks, then the CR of the line end", rest, 3, ' ', "\r\nnext\r\n", 8, 16, 16, "rkre", "[12345678]+[next]T"},
      {"blanks beyond the window", rest, 100, ' ', "\nnext\r\n", 8, 16, 16, "rkre", "[12345678]+[next]T"},
      {"text beyond the window", rest, 100, ' ', "x\nnext\r\n", 8, 16, 16, "rkkre", "[12345678]--[next]T"},
      {"a tab is text", rest, 2, ' ', "\t\nnext\r\n", 8, 16, 16, "rkre", "[12345678]-[next]T"},
      {"unless tabs are blanks", rest, 2, ' ', "\t\nnext\r\n", 8, 16, 16, "rtre", "[12345678]+[next]T"},
      {"a CR inside the line is text", rest, 1, ' ', "\r \nnext\r\n", 8, 16, 16, "rkre", "[12345678]-[next]T"},
      {"a CR last in the window, its LF in the next", rest, 7, ' ', "\r\nnext\r\n", 8, 16, 16, "rkre",
       "[12345678]+[next]T"},
      {"blanks to the end of the text", rest, 1, ' ', "\t ", 8, 16, 16, "rte", "[12345678]+T"},
      {"a CR at the end of the text is text", rest, 2, ' ', "\r", 8, 16, 16, "rke", "[12345678]-T"},
      {"nothing to look at after a whole line", "abc\nd\n", 0, 0, "", 8, 16, 16, "rkr", "[abc]+[d]"},

      {"a read error", "one\ntwo\n", 0, 0, "", M, 4, 4, "rrer", "[one]<failed><failed><failed>", 5},
      {"a read error after a cut line", "abcdefgh\nx\n", 0, 0, "", 2, 4, 4, "rr", "[ab]<failed>", 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string text = row.head + std::string(row.repeat, row.fill) + row.tail;
    EXPECT_EQ(run(row, text, false), row.trace);
    EXPECT_EQ(run(row, text, true), row.trace) << "interrupted";
  }
}

class LineReader : public testsupport::ScratchTest {};

// The lines of `text` as a read of width `width` gives them: the line end
// removed (with a CR just before the LF), then cut to the width.
std::vector<std::string> expected_lines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t nl = text.find('\n', at);
    std::string line = text.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
    if (nl != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, width));
    at = nl == std::string::npos ? text.size() : nl + 1;
  }
  return lines;
}

std::vector<std::string> read_all(const std::string& text, std::size_t width) {
  write_file("f.txt", text);
  textio::open(40, "f.txt", textio::OpenStatus::Old);
  if (width != kMaxRecordLength) textio::set_line_width(40, width);
  std::vector<std::string> lines;
  std::string_view line;
  while (!textio::eof(40) && textio::read_line(40, line)) lines.emplace_back(line);
  textio::close(40);
  return lines;
}

// Lines of every length around the channels' 64 KiB window and the widths,
// with CRs in every place, through a whole-record channel and through narrow
// ones.
TEST_F(LineReader, EveryLineAsTheFileHoldsIt) {
  std::string text;
  const std::size_t lengths[] = {0, 1, 127, 128, 129, 511, 512, 513, 4000, 65534, 65535, 65536, 65537, 200000, 3};
  char c = 'a';
  for (std::size_t n : lengths) {
    std::string line(n, c);
    if (n > 2) line[n / 2] = '\r';  // a CR inside a line is one of its characters
    text += line + (n % 2 ? "\r\n" : "\n");
    c = c == 'z' ? 'a' : static_cast<char>(c + 1);
  }
  text += "last line without an end\r";
  for (std::size_t width :
       {std::size_t{1}, std::size_t{128}, std::size_t{512}, std::size_t{65536}, std::size_t{70000}, kMaxRecordLength}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(read_all(text, width), expected_lines(text, width));
  }
}

// A channel whose line is too long ends the run, with or without a status
// (a reader that looks at no status would go on for ever), naming the file
// and the line; the rest of a cut line is looked at only by the channel's
// next operation.
TEST_F(LineReader, TooLongALineEndsTheRun) {
  write_file("g.txt", "first\n" + std::string(kMaxRecordLength + 1, 'x') + "\nnext\n");
  std::string_view line;
  for (std::size_t width : {std::size_t{16}, kMaxRecordLength}) {
    SCOPED_TRACE(width);
    textio::open(44, "g.txt", textio::OpenStatus::Old);
    textio::set_line_width(44, width);
    try {
      int st = 0;
      textio::read_line(44, line, &st);
      textio::read_line(44, line, &st);
      EXPECT_LT(width, kMaxRecordLength) << "a whole-record read fails at once";
      EXPECT_FALSE(textio::rest_of_line_is_blank(44));
      textio::read_line(44, line, &st);
      FAIL() << "no failure";
    } catch (const textio::RunFailure& f) {
      EXPECT_EQ(f.number, textio::kRecordTooLong);
      EXPECT_EQ(textio::failure_line(f),
                "forrtl: severe (22): input record too long, unit 44, file g.txt, line 2 is longer than 16777216 "
                "characters");
    }
  }
  // The line that answers the console pause, the same.
  textio::set_stdin_for_tests(std::string(kMaxRecordLength + 1, 'x') + "\n");
  EXPECT_EQ(
      testsupport::run_step([] { textio::pause("go on"); }).failure_line,
      "forrtl: severe (22): input record too long, unit 5, file stdin, line 1 is longer than 16777216 characters");
}

}  // namespace
