/*
 * Tests free-format reading. read_text takes values from a string into targets of several kinds,
 * read_list takes them record by record from an open channel, and read_a fills a text from a
 * fixed-width A field. Each test checks what a read leaves in its targets and the status it gives.
 * The status is zero on success, positive on a bad value and -1 when the data runs out; with no
 * status pointer, a RunFailure is thrown instead.
 */
#include "textio/list_read.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

using textio::read_list;
using textio::read_text;
using textio::Text;

// A slash ends the read and leaves the later targets as they were. 2*9 gives two targets the value
// 9, while 2* followed by a blank is two empty values, so a and b keep -1 and c gets 8.
TEST(ListReadText, SeparatorsEmptyValuesAndSlash) {
  std::int32_t a = -1, b = -1, c = -1;
  int st = 0;
  read_text("5,,7", &st, a, b);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, -1);  // empty value: unchanged

  a = b = c = -1;
  read_text(" 1 , 2\t3", &st, a, b, c);
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(1, 2, 3));

  a = b = c = -1;
  read_text("4/ 5 6", &st, a, b, c);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(4, -1, -1));

  a = b = c = -1;
  read_text("2*9 1", &st, a, b, c);
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(9, 9, 1));

  a = b = c = -1;
  read_text("2* 8", &st, a, b, c);
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(-1, -1, 8));

  a = b = -1;
  read_text(",3", &st, a, b);  // a leading comma is an empty first value
  EXPECT_EQ(std::tie(a, b), std::make_tuple(-1, 3));
}

// A doubled quote inside a quoted value gives one quote, and a shorter value is padded with blanks
// to the text's length. An unquoted value ends at a slash, so "ab/cd" gives only ab.
TEST(ListReadText, TextsQuotesAndCutting) {
  Text<4> t;
  Text<10> u;
  int st = 0;
  read_text("\"Name\",12,x", &st, t);
  EXPECT_EQ(t.view(), "Name");
  read_text("'it''s a' next", &st, u);
  EXPECT_EQ(u.view(), "it's a    ");
  read_text("abcdefgh", &st, t);
  EXPECT_EQ(t.view(), "abcd");
  read_text("ab/cd", &st, u);
  EXPECT_EQ(u.trimmed(), "ab");
}

TEST(ListReadText, NumbersAndFailures) {
  float f = 0;
  double d = 0;
  std::int32_t i = 0, j = 0;
  int st = 0;
  read_text("-9999.9 1.5E2", &st, f, d);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(f, -9999.9f);
  EXPECT_EQ(d, 150.0);
  read_text("+3.5e1", &st, f);
  EXPECT_EQ(f, 35.0f);
  read_text(".5", &st, f);
  EXPECT_EQ(f, 0.5f);

  i = j = 7;
  read_text("3 abc", &st, i, j);
  EXPECT_GT(st, 0);
  EXPECT_EQ(i, 3);  // read before the failure: kept
  EXPECT_EQ(j, 7);  // the target in error keeps its value

  const char* bad_ints[] = {"5051.0", "1e3", "--1", "+", "x1", "\"12\""};
  for (const char* s : bad_ints) {
    i = 0;
    read_text(s, &st, i);
    EXPECT_GT(st, 0) << s;
  }
  const char* bad_reals[] = {"nan", "inf", "1.2.3", "e5", "1e", "-", "."};
  for (const char* s : bad_reals) {
    read_text(s, &st, f);
    EXPECT_GT(st, 0) << s;
  }
  // Three targets but only two values in the text give status -1, and so does a text of blanks
  // only.
  read_text("1 2", &st, i, j, f);
  EXPECT_EQ(st, -1);  // a text that runs out of values: end of data
  read_text("   ", &st, i);
  EXPECT_EQ(st, -1);
}

TEST(ListReadText, FailureWithoutStatusEndsTheRun) {
  std::int32_t i = 0;
  try {
    read_text("abc", nullptr, i);
    FAIL();
  } catch (const textio::RunFailure& f) {
    // Without a status pointer the failure is thrown; for an unreadable integer either of these
    // two numbers is accepted.
    EXPECT_TRUE(f.number == 59 || f.number == 64);
  }
  try {
    read_text("", nullptr, i);
    FAIL();
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(f.number, 24);
  }
}

class ListReadFile : public testsupport::ScratchTest {};

// Each read_list starts at a new record and drops what is left of the last record it used. So 7 8
// 9 are taken across three lines, skipping the empty ones, while 11 and 12 are lost.
TEST_F(ListReadFile, ReadsSpanLinesAndDropTheRest) {
  testsupport::write_file("in.txt", "\"Name\",12,x\r\n7 8\r\n\r\n\r\n9\r\n10 11 12\n13");
  textio::open(30, "in.txt", textio::OpenStatus::Old);
  Text<8> name;
  std::int32_t a = 0, b = 0, c = 0;
  read_list(30, nullptr, name);
  EXPECT_EQ(name.trimmed(), "Name");
  read_list(30, nullptr, a, b, c);  // empty lines count for nothing
  EXPECT_EQ(std::tie(a, b, c), std::make_tuple(7, 8, 9));
  read_list(30, nullptr, a);  // 11 and 12 are dropped
  EXPECT_EQ(a, 10);
  read_list(30, nullptr, a);
  EXPECT_EQ(a, 13);
  int st = 0;
  read_list(30, &st, a);
  EXPECT_EQ(st, -1);
}

TEST_F(ListReadFile, FixedAField) {
  Text<10> t;
  textio::read_a("abc", 128, t);
  // With a width of 16 the text gets the last ten of the sixteen characters, and with a width of 5
  // it gets the first five padded with blanks.
  EXPECT_EQ(t.view(), "          ");  // A128 into a text of 10 takes its last 10 characters
  textio::read_a("abcdefghijklmnop", 16, t);
  EXPECT_EQ(t.view(), "ghijklmnop");
  textio::read_a("abcdefghijklmnop", 5, t);
  EXPECT_EQ(t.view(), "abcde     ");
}

}  // namespace
