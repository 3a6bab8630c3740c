/*
 * Tests free-format writing to channel 20: each write_list call makes one record that begins with
 * a blank and ends in CR LF. The fixture opens out.txt in SetUp, and written() closes the channel
 * so its buffered records reach the file before they are read back. The tests check where lines
 * break: no item may end past column 80, and a text longer than a line is cut into 79-character
 * pieces.
 */
#include "textio/list_write.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"

namespace {

using testsupport::read_file;

class ListWrite : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    textio::open(20, "out.txt", textio::OpenStatus::Unknown);
  }
  std::string written() {
    textio::close(20);
    return read_file("out.txt");
  }
};

// An int32 takes a 12-column field and an int16 an 8-column one. A text after a number gets a
// blank before it ("5 x"), while two texts in a row get none ("ab"). A call with no items gives an
// empty line.
TEST_F(ListWrite, LineShapes) {
  textio::write_list(20, "year_now=", 2010);
  textio::write_list(20, 1, 2);
  textio::write_list(20, 5, "x");
  textio::write_list(20, std::int16_t{7}, true, false);
  textio::write_list(20);
  textio::write_list(20, "a", "b", 1.0f);
  EXPECT_EQ(written(),
            " year_now=        2010\r\n"
            "            1           2\r\n"
            "            5 x\r\n"
            "       7 T F\r\n"
            "\r\n"
            " ab   1.000000    \r\n");
}

// Reals take 15 columns each, so five fill 1 + 5*15 = 76 columns and the sixth starts a new line.
TEST_F(ListWrite, SevenRealsBreakAfterFive) {
  textio::write_list(20, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f);
  std::string s = written();
  auto first = s.substr(0, s.find("\r\n"));
  EXPECT_EQ(first.size(), 76u);
  EXPECT_EQ(s.substr(first.size() + 2), "    6.000000       7.000000    \r\n");
}

// Each kind of number after a text that leaves it to end at column 79, 80
// or 81 (the leading blank is column 1): up to 80 it stays on the line.
TEST_F(ListWrite, NumberItemsEndAtColumnEightyAtMost) {
  struct Kind {
    std::string field;
    void (*write)(const std::string& text);
  };
  const Kind kinds[] = {
      {"        2010", [](const std::string& text) { textio::write_list(20, text, 2010); }},
      {"     -7", [](const std::string& text) { textio::write_list(20, text, std::int16_t{-7}); }},
      {"  -3.100000    ", [](const std::string& text) { textio::write_list(20, text, -3.1f); }},
      {" T", [](const std::string& text) { textio::write_list(20, text, true); }},
  };
  std::string want;
  for (const Kind& k : kinds) {
    for (std::size_t end : {79u, 80u, 81u}) {
      // For the 12-column 2010 field ending at column 80, the text is 80 - 1 - 12 = 67 characters,
      // so blank plus text plus field fill exactly 80. At 81, the field moves to a new line that
      // starts with a blank.
      const std::string text(end - 1 - k.field.size(), 'x');
      k.write(text);
      want += " " + text + (end <= 80 ? "" : "\r\n ") + k.field + "\r\n";
    }
  }
  EXPECT_EQ(written(), want);
}

// 512 characters fill six lines of a blank plus 79 characters, which is 474, and the 38 left go on
// a seventh line.
TEST_F(ListWrite, LongTextIsContinued) {
  std::string text;
  for (int i = 0; i < 512; ++i) text += static_cast<char>('a' + i % 26);
  textio::write_list(20, text);
  std::string s = written();
  std::size_t pos = 0;
  for (int line = 0; line < 6; ++line) {
    std::size_t end = s.find("\r\n", pos);
    EXPECT_EQ(end - pos, 80u);
    EXPECT_EQ(s[pos], ' ');
    EXPECT_EQ(s.substr(pos + 1, 79), text.substr(static_cast<std::size_t>(line) * 79, 79));
    pos = end + 2;
  }
  EXPECT_EQ(s.substr(pos), " " + text.substr(474) + "\r\n");
}

// After " Error opening " only 65 columns are left, so the 80-character name starts a new line.
// That line holds 79 of its characters, and Z begins the next line, followed by the rest of the
// items.
TEST_F(ListWrite, TextThatDoesNotFitStartsANewLine) {
  std::string name(80, 'n');
  name[79] = 'Z';
  textio::write_list(20, "Error opening ", name, " on unit=", 999);
  EXPECT_EQ(written(), " Error opening \r\n " + name.substr(0, 79) + "\r\n Z on unit=         999\r\n");
}

// " abcdefg" would end at column 81, so the first line keeps its trailing blank after the 6, and
// the text alone starts the next line.
TEST_F(ListWrite, TextAfterNumberKeepsItsBlankWhenItWraps) {
  textio::write_list(20, 1, 2, 3, 4, 5, 6, "xy");  // 1 + 6*12 = 73 columns, then " xy" fits
  textio::write_list(20, 1, 2, 3, 4, 5, 6, "abcdefg");
  EXPECT_EQ(written(),
            "            1           2           3           4           5           6 xy\r\n"
            "            1           2           3           4           5           6 \r\n"
            " abcdefg\r\n");
}

}  // namespace
