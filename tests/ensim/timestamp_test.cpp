#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/EF_TimeStamp.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/run_end.hpp"

namespace {

using ensim::FrameRecord;
using ensim::TimeStamp;
using testsupport::read_file;

class StampTest : public testsupport::ScratchTest {};

// A stamp whose every field is recognisable, so that a field the parser did
// not reach shows its old value.
TimeStamp preset() { return TimeStamp{11, 12, 13, 14, 15, 16, 17}; }

std::string show(const TimeStamp& s) {
  return std::to_string(s.year) + "/" + std::to_string(s.month) + "/" + std::to_string(s.day) + " " +
         std::to_string(s.hour) + ":" + std::to_string(s.minute) + ":" + std::to_string(s.second) + "." +
         std::to_string(s.fraction);
}

struct StampCase {
  std::string text;
  const char* expect;  // as show() prints it, from preset()
  std::int32_t result;
};

TEST_F(StampTest, ParsesDateAndTimeParts) {
  const StampCase cases[] = {
      {"2004/01/01 01:00:00.000", "2004/1/1 1:0:0.0", 1},
      {"2004/07/15 12:30:45.5", "2004/7/15 12:30:45.5", 1},
      {"2004/07/15 12:30:45.500", "2004/7/15 12:30:45.500", 1},
      // Seconds and fraction are optional and then keep their values.
      {"2004/07/15 12:30:45", "2004/7/15 12:30:45.17", 1},
      {"2004/07/15 12:30", "2004/7/15 12:30:16.17", 1},
      {"2004/7/5 1:2:3.4", "2004/7/5 1:2:3.4", 1},
      // A time alone leaves the date.
      {"12:30:45", "11/12/13 12:30:45.17", 1},
      {"1:2", "11/12/13 1:2:16.17", 1},
      // No range checks: what is written is stored.
      {"2004/07/15 24:00:00.000", "2004/7/15 24:0:0.0", 1},
      {"2004/13/40 10:00", "2004/13/40 10:0:16.17", 1},
      {"2004/-7/05 -1:02", "2004/-7/5 -1:2:16.17", 1},
      // Blanks and tabs around and between the parts.
      {"   2004/07/15     12:30:45.5   ", "2004/7/15 12:30:45.5", 1},
      {"2004/07/15\t12:30:45.5", "2004/7/15 12:30:45.5", 1},
      {"\t2004/07/15 \t 12:30:45.5", "2004/7/15 12:30:45.5", 1},
      // Stops short: what was read stays, the rest keeps its old values.
      {"2004/07/15", "2004/7/13 14:15:16.17", 0},
      {"2004/07/15 12", "2004/7/15 14:15:16.17", 0},
      {"2004/07", "2004/12/13 14:15:16.17", 0},
      {"2004/07/15 ", "2004/7/13 14:15:16.17", 0},
      {"1230", "11/12/13 14:15:16.17", 0},
      {"", "11/12/13 14:15:16.17", 0},
      {"\t \t", "11/12/13 14:15:16.17", 0},
      // A stamp is read from its first 32768 characters: here the seconds are past them.
      {"2004/07/15" + std::string(32752, ' ') + "12:30:45.5", "2004/7/15 12:30:16.17", 1},
      {std::string(32760, '\t') + "2004/07/15 12:30", "2004/7/13 14:15:16.17", 0},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.text);
    TimeStamp s = preset();
    EXPECT_EQ(ensim::PARSETIMESTAMP(s, c.text), c.result);
    EXPECT_EQ(show(s), c.expect);
  }
}

struct StopCase {
  const char* text;
  const char* stop;
  const char* last_valid;  // the "Last valid:" record as free format writes it
};

TEST_F(StampTest, UnreadableDateOrHourStopsWithLogAndConsoleLines) {
  const StopCase cases[] = {
      // The record's date before the call.
      {"abcd/01/01 00:00", "Program aborted in EF_module @ 1412", " Last valid:          11          12          13"},
      {"/01/01 00:00", "Program aborted in EF_module @ 1412", " Last valid:          11          12          13"},
      // The year already read shows as the last valid one.
      {"2004/xx/01 00:00", "Program aborted in EF_module @ 1434", " Last valid:        2004          12          13"},
      {"2004/01/x1 00:00", "Program aborted in EF_module @ 1451", " Last valid:        2004           1          13"},
      {"2004/01/01 xx:00", "Program aborted in EF_module @ 1472", " Last valid:        2004           1           1"},
      {"ab:30", "Program aborted in EF_module @ 1472", " Last valid:          11          12          13"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.text);
    textio::reset_for_tests();
    textio::open(98, "host.log", textio::OpenStatus::Unknown);
    TimeStamp s = preset();
    std::string stopped;
    testing::internal::CaptureStdout();
    // A Stop, not a RunFailure: the run ends with exit status 0.
    try {
      ensim::PARSETIMESTAMP(s, c.text);
    } catch (const textio::Stop& st) {
      stopped = st.text;
    }
    textio::flush_console();
    const std::string console = testing::internal::GetCapturedStdout();
    textio::close(98);

    EXPECT_EQ(stopped, c.stop);
    EXPECT_EQ(read_file("host.log"),
              std::string(" Invalid time stamp in an r2c file\r\n") + c.last_valid + "\r\n " + c.stop + "\r\n");
    EXPECT_EQ(console, std::string(" Invalid time stamp in an r2c file\n") + c.last_valid + "\n");
  }
}

TEST_F(StampTest, StopWithoutAnOpenLogWritesTheChannelsDefaultFile) {
  TimeStamp s = preset();
  testing::internal::CaptureStdout();
  EXPECT_THROW(ensim::PARSETIMESTAMP(s, "x/1/1 0:0"), textio::Stop);
  textio::flush_console();
  testing::internal::GetCapturedStdout();
  textio::close_all();
  EXPECT_EQ(read_file("fort.98"),
            " Invalid time stamp in an r2c file\r\n Last valid:          11          12          13\r\n"
            " Program aborted in EF_module @ 1412\r\n");
}

TEST_F(StampTest, UnreadableMinutesSecondsOrFractionEndTheRunWithTheReadFailure) {
  for (const char* text : {"12:ab", "12:", "2004/01/01 12:30:ab", "2004/01/01 12:30:45.xx", "12:30:.5"}) {
    SCOPED_TRACE(text);
    TimeStamp s = preset();
    EXPECT_THROW(ensim::PARSETIMESTAMP(s, text), textio::RunFailure);
  }
}

TEST_F(StampTest, InitClearsStampAndFrameButKeepsFrameNumbers) {
  TimeStamp s = preset();
  ensim::INITTIMESTAMP(s);
  EXPECT_EQ(show(s), "0/0/0 0:0:0.0");

  FrameRecord f;
  f.stamp = preset();
  f.frameNumber = 7;
  f.frameNumber2 = 8;
  f.frameSpare1 = 3;
  f.frameSpare2 = 4;
  f.frameTag = "abcde";
  ensim::INITFRAMERECORD(f);
  EXPECT_EQ(show(f.stamp), "0/0/0 0:0:0.0");
  EXPECT_EQ(f.frameNumber, 7);
  EXPECT_EQ(f.frameNumber2, 8);
  EXPECT_EQ(f.frameSpare1, 0);
  EXPECT_EQ(f.frameSpare2, 0);
  EXPECT_EQ(f.frameTag.view(), "     ");
}

struct FrameCase {
  const char* keyword;
  const char* rest;
  std::int32_t result;
  std::int32_t number;
  std::int32_t number2;
  const char* stamp;
  const char* rest_after;
};

TEST_F(StampTest, FrameLines) {
  const FrameCase cases[] = {
      {":frame", "12 12 \"2004/01/01 12:00:00.000\"", 1, 12, 12, "2004/1/1 12:0:0.0", "\"2004/01/01 12:00:00.000\""},
      {":frame", "  1\t2   \"2004/07/15 06:30\"  extra", 1, 1, 2, "2004/7/15 6:30:16.17",
       "\"2004/07/15 06:30\"  extra"},
      // Unquoted, the stamp word is the date alone and stops short.
      {":frame", "5 5 2004/01/01 05:00:00.000", -1, 5, 5, "2004/1/13 14:15:16.17", "2004/01/01 05:00:00.000"},
      {":frame", "7\t8\t\"2004/07/15\t06:30\"\textra", 1, 7, 8, "2004/7/15 6:30:16.17", "\"2004/07/15 06:30\" extra"},
      {":frame", "3", -1, 3, -9, "11/12/13 14:15:16.17", ""},
      {":frame", "3 4", -1, 3, 4, "11/12/13 14:15:16.17", ""},
      {":frame", "", -1, -9, -9, "11/12/13 14:15:16.17", ""},
      {":frame", "\"\" 4 \"2004/01/01 05:00\"", -1, -9, -9, "11/12/13 14:15:16.17", "\"\" 4 \"2004/01/01 05:00\""},
      // Not a frame line: nothing changes.
      {":frames", "1 1 \"2004/01/01 05:00\"", 0, -9, -9, "11/12/13 14:15:16.17", "1 1 \"2004/01/01 05:00\""},
      {":name", "1 1 \"2004/01/01 05:00\"", 0, -9, -9, "11/12/13 14:15:16.17", "1 1 \"2004/01/01 05:00\""},
      {":Frame", "1 1 \"2004/01/01 05:00\"", 0, -9, -9, "11/12/13 14:15:16.17", "1 1 \"2004/01/01 05:00\""},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " " + c.rest);
    FrameRecord f;
    f.stamp = preset();
    f.frameNumber = -9;
    f.frameNumber2 = -9;
    textio::Text<128> keyword(c.keyword);
    textio::Text<200> sub(c.rest);
    EXPECT_EQ(ensim::PARSEFRAMELINE(f, keyword, static_cast<std::int32_t>(keyword.len_trim()), sub), c.result);
    EXPECT_EQ(f.frameNumber, c.number);
    EXPECT_EQ(f.frameNumber2, c.number2);
    EXPECT_EQ(show(f.stamp), c.stamp);
    EXPECT_EQ(sub.trimmed(), c.rest_after);
  }
}

TEST_F(StampTest, FrameNumberThatIsNoIntegerEndsTheRun) {
  FrameRecord f;
  textio::Text<64> sub("x 1 \"2004/01/01 05:00\"");
  EXPECT_THROW(ensim::PARSEFRAMELINE(f, ":frame", 6, sub), textio::RunFailure);
}

TEST_F(StampTest, KeywordLengthDecidesWhatIsCompared) {
  FrameRecord f;
  textio::Text<64> sub("1 2 \"2004/01/01 05:00\"");
  // Trailing blanks taken in still match; a cut keyword or none does not.
  EXPECT_EQ(ensim::PARSEFRAMELINE(f, ":frame    ", 10, sub), 1);
  sub = "1 2 \"2004/01/01 05:00\"";
  EXPECT_EQ(ensim::PARSEFRAMELINE(f, ":frame", 5, sub), 0);
  EXPECT_EQ(ensim::PARSEFRAMELINE(f, ":frame", 0, sub), 0);
}

struct SpanCase {
  TimeStamp from;
  TimeStamp to;
  std::int32_t hours;
};

TEST_F(StampTest, TimeSpanCountsWholeHoursBetweenStamps) {
  const SpanCase cases[] = {
      {{2004, 1, 1, 12, 0, 0, 0}, {2004, 1, 1, 12, 0, 0, 0}, 0},
      {{2004, 1, 1, 12, 0, 0, 0}, {2004, 1, 2, 12, 0, 0, 0}, 24},
      {{2004, 1, 2, 12, 0, 0, 0}, {2004, 1, 1, 12, 0, 0, 0}, -24},
      // Minutes, seconds and fractions do not count.
      {{2004, 1, 1, 12, 59, 59, 999}, {2004, 1, 1, 13, 0, 0, 0}, 1},
      {{2004, 1, 1, 12, 0, 0, 0}, {2004, 1, 1, 12, 59, 59, 999}, 0},
      // Across the end of a month, a leap day, a non-leap February, a year.
      {{2004, 1, 31, 23, 0, 0, 0}, {2004, 2, 1, 1, 0, 0, 0}, 2},
      {{2004, 2, 28, 0, 0, 0, 0}, {2004, 3, 1, 0, 0, 0, 0}, 48},
      {{2003, 2, 28, 0, 0, 0, 0}, {2003, 3, 1, 0, 0, 0, 0}, 24},
      {{1900, 2, 28, 0, 0, 0, 0}, {1900, 3, 1, 0, 0, 0, 0}, 24},
      {{2000, 2, 28, 0, 0, 0, 0}, {2000, 3, 1, 0, 0, 0, 0}, 48},
      {{2004, 1, 1, 0, 0, 0, 0}, {2005, 1, 1, 0, 0, 0, 0}, 366 * 24},
      // Hour 24 is the next day's hour 0.
      {{2004, 7, 15, 24, 0, 0, 0}, {2004, 7, 16, 0, 0, 0, 0}, 0},
      // Beyond the 32-bit range the span is held at its end, never wrapped.
      {{-2000000000, 1, 1, 0, 0, 0, 0}, {2000000000, 1, 1, 0, 0, 0, 0}, 2147483647},
      {{2000000000, 1, 1, 0, 0, 0, 0}, {-2000000000, 1, 1, 0, 0, 0, 0}, -2147483647 - 1},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(show(c.from) + " -> " + show(c.to));
    EXPECT_EQ(ensim::TIMESPANHOURS(c.from, c.to), c.hours);
  }
}

TEST_F(StampTest, TimeSpanOfParsedFrames) {
  FrameRecord a;
  FrameRecord b;
  textio::Text<64> s1("1 1 \"2004/02/28 18:00:00.000\"");
  textio::Text<64> s2("2 2 \"2004/03/01 06:30:00.000\"");
  ASSERT_EQ(ensim::PARSEFRAMELINE(a, ":frame", 6, s1), 1);
  ASSERT_EQ(ensim::PARSEFRAMELINE(b, ":frame", 6, s2), 1);
  // The frame passes as its stamp.
  EXPECT_EQ(ensim::TIMESPANHOURS(a.stamp, b.stamp), 36);
}

}  // namespace
