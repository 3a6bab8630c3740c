// Reading lines through a window that moves along the file: lines that
// cross the window's edges, lines cut to a channel's width with the rest
// passed over, the test for text past the width, going back a line, and the
// longest line any read takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

using testsupport::write_file;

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
  if (width != textio::kMaxRecordLength) textio::set_line_width(40, width);
  std::vector<std::string> lines;
  std::string_view line;
  while (!textio::eof(40) && textio::read_line(40, line)) lines.emplace_back(line);
  textio::close(40);
  return lines;
}

// Lines of every length around the window's 64 KiB and the widths, with
// CRs in every place, through a whole-record channel and through narrow ones.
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
  for (std::size_t width : {std::size_t{1}, std::size_t{128}, std::size_t{512}, std::size_t{65536}, std::size_t{70000},
                            textio::kMaxRecordLength}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(read_all(text, width), expected_lines(text, width));
  }
}

TEST_F(LineReader, TextPastTheWidthIsFoundWithoutReadingOn) {
  struct Case {
    std::string rest;  // what follows the 8 characters the width keeps
    bool blank;
  };
  const Case cases[] = {
      {"", true},
      {"   ", true},
      {"   \r", true},                   // the CR before the line end
      {std::string(100000, ' '), true},  // blanks beyond the window
      {std::string(100000, ' ') + "x", false},
      {"  \t", false},                             // a tab is not a blank here
      {" \r ", false},                             // a CR inside the line is text
      {std::string(65535 - 8, ' ') + "\r", true},  // a CR last in the window, its LF in the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rest.size());
    write_file("f.txt", "12345678" + c.rest + "\nnext\r\n");
    textio::open(41, "f.txt", textio::OpenStatus::Old);
    textio::set_line_width(41, 8);
    std::string_view line;
    ASSERT_TRUE(textio::read_line(41, line));
    EXPECT_EQ(textio::rest_of_line_is_blank(41), c.blank);
    EXPECT_EQ(line, "12345678");  // still what the read gave
    ASSERT_TRUE(textio::read_line(41, line));
    EXPECT_EQ(line, "next");
    EXPECT_TRUE(textio::eof(41));
  }
  // With tabs taken as blanks, and at the end of a file without a line end.
  write_file("f.txt", "12345678 \t ");
  textio::open(41, "f.txt", textio::OpenStatus::Old);
  textio::set_line_width(41, 8);
  std::string_view line;
  ASSERT_TRUE(textio::read_line(41, line));
  EXPECT_TRUE(textio::rest_of_line_is_blank(41, " \t"));
  EXPECT_TRUE(textio::eof(41));
}

// Backspace after the line has left the window goes back in the file.
TEST_F(LineReader, BackspaceAfterTheWindowMovedOn) {
  write_file("f.txt", std::string(100000, 'a') + "\r\nb\r\n");
  textio::open(42, "f.txt", textio::OpenStatus::Old);
  textio::set_line_width(42, 10);
  std::string_view line;
  ASSERT_TRUE(textio::read_line(42, line));
  EXPECT_FALSE(textio::eof(42));  // passes over the rest, moving the window
  textio::backspace(42);
  ASSERT_TRUE(textio::read_line(42, line));
  EXPECT_EQ(line, std::string(10, 'a'));
  ASSERT_TRUE(textio::read_line(42, line));
  EXPECT_EQ(line, "b");
}

// A line longer than any read holds or passes over ends the run, with or
// without a status: a reader that looks at no status would go on for ever.
TEST_F(LineReader, TheLongestLineAnyReadTakes) {
  write_file("f.txt", std::string(textio::kMaxRecordLength, 'x') + "\nnext\n");
  std::string_view line;
  textio::open(43, "f.txt", textio::OpenStatus::Old);
  ASSERT_TRUE(textio::read_line(43, line));
  EXPECT_EQ(line.size(), textio::kMaxRecordLength);

  write_file("g.txt", "first\n" + std::string(textio::kMaxRecordLength + 1, 'x') + "\nnext\n");
  for (std::size_t width : {std::size_t{16}, textio::kMaxRecordLength}) {
    SCOPED_TRACE(width);
    textio::open(44, "g.txt", textio::OpenStatus::Old);
    textio::set_line_width(44, width);
    try {
      int st = 0;
      textio::read_line(44, line, &st);
      textio::read_line(44, line, &st);
      textio::read_line(44, line, &st);
      FAIL() << "no failure";
    } catch (const textio::RunFailure& f) {
      EXPECT_EQ(f.number, textio::kRecordTooLong);
      EXPECT_EQ(textio::failure_line(f),
                "forrtl: severe (22): input record too long, unit 44, file g.txt, line 2 is longer than 16777216 "
                "characters");
    }
  }
}

}  // namespace
