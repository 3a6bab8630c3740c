// A target that takes its own failure: the read goes on past a value that
// target cannot take, instead of ending there.
#include <gtest/gtest.h>

#include "textio/list_read.hpp"

namespace {

TEST(ListReadFailedTarget, BadValueCostsOnlyItsOwnTarget) {
  float a = -1.0f, b = -1.0f, c = -1.0f;
  bool b_failed = false;
  textio::Target ts[] = {textio::target(a), textio::target(b), textio::target(c)};
  ts[1].failed = &b_failed;
  int st = 0;
  textio::read_list_text("1.5 M 2.5", ts, &st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(b_failed);
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, -1.0f);  // left as it was
  EXPECT_EQ(c, 2.5f);

  // An empty value is not a failure; a failure of an unmarked target still ends the read.
  b_failed = false;
  a = b = c = -1.0f;
  textio::read_list_text("x,,3", ts, &st);
  EXPECT_EQ(st, 59);
  EXPECT_FALSE(b_failed);
  EXPECT_EQ(c, -1.0f);
  textio::read_list_text("1,,3", ts, &st);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(b_failed);
  EXPECT_EQ(b, -1.0f);
  EXPECT_EQ(c, 3.0f);
}

}  // namespace
