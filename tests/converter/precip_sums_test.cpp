// Precipitation sums: which daily values count, the running totals across
// years, the run-log summary line and the lines of sta_precip_sum.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"

namespace {

using testsupport::crlf;
using testsupport::read_file;

class PrecipSums : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir_ already exists when in_ takes its path.
  PrecipSums() : in_(dir_.path()) {}
  void SetUp() override {
    // Channels are forgotten before units 51 and 52 are reopened, so no channel left by an earlier
    // test is still open when these two open.
    textio::reset_for_tests();
    int ios = 0;
    textio::open(51, "Gavlo_info.txt", textio::OpenStatus::Unknown, &ios);
    textio::open(52, "sta_precip_sum.txt", textio::OpenStatus::Unknown, &ios);
  }
  void TearDown() override { textio::reset_for_tests(); }

  // The counts must be set before allocating, because the station arrays are sized from them; the
  // day arrays are allocated after the station flags are cleared.
  void stations(int nsta, int nsta_us = 0) {
    s.NSTA = nsta;
    s.NSTA_US = nsta_us;
    gavlo::allocate_station_arrays(s);
    gavlo::clear_station_flags(s);
    gavlo::allocate_day_arrays(s);
  }

  // Day rows 1.. of column i hold `values`, each accounted as the reader does.
  void days(int i, const std::vector<float>& values) {
    // Day rows start at 1, so values[0] fills row 1, values[1] fills row 2, and so on.
    for (int k = 1; k <= static_cast<int>(values.size()); ++k) {
      s.OUTARRAY(k, i) = values[static_cast<std::size_t>(k - 1)];
      // Each value is accounted right after it is stored, so flags and totals change one day at a
      // time, as they do while reading.
      gavlo::account_precipitation(s, k, i);
    }
  }

  std::string file(const char* name, int unit) {
    // The unit is closed before the file is read, so the test compares the text the channel wrote.
    textio::close(unit);
    return read_file(name);
  }

  testsupport::TempDir dir_;
  testsupport::InDir in_;
  gavlo::Store s;
};

TEST_F(PrecipSums, OnlyValuesOfZeroOrMoreCount) {
  struct Case {
    float value;
    bool counts;
  };
  // -0.0f counts because -0.0 >= 0 holds, while -0.5 does not count. For example, a case of 1.5
  // should leave the total at 2.0 + 1.5 = 3.5.
  const Case cases[] = {{1.5f, true}, {0.0f, true}, {-0.0f, true}, {-9999.9f, false}, {-999.0f, false}, {-0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case gets a fresh store, so flags and totals from the case before cannot carry over.
    s = gavlo::Store();
    stations(2);
    s.STA_PRECIP_SUM(1) = 2.0f;
    days(1, {c.value});
    EXPECT_EQ(s.STA_DATA_FLAG(1), c.counts);
    EXPECT_EQ(s.DATA_FLAG, c.counts);
    EXPECT_FLOAT_EQ(s.STA_PRECIP_SUM(1), c.counts ? 2.0f + c.value : 2.0f);
    // Column 2 never receives a value, so its flag must stay false whatever column 1 got.
    EXPECT_FALSE(s.STA_DATA_FLAG(2));
  }
}

TEST_F(PrecipSums, SumLinesRunOverTheYears) {
  // 1.5, a dry day and an empty field; then a year of 5.0 for the first
  // station while the second has no file and keeps its total.
  stations(2);
  s.YEAR_NOW = 2010;
  // Station 1's total for 2010 is 1.5 + 0.0 = 1.50. The -9999.9 is not added.
  days(1, {1.5f, 0.0f, -9999.9f});
  days(2, {10.0f});
  s.MAX_LINES = 3;
  gavlo::write_precip_sum_line(s);
  s.YEAR_NOW = 2011;
  // Only DATA_FLAG is cleared between years; the totals are not. In 2011, station 1 shows 1.50 +
  // 5.0 = 6.50 and station 2 keeps 10.00.
  s.DATA_FLAG = false;
  days(1, {5.0f});
  s.MAX_LINES = 1;
  gavlo::write_precip_sum_line(s);
  // Each sum line holds "sum", the year, and then each total in a field of ten characters with two
  // decimals.
  EXPECT_EQ(file("sta_precip_sum.txt", 52), crlf({"sum 2010      1.50     10.00", "sum 2011      6.50     10.00"}));
  // The log line holds NSTA + 1 (3 here), the data flag as T or F, and then MAX_LINES.
  EXPECT_EQ(file("Gavlo_info.txt", 51),
            crlf({" station           3 data_flag T           3", " station           3 data_flag T           1"}));
}

TEST_F(PrecipSums, LineShapes) {
  struct Case {
    const char* what;
    int nsta, nsta_us;
    float sum;
    std::string log, sums;
  };
  // The log's station number is NSTA + 1 in every case: 3 gives 4, 0 gives 1 and 1 gives 2. With
  // no list stations the sum line ends after the year. 12345678.00 needs eleven characters, so its
  // ten-character field is filled with asterisks.
  const Case cases[] = {
      // United States columns are never summed here.
      {"three list and two United States stations", 3, 2, 0.25f, " station           4 data_flag F           0",
       "sum 1999      0.25      0.25      0.25"},
      {"no list stations", 0, 2, 0.0f, " station           1 data_flag F           0", "sum 1999"},
      {"a sum too wide for its field", 1, 0, 12345678.0f, " station           2 data_flag F           0",
       "sum 1999**********"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // file() closed both units in the previous case, so each case reopens them.
    textio::reset_for_tests();
    int ios = 0;
    textio::open(51, "Gavlo_info.txt", textio::OpenStatus::Unknown, &ios);
    textio::open(52, "sta_precip_sum.txt", textio::OpenStatus::Unknown, &ios);
    s = gavlo::Store();
    stations(c.nsta, c.nsta_us);
    // Every column gets the sum, including the United States ones, so the expected line shows that
    // only the first nsta columns are printed.
    for (int i = 1; i <= s.columns(); ++i) s.STA_PRECIP_SUM(i) = c.sum;
    s.YEAR_NOW = 1999;
    gavlo::write_precip_sum_line(s);
    EXPECT_EQ(file("sta_precip_sum.txt", 52), crlf({c.sums}));
    EXPECT_EQ(file("Gavlo_info.txt", 51), crlf({c.log}));
  }
}

}  // namespace
