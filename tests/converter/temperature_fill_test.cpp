// The 4-hourly temperature fill: the six steps of each day, the markers of
// missing halves, the data flags, and the run-log and math_output.txt records.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "support/reference_format.hpp"
#include "support/test_support.hpp"
#include "support/trees.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/text.hpp"

namespace {

using testsupport::crlf;
using testsupport::read_file;

constexpr float M = -999.0f;

// The expected cells come from the tests' own reference formatter, never
// from the formatter under test.
std::string without_blanks(const std::string& field) {
  const std::size_t b = field.find_first_not_of(' ');
  return field.substr(b, field.find_last_not_of(' ') + 1 - b);
}

std::string f102(float v) { return without_blanks(testsupport::f_field(v, 10, 2)); }

// Seven significant digits, as the values are quoted in the record layouts.
std::string g7(float v) { return without_blanks(reference::list_real(v)); }

std::string log_column(const std::string& fln) { return crlf({"", " " + std::string(textio::Text<60>(fln).view())}); }

std::string log_day(int year, int month, int day, int d) {
  char b[64];
  std::snprintf(b, sizeof b, " %7d%7d%7d%12d\r\n", year, month, day, d);
  return b;
}

class TemperatureFill : public ::testing::Test {
 protected:
  TemperatureFill() : in_(dir_.path()) {}

  void SetUp() override {
    textio::reset_for_tests();
    int ios = 0;
    textio::open(51, "Gavlo_info.txt", textio::OpenStatus::Unknown, &ios);
    textio::open(545, "math_output.txt", textio::OpenStatus::Unknown, &ios);
  }
  void TearDown() override { textio::reset_for_tests(); }

  // A store of `nsta` list and `nsta_us` United States columns whose
  // OUTARRAY still holds the year's precipitation (7.0 everywhere), with
  // January dates of 2010 in the day rows.
  void make_store(int nsta, int nsta_us = 0) {
    s.NSTA = nsta;
    s.NSTA_US = nsta_us;
    gavlo::allocate_station_arrays(s);
    s.OUTARRAY.allocate(s.columns());
    s.DAILY_MAX.allocate(s.columns());
    s.DAILY_MIN.allocate(s.columns());
    s.OUTARRAY.fill_rows(gavlo::kOutRowsKept, 7.0f, s.columns());
    for (int j = 1; j <= s.columns(); ++j) s.FLN(j) = "station_" + std::to_string(j) + ".csv";
    for (int d = 1; d <= gavlo::kMaxDataLines; ++d) {
      s.YEAR(d) = 2010;
      s.MONTH(d) = static_cast<std::int16_t>(1 + (d - 1) / 31);
      s.DAY(d) = static_cast<std::int16_t>(1 + (d - 1) % 31);
    }
  }

  void set_days(int col, const std::vector<std::pair<float, float>>& days) {
    for (std::size_t k = 0; k < days.size(); ++k) {
      s.DAILY_MIN(static_cast<int>(k) + 1, col) = days[k].first;
      s.DAILY_MAX(static_cast<int>(k) + 1, col) = days[k].second;
    }
  }

  // The year's two steps after its precipitation tables, as the driver runs
  // them: OUTARRAY, which still holds the precipitation, is cleared to
  // missing, then the temperatures are filled; then the run log and
  // math_output.txt as written.
  void run_fill() {
    gavlo::clear_for_temperature_fill(s);
    gavlo::fill_temperatures(s);
    textio::close(51);
    textio::close(545);
    run_log = read_file("Gavlo_info.txt");
    math = read_file("math_output.txt");
  }

  std::vector<std::string> steps(int col, int first, int last) {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(f102(s.OUTARRAY(i, col)));
    return v;
  }

  void expect_all_cleared(int col) {
    for (int i = 1; i <= gavlo::kOutRowsKept; ++i)
      ASSERT_EQ(s.OUTARRAY(i, col), M) << "column " << col << " step " << i;
  }

  testsupport::TempDir dir_;
  testsupport::InDir in_;
  gavlo::Store s;
  std::string run_log, math;
};

std::vector<std::string> repeat(const char* v, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), v);
}

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Column 3, day 10: MIN -3.5, MAX 8.2, NEXT -1.1, and the same day without
// its next minimum and as the year's last day. Days 1 to 9 have no data, so
// step 54 ends the day before; columns 1 and 2 hold the same values but have
// no file this year.
TEST_F(TemperatureFill, WorkedExampleAndItsVariations) {
  const std::string empty9 = crlf({"", "", "", "", "", "", "", "", ""});
  const std::string rec55 = "   morning    3   10    4   55     -3.50      8.20    -11.70     -3.50";
  struct Case {
    const char* name;
    int max_lines;
    float next_min;
    std::vector<std::string> steps_55_to_69;
    std::string math;
  };
  const std::vector<Case> cases = {
      {"next minimum present", 11, -1.1f,
       join({{"-3.50", "2.35", "6.63", "8.20", "3.55", "0.15"},
             // day 11: maximum missing, so no fallback from its stored -999.0
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       empty9 + crlf({rec55, "   morning    3   10    4   58     -3.50      8.20     -9.30      8.20",
                      "   evening    3   10    8   59     -3.50      8.20     -9.30      3.55",
                      "   evening    3   10   12   60     -3.50      8.20     -9.30      0.15", "", ""})},
      {"next minimum missing", 11, M,
       join({{"-3.50", "2.35", "6.63", "8.20", "2.35", "-3.50"},
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       empty9 + crlf({rec55, "", ""})},
      {"last day", 10, -1.1f,
       join({{"-3.50", "2.35", "6.63", "8.20", "2.35", "-3.50"}, {"8.20", "2.35", "-1.93"}, repeat("-999.00", 6)}),
       empty9 + crlf({rec55, "", "   morning    3   10    4   61     -3.50      8.20    -11.70      8.20",
                      "  last_eve    3   10    8   62     -3.50      8.20    -11.70      2.35",
                      "  last_eve    3   10   12   63     -3.50      8.20    -11.70     -1.93"})},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    s = gavlo::Store();
    make_store(3);
    std::vector<std::pair<float, float>> days(9, {M, M});
    days.push_back({-3.5f, 8.2f});
    days.push_back({c.next_min, M});
    for (int col = 1; col <= 3; ++col) set_days(col, days);
    s.STA_EXISTS(3) = true;
    s.MAX_LINES = c.max_lines;

    run_fill();

    EXPECT_EQ(steps(3, 55, 69), c.steps_55_to_69);
    std::vector<std::string> days_without_data;
    for (int d = 1; d <= 9; ++d)
      days_without_data = join({days_without_data, repeat("-99.90", 3), repeat("-99.80", 3)});
    EXPECT_EQ(steps(3, 1, 54), days_without_data);
    // Each operation rounded to single precision on its own.
    EXPECT_EQ(g7(s.OUTARRAY(56, 3)), "2.349996");
    EXPECT_EQ(g7(s.OUTARRAY(57, 3)), "6.632493");
    if (c.next_min > -99.0f && c.max_lines == 11) {
      EXPECT_EQ(g7(s.OUTARRAY(59, 3)), "3.550003");
      EXPECT_EQ(g7(s.OUTARRAY(60, 3)), "0.1459665");
    } else {
      EXPECT_EQ(s.OUTARRAY(59, 3), 2.3499999f);  // the fallback's mean
    }
    if (c.max_lines == 10) {
      EXPECT_EQ(g7(s.OUTARRAY(62, 3)), "2.350004");
      EXPECT_EQ(g7(s.OUTARRAY(63, 3)), "-1.932493");
    }

    EXPECT_TRUE(s.DATA_FLAG);
    EXPECT_TRUE(s.STA_DATA_FLAG(3));
    EXPECT_FALSE(s.STA_DATA_FLAG(1));
    EXPECT_FALSE(s.STA_DATA_FLAG(2));
    expect_all_cleared(1);
    expect_all_cleared(2);

    EXPECT_EQ(math, c.math);
    for (std::size_t at = 0, end; (end = math.find("\r\n", at)) != std::string::npos; at = end + 2) {
      std::size_t len = end - at;
      EXPECT_TRUE(len == 0 || len == 70) << "record of " << len << " columns";
    }

    std::string expected_log = log_column("station_1.csv") + log_column("station_2.csv") + log_column("station_3.csv");
    for (int d = 1; d <= c.max_lines; ++d) expected_log += log_day(2010, 1, d, d);
    EXPECT_EQ(run_log, expected_log);
    TearDown();
  }
}

// One filled column per case; each day is (minimum, maximum) and MAX_LINES is
// the number of days.
TEST_F(TemperatureFill, StepsMarkersAndFlags) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> days;
    std::vector<std::string> steps;  // from step 1, then the first step left cleared
    bool data_flag;
    bool sta_data_flag;
  };
  const std::vector<Case> cases = {
      {"day 1 keeps its missing evening: no fallback",
       {{2, 10}, {M, 12}},
       join({{"2.00", "6.00", "8.93"},
             repeat("-99.80", 3),
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       true,
       true},
      {"from day 2 a missing evening falls back on maximum, mean, minimum",
       {{2, 10}, {3, 11}, {M, M}},
       join({{"2.00", "6.00", "8.93", "10.00", "6.50", "3.94"},
             {"3.00", "7.00", "9.93", "11.00", "7.00", "3.00"},
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       true,
       true},
      {"-99.0 is missing; -98.5 is present but not for the fallback",
       {{-99.0f, 10}, {-98.5f, 5}, {M, M}},
       join({repeat("-99.90", 3),
             {"10.00", "-44.25", "-83.96"},
             {"-98.50", "-46.75", "-8.87"},
             repeat("-99.80", 3),
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       true,
       true},
      {"missing maximum: morning -99.9, evening -99.8, no fallback",
       {{2, 10}, {3, gavlo::DAILY_PRESET}, {4, 12}},
       join({{"2.00", "6.00", "8.93", "10.00", "6.50", "3.94"},
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             {"4.00", "8.00", "10.93", "12.00", "8.00", "4.00"},
             {"12.00", "8.00", "5.07"},
             {"-999.00"}}),
       true,
       true},
      {"missing minimum: the evening alone sets only the year's flag",
       {{M, 10}, {3, M}},
       join({repeat("-99.90", 3),
             {"10.00", "6.50", "3.94"},
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       true,
       false},
      {"evening steps at -99.0 or below set no flag",
       {{M, -98.9f}, {50, M}},
       join({repeat("-99.90", 3),
             {"-98.90", "-173.35", "-227.85"},
             repeat("-99.90", 3),
             repeat("-99.80", 3),
             repeat("-99.70", 2),
             {"-999.00"}}),
       false,
       false},
      {"a value that is not a number is missing",
       {{nan, 10}},
       join({repeat("-99.90", 3), repeat("-99.80", 3), repeat("-99.70", 2), {"-999.00"}}),
       false,
       false},
      {"next minimum above the maximum: the evening still falls",
       {{1, 5}, {8, 9}},
       {"1.00", "3.00", "4.46", "5.00", "3.50", "2.40", "8.00", "8.50", "8.87", "9.00", "8.50", "8.00", "9.00", "8.50",
        "8.13", "-999.00"},
       true,
       true},
      {"MAX_LINES 1, computed: the last-day block fills steps 7 to 9",
       {{2, 10}},
       join({{"2.00", "6.00", "8.93"}, repeat("-99.80", 3), {"10.00", "6.00", "3.07"}, {"-999.00"}}),
       true,
       true},
      {"MAX_LINES 1, maximum missing: -99.7 in steps 7 and 8",
       {{2, M}},
       join({repeat("-99.90", 3), repeat("-99.80", 3), repeat("-99.70", 2), {"-999.00"}}),
       false,
       false},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    s = gavlo::Store();
    make_store(1);
    set_days(1, c.days);
    s.STA_EXISTS(1) = true;
    s.MAX_LINES = static_cast<int>(c.days.size());

    run_fill();

    EXPECT_EQ(steps(1, 1, static_cast<int>(c.steps.size())), c.steps);
    for (int i = static_cast<int>(c.steps.size()); i <= gavlo::kOutRowsKept; ++i) ASSERT_EQ(s.OUTARRAY(i, 1), M) << i;
    EXPECT_EQ(s.DATA_FLAG, c.data_flag);
    EXPECT_EQ(s.STA_DATA_FLAG(1), c.sta_data_flag);
    TearDown();
  }

  // The quoted values of the rising-next-minimum case, to seven digits.
  SetUp();
  s = gavlo::Store();
  make_store(1);
  set_days(1, {{1, 5}, {8, 9}});
  s.STA_EXISTS(1) = true;
  s.MAX_LINES = 2;
  run_fill();
  EXPECT_EQ(g7(s.OUTARRAY(5, 1)), "3.500001");
  EXPECT_EQ(g7(s.OUTARRAY(6, 1)), "2.401925");
}

// Two filled columns, a United States one among them, with a column without a
// file between: each column starts again at step 1, and the next column's
// first record follows the last-day block's records directly.
TEST_F(TemperatureFill, RecordsOfSeveralColumns) {
  make_store(2, 1);
  set_days(1, {{2, 10}});
  set_days(2, {{5, 6}});
  set_days(3, {{-1.5f, 4.25f}});
  s.STA_EXISTS(1) = true;
  s.STA_EXISTS(3) = true;
  s.MAX_LINES = 1;

  run_fill();

  EXPECT_EQ(math, crlf({
                      "   morning    1    1    4    1      2.00     10.00     -8.00      2.00",
                      "",
                      "   morning    1    1    4    7      2.00     10.00     -8.00     10.00",
                      "  last_eve    1    1    8    8      2.00     10.00     -8.00      6.00",
                      "  last_eve    1    1   12    9      2.00     10.00     -8.00      3.07",
                      "   morning    3    1    4    1     -1.50      4.25     -5.75     -1.50",
                      "",
                      "   morning    3    1    4    7     -1.50      4.25     -5.75      4.25",
                      "  last_eve    3    1    8    8     -1.50      4.25     -5.75      1.38",
                      "  last_eve    3    1   12    9     -1.50      4.25     -5.75     -0.73",
                  }));
  // The day record written out, where the other cases build it with log_day.
  const std::string day = "    2010      1      1           1\r\n";
  EXPECT_EQ(run_log,
            log_column("station_1.csv") + day + log_column("station_2.csv") + log_column("station_3.csv") + day);
  EXPECT_EQ(steps(3, 1, 10),
            join({{"-1.50", "1.37", "3.48"}, repeat("-99.80", 3), {"4.25", "1.38", "-0.73"}, {"-999.00"}}));
  expect_all_cleared(2);
  EXPECT_FALSE(s.STA_DATA_FLAG(2));
}

// A year in which no list station's file gave a line: nothing is filled, not
// even the United States columns, and the flags stay as the readers left them.
TEST_F(TemperatureFill, NoDaysThisYear) {
  for (bool flag : {false, true}) {
    SCOPED_TRACE(flag ? "flags set by the readers" : "flags clear");
    SetUp();
    s = gavlo::Store();
    make_store(1, 1);
    set_days(1, {{2, 10}, {3, 11}});
    set_days(2, {{2, 10}, {3, 11}});
    s.STA_EXISTS(1) = s.STA_EXISTS(2) = true;
    s.MAX_LINES = 0;
    s.DATA_FLAG = flag;
    s.STA_DATA_FLAG(1) = flag;

    run_fill();

    expect_all_cleared(1);
    expect_all_cleared(2);
    EXPECT_EQ(s.DATA_FLAG, flag);
    EXPECT_EQ(s.STA_DATA_FLAG(1), flag);
    EXPECT_FALSE(s.STA_DATA_FLAG(2));
    EXPECT_EQ(run_log, log_column("station_1.csv") + log_column("station_2.csv"));
    EXPECT_EQ(math, "");
    EXPECT_TRUE(testsupport::fs::exists("math_output.txt"));
    TearDown();
  }
}

// The fill only ever sets the flags: a year of missing days keeps what
// earlier years and the precipitation readers set.
TEST_F(TemperatureFill, NeverClearsFlags) {
  make_store(1);
  set_days(1, {{M, M}, {M, M}});
  s.STA_EXISTS(1) = true;
  s.MAX_LINES = 2;
  s.DATA_FLAG = true;
  s.STA_DATA_FLAG(1) = true;

  run_fill();

  EXPECT_TRUE(s.DATA_FLAG);
  EXPECT_TRUE(s.STA_DATA_FLAG(1));
  EXPECT_EQ(math, crlf({"", ""}));
}

}  // namespace
