// Records laid out in place in a channel's buffer: lines longer than the
// room a record starts with, many records across the points where a full
// buffer is written out, and a buffer that cannot be written, which must end
// the run with failure 38 from wherever the next record begins, never from a
// builder's destructor (where a failure would abort the program).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/fixed.hpp"
#include "textio/format.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace {

using testsupport::read_file;

class RecordOutput : public testsupport::ScratchTest {};

TEST_F(RecordOutput, LongAndManyRecordsArriveWhole) {
  textio::open(60, "out.txt", textio::OpenStatus::Unknown);
  std::string want;
  // A table row of 999 cells grows its room many times over.
  {
    textio::FixedRecord row(60);
    row.x(20);
    want += std::string(20, ' ');
    for (int j = 0; j < 999; ++j) {
      const float v = static_cast<float>(j % 77) * 1.25f - 40.0f;
      row.f(v, 10, 2);
      textio::put_f(want, v, 10, 2);
    }
  }
  want += "\r\n";
  // Enough short records and free-format lines to fill the buffer a few
  // times over, with texts of all lengths among them.
  for (int i = 0; i < 30000; ++i) {
    textio::FixedRecord(60).a("evening", 10).i(i, 5).f(static_cast<float>(i) / 8.0f, 10, 2);
    want += "   evening";
    textio::put_i(want, i, 5);
    textio::put_f(want, static_cast<float>(i) / 8.0f, 10, 2);
    want += "\r\n";
    const std::string text(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
    textio::write_list(60, static_cast<std::int16_t>(i % 3000), text);
    std::string line = " ";
    textio::put_i(line, i % 3000, 7);
    line += " ";  // a text after a number, even an empty one
    // A text too long for what is left of the line starts a new one, and
    // one longer than a whole line is cut into lines of 80 columns.
    std::string rest = text;
    if (line.size() + rest.size() > 80) {
      want += line + "\r\n";
      line = " ";
    }
    while (line.size() + rest.size() > 80) {
      want += line + rest.substr(0, 80 - line.size()) + "\r\n";
      rest.erase(0, 80 - line.size());
      line = " ";
    }
    want += line + rest + "\r\n";
  }
  textio::close(60);
  EXPECT_TRUE(read_file("out.txt") == want);
}

// An internal write lays its record out in its own text, grown the way a
// channel's record is: a long one keeps every field, and a field too narrow
// names the internal unit.
TEST_F(RecordOutput, AnInternalWriteGrowsLikeAChannelRecord) {
  textio::FixedText t;
  std::string want;
  for (int j = 0; j < 999; ++j) {
    const float v = static_cast<float>(j % 77) * 1.25f - 40.0f;
    t.f(v, 10, 2);
    textio::put_f(want, v, 10, 2);
  }
  t.i(123456, 3).lit("end");
  want += "***end";
  testing::internal::CaptureStderr();
  t.finish();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "forrtl: error (63): output conversion error, unit -5, file internal\n");
  EXPECT_TRUE(t.str() == want);
}

TEST_F(RecordOutput, AFullDeviceFailsTheRunFromTheNextRecord) {
  int st = 0;
  textio::open(61, "/dev/full", textio::OpenStatus::Unknown, &st);
  ASSERT_EQ(st, 0);
  // Free-format lines and fixed records alike: the buffer fills, and the
  // record after that finds it cannot be written.
  for (auto write : {+[](int i) { textio::write_list(61, "line", i); },
                     +[](int i) { textio::FixedRecord(61).a("line", 10).i(i, 12); }}) {
    try {
      for (int i = 0; i < 100000; ++i) write(i);
      FAIL() << "a full device must not look like success";
    } catch (const textio::RunFailure& f) {
      EXPECT_EQ(textio::failure_line(f), "forrtl: severe (38): error during write, unit 61, file /dev/full");
    }
  }
  textio::reset_for_tests();
}

}  // namespace
