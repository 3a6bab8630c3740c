// United States stations: the count over the first year's combined file, the
// station list it writes, and the yearly reader of day values.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "support/trees.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::Ending;
using testsupport::pad;
using testsupport::read_file;
using testsupport::run_step;
using testsupport::write_file;

constexpr float kMissing = -999.0f;

std::string right(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

// A row of US_met_stations.xyz: 2A15, I5, 5X, 3A15.
std::string xyz_row(const std::string& x, const std::string& y, int n, const std::string& elv, const std::string& id,
                    const std::string& name) {
  return pad(x, 15) + pad(y, 15) + right(std::to_string(n), 5) + "     " + pad(elv, 15) + pad(id, 15) + pad(name, 15);
}

const std::string kTitle = "STATION,NAME,LATITUDE,LONGITUDE,ELEVATION,DATE,PRCP,SNOW,TMAX,TMIN";

std::string day(const std::string& id, const std::string& date, const std::string& values = "1.5,0,10.0,2.0",
                const std::string& name = "ALPHA TOWN US") {
  return id + "," + name + ",34.5,-85.1,200.0," + date + "," + values;
}

class UsStations : public testsupport::ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    s_.STALIST = "sta_list_LL.xyz";
  }
  void file(const std::string& name, const std::string& content) { write_file(dir.path() / name, content); }
  std::string output(const std::string& name) {
    textio::close_all();
    return read_file(dir.path() / name);
  }

  Ending count(int year = 2010) {
    s_.START_YEAR = year;
    return run_step([&] { gavlo::USMET_STA_COUNT(s_); });
  }
  // The start-up as the driver runs it, with `nsta` list stations.
  void start(int nsta, const std::string& first_year) {
    file("2010.csv", first_year);
    s_.NSTA = nsta;
    Ending e = count();
    ASSERT_EQ(e.stop, "");
    gavlo::allocate_station_arrays(s_);
    gavlo::clear_station_flags(s_);
    if (s_.NSTA_US > 0) gavlo::read_us_station_rows(s_);
    gavlo::allocate_day_arrays(s_);
  }
  Ending year(int y) {
    s_.YEAR_NOW = y;
    gavlo::yearly_preset(s_);
    return run_step([&] { gavlo::US_MET_DATA(s_); });
  }

  gavlo::Store s_;
};

// ---------------------------------------------------------------- the count

TEST_F(UsStations, FileSortedByStation) {
  std::vector<std::string> lines = {kTitle};
  for (const char* id : {"USC00000001", "USC00000002", "USC00000003"})
    for (const char* d : {"2010-01-01", "2010-01-02", "2010-01-03"}) lines.push_back(day(id, d));
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  file("2010.csv", text);
  Ending e = count();
  EXPECT_EQ(e.console, " found US data file 2010.csv  \n found            3  US met stations\n");
  EXPECT_EQ(s_.NSTA_US, 3);
  EXPECT_TRUE(textio::is_open(99));
  EXPECT_EQ(output("US_met_stations.xyz"),
            crlf({xyz_row("LONGITUDE", "LATITUDE", 1, "ELEVATION", "STATION", "NAME"),
                  xyz_row("-85.1", "34.5", 2, "200.0", "USC00000001", "ALPHA_TOWN_US"),
                  xyz_row("-85.1", "34.5", 3, "200.0", "USC00000002", "ALPHA_TOWN_US"),
                  xyz_row("-85.1", "34.5", 4, "200.0", "USC00000003", "ALPHA_TOWN_US")}));
  // Two echo lines per input line: the line with underscores, then ten cells.
  std::string echo = output("fort.666");
  std::string first = day("USC00000001", "2010-01-01");
  for (char& c : first)
    if (c == ' ') c = '_';
  std::string cells;
  for (const char* v : {"USC0000000", "ALPHA_TOWN", "34.5", "-85.1", "200.0", "2010-01-01", "1.5", "0", "10.0", "2.0"})
    cells += "  " + pad(v, 10);
  std::string title_cells;
  for (const char* v :
       {"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION", "DATE", "PRCP", "SNOW", "TMAX", "TMIN"})
    title_cells += "  " + pad(v, 10);
  EXPECT_EQ(echo.substr(0, 2 * 102 + 2 * 122), crlf({pad(kTitle, 100), title_cells, pad(first, 100), cells}));
  EXPECT_EQ(echo.size(), 10u * (102 + 122));
}

TEST_F(UsStations, EveryRunOfLinesIsAStation) {
  file("2010.csv", crlf({kTitle, day("A", "2010-01-01"), day("A", "2010-01-02"), "", day("B", "2010-01-01"),
                         day("A", "2010-01-03")}));
  count();
  EXPECT_EQ(s_.NSTA_US, 3);
  std::string list = output("US_met_stations.xyz");
  EXPECT_NE(list.find(xyz_row("-85.1", "34.5", 2, "200.0", "A", "ALPHA_TOWN_US")), std::string::npos);
  EXPECT_NE(list.find(xyz_row("-85.1", "34.5", 3, "200.0", "B", "ALPHA_TOWN_US")), std::string::npos);
  EXPECT_NE(list.find(xyz_row("-85.1", "34.5", 4, "200.0", "A", "ALPHA_TOWN_US")), std::string::npos);
  // The empty line still gives its two echo lines.
  EXPECT_NE(output("fort.666").find("\r\n" + std::string(100, ' ') + "\r\n"), std::string::npos);
}

TEST_F(UsStations, NamesQuotesAndLongLines) {
  std::string long_line = day("C", "2010-01-01", "1.5,0,10.0,") + std::string(80, ' ') + "9.5";
  file("2010.csv", crlf({kTitle, day("A", "2010-01-01", "1.5,0,10.0,2.0", "\"SMITH, AL\""),
                         day("B", "2010-01-01", "1.5,0,10.0,2.0", "SMITH, AL"),
                         day("D", "2010-01-01", "1.5,0,10.0,2.0", "A NAME OF MANY WORDS"), long_line}));
  count();
  EXPECT_EQ(s_.NSTA_US, 4);
  std::string list = output("US_met_stations.xyz");
  EXPECT_NE(list.find(xyz_row("-85.1", "34.5", 2, "200.0", "A", "SMITH,_AL")), std::string::npos) << list;
  // Unquoted, the comma splits the name and shifts the coordinates one place.
  EXPECT_NE(list.find(xyz_row("34.5", "_AL", 3, "-85.1", "B", "SMITH")), std::string::npos) << list;
  EXPECT_NE(list.find(xyz_row("-85.1", "34.5", 4, "200.0", "D", "A_NAME_OF_MANY_")), std::string::npos) << list;
  std::string echo = output("fort.666");
  // Past column 128 nothing is seen: the last value is missing from the
  // line, so its cell keeps the line before's.
  const std::string tail = "  " + pad("10.0", 10) + "  " + pad("2.0", 10) + "\r\n";
  EXPECT_EQ(echo.substr(echo.size() - tail.size()), tail);
  EXPECT_EQ(echo.find("9.5"), std::string::npos);
}

TEST_F(UsStations, TitleOnlyEmptyAndMissingFiles) {
  file("2010.csv", kTitle + "\r\n");
  Ending e = count();
  EXPECT_EQ(s_.NSTA_US, 0);
  EXPECT_EQ(output("US_met_stations.xyz"), crlf({xyz_row("LONGITUDE", "LATITUDE", 1, "ELEVATION", "STATION", "NAME")}));

  // A file of no line at all has no stations, not -1.
  textio::reset_for_tests();
  fs::remove(dir.path() / "US_met_stations.xyz");
  file("2010.csv", "");
  e = count();
  EXPECT_EQ(s_.NSTA_US, 0);
  EXPECT_EQ(e.console, " found US data file 2010.csv  \n found            0  US met stations\n");

  textio::reset_for_tests();
  fs::remove(dir.path() / "US_met_stations.xyz");
  fs::remove(dir.path() / "2010.csv");
  fs::remove(dir.path() / "fort.666");
  e = count();
  EXPECT_EQ(e.console, " Can`t open  2010.csv  \n");
  EXPECT_EQ(s_.NSTA_US, 0);
  EXPECT_FALSE(fs::exists(dir.path() / "US_met_stations.xyz"));
  EXPECT_FALSE(fs::exists(dir.path() / "fort.666"));
}

TEST_F(UsStations, TooManyColumnsRefusedBeforeTheStore) {
  file("2010.csv", crlf({kTitle, day("A", "2010-01-01"), day("B", "2010-01-01")}));
  s_.NSTA = 998;
  Ending e = count();
  EXPECT_EQ(e.stop, "Program aborted: more than 999 station columns (998 in sta_list_LL.xyz and 2 in 2010.csv)");
  s_.NSTA = 997;
  EXPECT_EQ(count().stop, "");
}

// ---------------------------------------------------------------- the reader

TEST_F(UsStations, DayOfYearFromEitherDateForm) {
  struct Case {
    const char* date;
    int jday;
  };
  const Case cases[] = {
      {"2012-03-01", 61},  {"2011-03-01", 60}, {"3/1/2012", 61},  {"3/1/2011", 60},
      {"2011-02-30", 61},  {"2/30/2011", 61},  {"2011-01-01", 1}, {"12/31/2011", 365},
      {"2012-12-31", 366}, {"1900-03-01", 61}, {"1001-01-05", 5},  // the first number above 1000: a year
  };
  for (const auto& c : cases) {
    textio::reset_for_tests();
    s_ = gavlo::Store{};
    start(1, crlf({kTitle, day("A", "2010-01-01")}));
    file("2011.csv", crlf({kTitle, day("A", c.date, "2.5,0,12.0,3.0")}));
    Ending e = year(2011);
    EXPECT_EQ(e.failure, 0) << c.date;
    EXPECT_FLOAT_EQ(s_.OUTARRAY(c.jday, 2), 2.5f) << c.date;
    EXPECT_FLOAT_EQ(s_.DAILY_MAX(c.jday, 2), 12.0f) << c.date;
    EXPECT_FLOAT_EQ(s_.DAILY_MIN(c.jday, 2), 3.0f) << c.date;
    EXPECT_FLOAT_EQ(s_.OUTARRAY(c.jday - 1, 2), kMissing) << c.date;
    EXPECT_FLOAT_EQ(s_.OUTARRAY(c.jday + 1, 2), kMissing) << c.date;
    EXPECT_FLOAT_EQ(s_.OUTARRAY(c.jday, 1), kMissing) << c.date;  // the list station
  }
}

TEST_F(UsStations, ReaderStoresRowsFlagsAndEcho) {
  start(1, crlf({kTitle, day("USA", "2010-01-01"), day("USB", "2010-01-01", "1.5,0,10.0,2.0", "BETA"),
                 day("USC", "2010-01-01")}));
  ASSERT_EQ(s_.NSTA_US, 3);
  file("2011.csv", crlf({kTitle, day("USA", "2011-01-01", "-1.0,0,10.0,2.0"), day("USB", "2011/01/02", "0.0,,11.5,1.5"),
                         "   " + day("USB", "2011-01-03", "4.0,x,-5.0,-9.5"), day("USC", "2011-01-04", "0.0,0,,")}));
  Ending e = year(2011);
  EXPECT_EQ(e.console, " Opening 2011.csv  \n opened 2011.csv            \n");
  EXPECT_EQ(s_.FLN(1), "2011.csv");
  EXPECT_EQ(s_.GNAME(2), "USA");
  EXPECT_EQ(s_.GNAME(3), "USB");
  EXPECT_FLOAT_EQ(s_.XSTA(3), -85.1f);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(1, 2), -1.0f);
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(1, 2), 10.0f);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 3), 0.0f);
  EXPECT_FLOAT_EQ(s_.DAILY_MIN(2, 3), 1.5f);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(3, 3), 4.0f);
  EXPECT_FLOAT_EQ(s_.DAILY_MIN(3, 3), -9.5f);
  // Only a precipitation of 0 or more sets the flags; the year's flag and
  // length are not the reader's.
  EXPECT_FALSE(s_.STA_DATA_FLAG(2));
  EXPECT_FALSE(s_.STA_EXISTS(2));
  EXPECT_TRUE(s_.STA_DATA_FLAG(3));
  EXPECT_TRUE(s_.STA_EXISTS(3));
  // A dry day is a reading: a station of nothing but 0.0 is listed too.
  EXPECT_FLOAT_EQ(s_.OUTARRAY(4, 4), 0.0f);
  EXPECT_TRUE(s_.STA_DATA_FLAG(4));
  EXPECT_TRUE(s_.STA_EXISTS(4));
  EXPECT_FALSE(s_.DATA_FLAG);
  EXPECT_EQ(s_.MAX_LINES, 0);
  EXPECT_TRUE(textio::is_open(100));

  std::string title_line1 = " a ", title_line2 = " ";
  const char* values[] = {"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION",
                          "DATE",    "PRCP", "SNOW",     "TMAX",      "TMIN"};
  for (int k = 0; k < 10; ++k) (k < 7 ? title_line1 : title_line2) += pad(values[k], 10) + " ";
  EXPECT_EQ(output("fort.777"), crlf({title_line1, title_line2, pad(day("USA", "2011-01-01", "-1.0,0,10.0,2.0"), 128),
                                      pad(day("USB", "2011/01/02", "0.0,,11.5,1.5"), 128),
                                      pad("   " + day("USB", "2011-01-03", "4.0,x,-5.0,-9.5"), 128),
                                      pad(day("USC", "2011-01-04", "0.0,0,,"), 128)}));
}

TEST_F(UsStations, EmptyAndFailedValuesKeepWhatTheCellHeld) {
  start(0, crlf({kTitle, day("A", "2010-01-01")}));
  file("2011.csv", crlf({kTitle, day("A", "2011-01-01", "1.0,0,10.0,2.0"), day("A", "2011-01-01", ",,,"),
                         day("A", "2011-01-02", ",,,"), day("A", "2011-01-03", "\"2.0\",0,12.0,3.0"),
                         day("A", "2011-01-04", "3.0,0,abc,4.0")}));
  year(2011);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(1, 1), 1.0f);  // the earlier line of the same row
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(1, 1), 10.0f);
  EXPECT_FLOAT_EQ(s_.DAILY_MIN(1, 1), 2.0f);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(2, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(3, 1), kMissing);  // a quoted value ends the read there
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(3, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(4, 1), 3.0f);
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(4, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.DAILY_MIN(4, 1), kMissing);
}

TEST_F(UsStations, IdsAlikeInTheirFirstTenCharactersGoToTheLaterColumn) {
  start(0, crlf({kTitle, day("USC0000000A", "2010-01-01"), day("USC0000000B", "2010-01-01")}));
  ASSERT_EQ(s_.NSTA_US, 2);
  file("2011.csv",
       crlf({kTitle, day("USC0000000A", "2011-01-01", "1.0,0,1,1"), day("USC0000000B", "2011-01-02", "2.0,0,1,1")}));
  year(2011);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(1, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 1), kMissing);
  EXPECT_FALSE(s_.STA_DATA_FLAG(1));
  EXPECT_FLOAT_EQ(s_.OUTARRAY(1, 2), 1.0f);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 2), 2.0f);
}

// A line's values go to the last United States column whose id agrees with
// the line's in its first 10 characters; a line of no column is skipped.
TEST_F(UsStations, ColumnOfALine) {
  // Columns 2 A, 3 B, 4 A again (its second run of lines), 5 and 6 alike in
  // their first 10 characters; column 1 is a list station, its name blank.
  start(1, crlf({kTitle, day("A", "2010-01-01"), day("B", "2010-01-01"), day("A", "2010-01-02"),
                 day("C123456789X", "2010-01-01"), day("C123456789Y", "2010-01-01")}));
  ASSERT_EQ(s_.NSTA_US, 5);
  struct Case {
    std::string id;
    int column;  // 0: skipped
  };
  // In file order: an empty id keeps the line before's.
  const Case cases[] = {
      {"A", 4},  // a station of two runs: its later column
      {"B", 3},
      {"", 3},             // no id: the line before's, B
      {"C123456789Z", 6},  // the first 10 characters agree: the last such column
      {"C123456789", 6},
      {"C12345678", 0},
      {"a", 0},       // letters keep their case
      {"NEW", 0},     // not in the first year's list
      {"\"A \"", 0},  // the blank became an underscore: A_ is not A
      {"\"\"", 0},    // a blank id is no list station's blank name
      {"", 0},        // the line before's again: a blank id
      {"\"B\"", 3},   // quotes are not part of the id
  };
  std::string text = kTitle + "\r\n";
  for (std::size_t k = 0; k < std::size(cases); ++k)
    text += day(cases[k].id, "2011-01-" + std::to_string(10 + k), std::to_string(10 + k) + ".0,0,1,1") + "\r\n";
  file("2011.csv", text);
  ASSERT_EQ(year(2011).failure, 0);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const int row = static_cast<int>(10 + k);
    for (int col = 1; col <= 6; ++col) {
      const float want = col == cases[k].column ? static_cast<float>(10 + k) : kMissing;
      EXPECT_FLOAT_EQ(s_.OUTARRAY(row, col), want) << "id [" << cases[k].id << "] column " << col;
    }
  }
  EXPECT_FALSE(s_.STA_DATA_FLAG(1));
  EXPECT_FALSE(s_.STA_DATA_FLAG(2));
  EXPECT_FALSE(s_.STA_DATA_FLAG(5));
}

// Only the first 128 characters of a line are read, however long it is; the
// echo shows exactly those.
TEST_F(UsStations, ReaderSeesTheFirst128CharactersOfALine) {
  start(0, crlf({kTitle, day("A", "2010-01-01")}));
  const std::string cut_short = day("A", "2011-01-01", "1.5,0,10.0,") + std::string(90, ' ') + "2.0";
  const std::string very_long = day("A", "2011-01-02", "2.5,0,11.0,3.0") + "," + std::string(600, 'x') + ",9";
  file("2011.csv", crlf({kTitle, cut_short, very_long}));
  ASSERT_EQ(year(2011).failure, 0);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(1, 1), 10.0f);
  EXPECT_FLOAT_EQ(s_.DAILY_MIN(1, 1), kMissing);  // past column 128
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 1), 2.5f);
  EXPECT_FLOAT_EQ(s_.DAILY_MIN(2, 1), 3.0f);
  const std::string echo = output("fort.777");
  EXPECT_NE(echo.find("\r\n" + cut_short.substr(0, 128) + "\r\n" + very_long.substr(0, 128) + "\r\n"),
            std::string::npos);
}

TEST_F(UsStations, TitleOfNineValuesTakesTheFirstDataLine) {
  start(0, crlf({kTitle, day("A", "2010-01-01")}));
  file("2011.csv", crlf({"STATION,NAME,LATITUDE,LONGITUDE,ELEVATION,DATE,PRCP,SNOW,TMAX", day("A", "2011-01-01"),
                         day("A", "2011-01-02")}));
  year(2011);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(1, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 1), 1.5f);
  EXPECT_NE(output("fort.777").find(" " + pad("A", 10) + " \r\n"), std::string::npos);
}

// A station that is not in the first year's list has no column: its lines
// must not land in the column of whatever line came before.
TEST_F(UsStations, LinesOfUnknownStationsAreSkipped) {
  start(2, crlf({kTitle, day("A", "2010-01-01")}));
  ASSERT_EQ(s_.NSTA_US, 1);
  file("2011.csv", crlf({kTitle, day("NEW", "2011-01-01", "7.0,0,1,1"), day("A", "2011-01-02", "1.0,0,1,1"),
                         day("NEW", "2011-01-03", "8.0,0,1,1")}));
  Ending e = year(2011);
  EXPECT_EQ(e.failure, 0);
  for (int col : {1, 2, 3}) {
    EXPECT_FLOAT_EQ(s_.OUTARRAY(1, col), kMissing) << col;
    EXPECT_FLOAT_EQ(s_.OUTARRAY(3, col), kMissing) << col;
  }
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 3), 1.0f);
  EXPECT_FALSE(s_.STA_DATA_FLAG(2));
}

TEST_F(UsStations, DatesWithoutADayOfYearAreSkippedWithAMessage) {
  start(0, crlf({kTitle, day("A", "2010-01-01"), day("B", "2010-01-01")}));
  file("2012.csv", crlf({kTitle, day("A", "2012-13-01", "5,0,5,5"), day("A", "12/32/2012", "6,0,6,6"),
                         day("A", "2012-01-00", "7,0,7,7"), day("A", "2012-00-05", "8,0,8,8"),
                         day("A", "2012-01-2147483647", "9,0,9,9"), day("A", "1000-01-05", "4,0,4,4"),
                         day("A", "2012-12-31", "1,0,1,1")}));
  Ending e = year(2012);
  EXPECT_EQ(e.failure, 0);
  EXPECT_EQ(e.console,
            " Opening 2012.csv  \n opened 2012.csv            \n"
            " Line skipped in 2012.csv: no day of year for the date 2012-13-01\n"
            " Line skipped in 2012.csv: no day of year for the date 12-32-2012\n"
            " Line skipped in 2012.csv: no day of year for the date 2012-01-00\n"
            " Line skipped in 2012.csv: no day of year for the date 2012-00-05\n"
            " Line skipped in 2012.csv: no day of year for the date 2012-01-2147483647\n"
            // 1000 or less first is a month: month 1000 of year 5.
            " Line skipped in 2012.csv: no day of year for the date 1000-01-05\n");
  EXPECT_FLOAT_EQ(s_.OUTARRAY(5, 1), kMissing);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(366, 1), 1.0f);
  // Nothing spilled into the next station's rows.
  for (int row = 1; row <= 4; ++row) EXPECT_FLOAT_EQ(s_.OUTARRAY(row, 2), kMissing) << row;
  EXPECT_FLOAT_EQ(s_.DAILY_MAX(1, 2), kMissing);
}

TEST_F(UsStations, EmptyLinesAreSkipped) {
  start(0, crlf({kTitle, day("A", "2010-01-01")}));
  file("2011.csv", crlf({kTitle, day("A", "2011-01-01", "1,0,1,1"), "", "   ", day("A", "2011-01-02", "2,0,2,2"), ""}));
  Ending e = year(2011);
  EXPECT_EQ(e.failure, 0);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(2, 1), 2.0f);
}

// The failure names the year file and the line, on either path of the read.
TEST_F(UsStations, ShortLinesAndBadDatesEndTheRun) {
  struct Case {
    std::string line;
    std::string failure;
  };
  const Case cases[] = {
      {"A,NAME,34.5,-85.1,200.0", "forrtl: severe (24): end-of-file during read, unit 100, file 2011.csv, line 3"},
      {"\"USC1\",\"X\",\"1\"", "forrtl: severe (24): end-of-file during read, unit 100, file 2011.csv, line 3"},
      {day("A", "2011-01"), "forrtl: severe (24): end-of-file during read, unit 100, file 2011.csv, line 3"},
      {day("A", "2011-xx-01"), "forrtl: severe (59): list-directed I/O syntax error, unit 100, file 2011.csv, line 3"},
      {day("A", "2011-01-01.5"),
       "forrtl: severe (59): list-directed I/O syntax error, unit 100, file 2011.csv, line 3"},
  };
  for (const auto& c : cases) {
    textio::reset_for_tests();
    s_ = gavlo::Store{};
    start(0, crlf({kTitle, day("A", "2010-01-01")}));
    file("2011.csv", crlf({kTitle, day("A", "2011-01-01"), c.line, day("A", "2011-01-03")}));
    EXPECT_EQ(year(2011).failure_line, c.failure) << c.line;
  }
}

// A year without its file has no United States data; the next year is read
// as usual, and a fort.100 lying about is never taken for the missing file.
TEST_F(UsStations, MissingYearFileDoesNotEndTheRun) {
  start(0, crlf({kTitle, day("A", "2010-01-01")}));
  file("2010.csv", crlf({kTitle, day("A", "2010-01-05", "5,0,5,5")}));
  file("fort.100", crlf({kTitle, day("A", "2011-01-06", "6,0,6,6")}));
  file("2012.csv", crlf({kTitle, day("A", "2012-01-07", "7,0,7,7")}));
  year(2010);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(5, 1), 5.0f);

  Ending e = year(2011);
  EXPECT_EQ(e.failure, 0);
  EXPECT_EQ(e.console,
            " Opening 2011.csv  \n opened 2011.csv            \n"
            " Can`t open  2011.csv: no United States data this year\n");
  EXPECT_FALSE(textio::is_open(100));
  for (int row = 1; row <= 10; ++row) EXPECT_FLOAT_EQ(s_.OUTARRAY(row, 1), kMissing) << row;

  e = year(2012);
  EXPECT_EQ(e.failure, 0);
  EXPECT_FLOAT_EQ(s_.OUTARRAY(7, 1), 7.0f);
  std::string echo = output("fort.777");
  EXPECT_EQ(echo.find("2011-01-06"), std::string::npos);
  EXPECT_NE(echo.find("2012-01-07"), std::string::npos);
}

}  // namespace
