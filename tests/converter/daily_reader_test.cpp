// The daily climate file reader: file names, the two layouts and their
// headers, the quote pass, the per-line outcome of each daily cell, the
// no-data step, the year length and the limits of a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/format.hpp"
#include "textio/run_end.hpp"
#include "textio/text.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::read_file;
using testsupport::write_file;

constexpr float M = -999.0f;
constexpr float P = -9999.9f;

// The 31 quoted fields of a newer-layout day, as the weather service writes
// them. Value numbers are 1-based: 10 maximum, 12 minimum, 24 precipitation.
std::vector<std::string> day_fields(int day) {
  char dd[3];
  std::snprintf(dd, sizeof dd, "%02d", day);
  std::vector<std::string> f = {"-79.40", "43.67", "PINEVIEW", "6158355", std::string("2010-01-") + dd,
                                "2010",   "01",    dd,         "",        "-3.1",
                                "",       "-9.8",  "",         "-6.5",    "",
                                "24.5",   "",      "0.0",      "",        "0.0",
                                "",       "1.2",   "",         "1.5",     "",
                                "3",      "",      "",         "",        "",
                                ""};
  for (auto& v : f) v = "\"" + v + "\"";
  return f;
}

std::string join(const std::vector<std::string>& f, std::size_t from = 0) {
  std::string s;
  for (std::size_t i = from; i < f.size(); ++i) s += (i > from ? "," : "") + f[i];
  return s;
}

std::string newer_line(int day) { return join(day_fields(day)); }
// The older layout's day: the same fields without the first four.
std::string older_line(int day) { return join(day_fields(day), 4); }

const std::string kTitle =
    "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\",\"Month\",\"Day\"";

std::string older_header(const std::string& lat = "\"43.67\"", const std::string& lon = "\"-79.40\"",
                         const std::string& elv = "\"112.50\"") {
  return crlf({"\"Station Name\",\"PINEVIEW CREEK\"", "\"Province\",\"ONTARIO\"", "\"Latitude\"," + lat,
               "\"Longitude\"," + lon, "\"Elevation\"," + elv, "\"Climate Identifier\",\"6158355\"", "", "\"Legend\"",
               "\"M\",\"Missing\"", "", "\"Date/Time\",\"Year\",\"Month\",\"Day\",\"Data Quality\",\"Max Temp (C)\""});
}

std::string r15(float v) {
  std::string s;
  textio::put_list_real(s, v);
  return s;
}

// One run-log line of a data line.
std::string day_log(int y, int m, int d, float max, float min, float pcp) {
  char b[32];
  std::snprintf(b, sizeof b, " %7d%7d%7d", y, m, d);
  return b + r15(max) + r15(min) + r15(pcp) + "\r\n";
}

std::string fln60(const std::string& name) { return std::string(textio::Text<60>(name).view()); }

class DailyReader : public ::testing::Test {
 protected:
  DailyReader() : in_(dir_.path()) {}
  void SetUp() override { open_run_log(); }
  void TearDown() override { textio::reset_for_tests(); }

  // No channel open but a new run log.
  void open_run_log() {
    textio::reset_for_tests();
    int ios = 0;
    textio::open(51, "Gavlo_info.txt", textio::OpenStatus::Unknown, &ios);
  }
  // A fresh start for one case of a table: a new run log, an empty store.
  void restart() {
    open_run_log();
    s = gavlo::Store();
  }
  // Reading year `y` must stop the run with `text`.
  void expect_stop(int y, const std::string& text) {
    try {
      year(y);
      ADD_FAILURE() << "no stop";
    } catch (const textio::Stop& e) {
      EXPECT_EQ(e.text, text);
    }
  }

  void stations(std::vector<int> numbers) {
    s.NSTA = static_cast<int>(numbers.size());
    for (int i = 1; i <= s.NSTA; ++i) s.STANUM(i) = numbers[static_cast<std::size_t>(i - 1)];
    gavlo::allocate_station_arrays(s);
    gavlo::clear_station_flags(s);
    gavlo::allocate_day_arrays(s);
    for (int i = 1; i <= s.NSTA; ++i) {
      s.GNAME(i) = "LIST NAME";
      s.ELV(i) = 250.0f;
    }
  }

  // The year's steps up to the reading, as the driver runs them.
  void year(int y) {
    s.YEAR_NOW = y;
    s.DATA_FLAG = false;
    for (int i = 1; i <= s.NSTA; ++i) s.XSTA(i) = s.YSTA(i) = 0.0f;
    gavlo::yearly_preset(s);
    gavlo::build_daily_file_names(s);
    gavlo::read_daily_files(s);
  }

  std::string run_log() {
    textio::close(51);
    return read_file("Gavlo_info.txt");
  }

  // Station 1's cells of day row k.
  std::vector<float> cells(int k, int i = 1) { return {s.DAILY_MAX(k, i), s.DAILY_MIN(k, i), s.OUTARRAY(k, i)}; }

  testsupport::TempDir dir_;
  testsupport::InDir in_;
  gavlo::Store s;
};

TEST_F(DailyReader, FileNamesNarrowWithTheStationNumber) {
  // 100000 does not fit the widest field: asterisks, and no file of that
  // name is looked for even when one exists.
  stations({7, 42, 999, 1000, 10000, 100000});
  write_file("sta_*****_2010.csv", crlf({kTitle, newer_line(1)}));
  year(2010);
  const char* names[] = {"sta_  7_2010.csv",  "sta_ 42_2010.csv",   "sta_999_2010.csv",
                         "sta_1000_2010.csv", "sta_10000_2010.csv", "sta_*****_2010.csv"};
  std::string expected;
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(s.FLN(i).trimmed(), names[i - 1]);
    char num[16];
    std::snprintf(num, sizeof num, "%12d", i);
    expected += crlf({names[i - 1], std::string(" ") + num + " " + fln60(names[i - 1])});
  }
  std::string log = run_log();
  EXPECT_EQ(log.substr(0, expected.size()), expected);
  EXPECT_FALSE(s.STA_EXISTS(6));
  EXPECT_EQ(s.MAX_LINES, 0);
}

TEST_F(DailyReader, NewerLayoutFileAndItsRunLog) {
  stations({42});
  write_file("sta_ 42_2010.csv", crlf({kTitle, newer_line(1), newer_line(2)}));
  year(2010);
  const std::string name = fln60("sta_ 42_2010.csv");
  const std::string expected =
      crlf({"sta_ 42_2010.csv", "            1 " + name, "", " " + std::string(47, '~'), " Processing file:" + name, "",
            "  T >" + name, " n=           1  Finished reading header (line)"}) +
      "    2010      1      1  -3.100000      -9.800000       1.500000    \r\n" +
      day_log(2010, 1, 2, -3.1f, -9.8f, 1.5f);
  EXPECT_EQ(run_log(), expected);
  EXPECT_TRUE(s.STA_EXISTS(1));
  EXPECT_EQ(s.MAX_LINES, 2);
  EXPECT_FLOAT_EQ(s.XSTA(1), -79.40f);
  EXPECT_FLOAT_EQ(s.YSTA(1), 43.67f);
  EXPECT_EQ(s.GNAME(1).trimmed(), "LIST NAME");  // the newer layout names nothing
  EXPECT_EQ(cells(2), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
  EXPECT_EQ(s.YEAR(2), 2010);
  EXPECT_EQ(s.MONTH(2), 1);
  EXPECT_EQ(s.DAY(2), 2);
  EXPECT_FLOAT_EQ(s.STA_PRECIP_SUM(1), 3.0f);
  EXPECT_TRUE(s.STA_DATA_FLAG(1));
  EXPECT_TRUE(s.DATA_FLAG);
  EXPECT_FALSE(textio::is_open(99));  // closed at the end of the file
}

// What one data line leaves in its three cells, and what the run log shows.
TEST_F(DailyReader, EachDailyCellIsJudgedOnItsOwn) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> fields;  // value number, field as written
    std::vector<float> logged;                        // max, min, precipitation in the run log
    std::vector<float> kept;                          // the cells after the line
    bool date_read = true;
  };
  const Case cases[] = {
      {"all present", {}, {-3.1f, -9.8f, 1.5f}, {-3.1f, -9.8f, 1.5f}},
      {"bare empty precipitation", {{24, ""}}, {-3.1f, -9.8f, P}, {-3.1f, -9.8f, P}},
      {"empty quoted precipitation", {{24, "\"\""}}, {-3.1f, -9.8f, P}, {-3.1f, -9.8f, M}},
      {"empty quoted maximum", {{10, "\"\""}}, {P, -9.8f, 1.5f}, {M, -9.8f, 1.5f}},
      {"text minimum", {{12, "\"M\""}}, {-3.1f, P, 1.5f}, {-3.1f, M, 1.5f}},
      {"all three missing", {{10, "\"\""}, {12, "\"\""}, {24, "\"\""}}, {P, P, P}, {M, M, M}},
      {"malformed number", {{24, "\"1.2.3\""}}, {-3.1f, -9.8f, P}, {-3.1f, -9.8f, M}},
      {"blanks inside the quotes around a number", {{10, "\" -1.0 \""}}, {-1.0f, -9.8f, 1.5f}, {-1.0f, -9.8f, 1.5f}},
      {"two-word name", {{3, "\"PINEVIEW CREEK\""}}, {-3.1f, -9.8f, 1.5f}, {-3.1f, -9.8f, 1.5f}},
      {"name with comma and slash", {{3, "\"SMITH, J/K FARM\""}}, {-3.1f, -9.8f, 1.5f}, {-3.1f, -9.8f, 1.5f}},
      {"flags in skipped positions",
       {{11, "\"M\""}, {13, "\"\""}, {25, "\"T\""}},
       {-3.1f, -9.8f, 1.5f},
       {-3.1f, -9.8f, 1.5f}},
      {"unquoted values", {{10, "12"}, {12, "-4"}, {24, "0.0"}}, {12.0f, -4.0f, 0.0f}, {12.0f, -4.0f, 0.0f}},
      // Failures before the daily positions still lose the whole day.
      {"date not a number", {{6, "\"20x0\""}}, {P, P, P}, {M, M, M}, false},
      {"latitude not a number", {{2, "\"N43\""}}, {P, P, P}, {M, M, M}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    stations({5051});
    auto f = day_fields(1);
    for (const auto& [n, text] : c.fields) f[static_cast<std::size_t>(n - 1)] = text;
    write_file("sta_5051_2010.csv", crlf({kTitle, join(f)}));
    year(2010);
    std::string log = run_log();
    const int y = c.date_read ? 2010 : 0, d = c.date_read ? 1 : 0;
    EXPECT_TRUE(
        log.ends_with(" Finished reading header (line)\r\n" + day_log(y, d, d, c.logged[0], c.logged[1], c.logged[2])));
    EXPECT_EQ(cells(1), c.kept);
    EXPECT_EQ(s.MAX_LINES, 1);
    const bool counted = c.kept[2] >= 0.0f;
    EXPECT_EQ(s.STA_DATA_FLAG(1), counted);
    EXPECT_EQ(s.DATA_FLAG, counted);
    EXPECT_FLOAT_EQ(s.STA_PRECIP_SUM(1), counted ? c.kept[2] : 0.0f);
  }
}

// A quoted field of blanks is no value at all: as the line's last field in
// the precipitation position it leaves the line one value short, which loses
// the day; followed by more fields it is an empty value, which keeps the
// preset.
TEST_F(DailyReader, BlankQuotedFieldIsNoValue) {
  struct Case {
    const char* what;
    std::size_t fields;  // of the 31, the line's first ones
    std::string precipitation;
    std::vector<float> kept;
  };
  const Case cases[] = {
      {"blanks, then the line ends", 24, "\"   \"", {M, M, M}},
      {"a tab, then the line ends", 24, "\"\t\"", {M, M, M}},
      {"blanks, then the flag", 25, "\"   \"", {-3.1f, -9.8f, P}},
      {"a number, then the line ends", 24, "\"1.5\"", {-3.1f, -9.8f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    stations({5051});
    auto f = day_fields(1);
    f[23] = c.precipitation;
    f.resize(c.fields);
    write_file("sta_5051_2010.csv", crlf({kTitle, join(f)}));
    year(2010);
    const float logged = c.precipitation == "\"1.5\"" ? 1.5f : P;
    EXPECT_TRUE(run_log().ends_with(day_log(2010, 1, 1, -3.1f, -9.8f, logged)));
    EXPECT_EQ(cells(1), c.kept);
  }
}

TEST_F(DailyReader, ShortAndBlankLinesLoseTheDay) {
  stations({5051});
  auto f = day_fields(1);
  f.resize(13);  // through the minimum's flag: the precipitation is missing
  write_file("sta_5051_2010.csv", crlf({kTitle, join(f), "", newer_line(3), ""}));
  year(2010);
  std::string log = run_log();
  // The short line shows what it read; the blank line the dates of no line.
  EXPECT_NE(log.find(day_log(2010, 1, 1, -3.1f, -9.8f, P)), std::string::npos);
  EXPECT_NE(log.find(day_log(0, 0, 0, P, P, P)), std::string::npos);
  EXPECT_EQ(cells(1), (std::vector<float>{M, M, M}));
  EXPECT_EQ(cells(2), (std::vector<float>{M, M, M}));
  EXPECT_EQ(cells(3), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
  EXPECT_EQ(cells(4), (std::vector<float>{M, M, M}));  // the empty last line is one more day
  EXPECT_EQ(s.MAX_LINES, 4);
}

TEST_F(DailyReader, OlderLayoutTakesNameAndPlaceFromItsHeader) {
  stations({5051});
  // With a byte-order mark, as editors save UTF-8; it must not hide the layout.
  write_file("sta_5051_2010.csv", "\xEF\xBB\xBF" + older_header() + crlf({older_line(1), older_line(2)}));
  year(2010);
  EXPECT_EQ(s.GNAME(1).trimmed(), "PINEVIEW CREEK");  // not "Province"
  EXPECT_FLOAT_EQ(s.YSTA(1), 43.67f);
  EXPECT_FLOAT_EQ(s.XSTA(1), -79.40f);
  EXPECT_FLOAT_EQ(s.ELV(1), 112.5f);
  EXPECT_EQ(cells(2), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
  EXPECT_EQ(s.DAY(2), 2);
  EXPECT_EQ(s.MAX_LINES, 2);
  std::string log = run_log();
  EXPECT_NE(
      log.find(crlf({" n=           1  Finished reading header (line)"}) + day_log(2010, 1, 1, -3.1f, -9.8f, 1.5f)),
      std::string::npos);
}

TEST_F(DailyReader, LayoutIsTheQuotedStationKey) {
  // Unquoted, "Station" is just a title: the newer layout, 24 values a line.
  stations({5051});
  write_file("sta_5051_2010.csv", crlf({"Station Name,x", newer_line(1)}));
  year(2010);
  EXPECT_EQ(s.GNAME(1).trimmed(), "LIST NAME");
  EXPECT_EQ(cells(1), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
}

TEST_F(DailyReader, FilesWithoutData) {
  struct Case {
    const char* what;
    std::string content;
  };
  const std::string days = crlf({older_line(1)});
  const std::string header = older_header();
  const Case cases[] = {
      {"zero bytes", ""},
      {"only empty lines", crlf({"", "   ", ""})},
      {"byte-order mark only", "\xEF\xBB\xBF"},
      {"no name after the station key", crlf({"\"Station Name\""}) + header.substr(header.find("\"Province")) + days},
      {"no Date/Time line", header.substr(0, header.find("\"Date/Time")) + days},
      {"a \"Date\" line in its place",
       header.substr(0, header.find("\"Date/Time")) + crlf({"\"Date\",\"Year\""}) + days},
      {"empty latitude", older_header("\"\"") + days},
      {"longitude not a number", older_header("\"43.67\"", "\"W79\"") + days},
      {"empty elevation", older_header("\"43.67\"", "\"-79.40\"", "") + days},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    stations({5051, 7});
    write_file("sta_5051_2010.csv", c.content);
    write_file("sta_  7_2010.csv", crlf({kTitle, newer_line(1), newer_line(2)}));
    year(2010);
    EXPECT_FALSE(s.STA_EXISTS(1));
    EXPECT_FLOAT_EQ(s.YSTA(1), -89.0f);
    EXPECT_FLOAT_EQ(s.XSTA(1), 0.0f);
    // Nothing of a rejected header reaches the store.
    EXPECT_EQ(s.GNAME(1).trimmed(), "LIST NAME");
    EXPECT_FLOAT_EQ(s.ELV(1), 250.0f);
    EXPECT_EQ(cells(1), (std::vector<float>{M, M, M}));
    EXPECT_EQ(s.MAX_LINES, 2);  // the other station's year
    std::string log = run_log();
    const std::string name = fln60("sta_5051_2010.csv");
    EXPECT_NE(log.find(crlf({"  T >" + name, " No data found in file" + name.substr(0, 25), ""})), std::string::npos);
    EXPECT_EQ(log.find("n=           1"), std::string::npos);
  }
}

TEST_F(DailyReader, TitleOnlyIsAFileWithNoDays) {
  stations({5051});
  write_file("sta_5051_2010.csv", crlf({kTitle}));
  year(2010);
  EXPECT_TRUE(s.STA_EXISTS(1));
  EXPECT_EQ(s.MAX_LINES, 0);
  std::string log = run_log();
  EXPECT_TRUE(
      log.ends_with("  T >" + fln60("sta_5051_2010.csv") + "\r\n n=           1  Finished reading header (line)\r\n"));
}

TEST_F(DailyReader, MissingFileTakesNoPartThatYear) {
  stations({42});
  write_file("sta_ 42_2010.csv", crlf({kTitle, newer_line(1)}));
  year(2010);
  EXPECT_TRUE(s.STA_EXISTS(1));
  year(2011);
  EXPECT_FALSE(s.STA_EXISTS(1));
  EXPECT_EQ(s.MAX_LINES, 0);
  EXPECT_FLOAT_EQ(s.YSTA(1), 0.0f);
  EXPECT_EQ(cells(1), (std::vector<float>{M, M, M}));
  const std::string name = fln60("sta_ 42_2011.csv");
  std::string log = run_log();
  EXPECT_EQ(log.substr(log.find("sta_ 42_2011.csv")),
            crlf({"sta_ 42_2011.csv", "            1 " + name, "", "  F >" + name}));
}

TEST_F(DailyReader, YearLengthIsTheLongestFile) {
  stations({1000, 2000});
  std::string fa = kTitle + "\r\n", fb = kTitle + "\r\n";
  for (int d = 1; d <= 365; ++d) fa += newer_line(d % 28 + 1) + "\r\n";
  for (int d = 1; d <= 366; ++d) fb += newer_line(d % 28 + 1) + "\n";  // LF line ends read the same
  write_file("sta_1000_2012.csv", fa);
  write_file("sta_2000_2012.csv", fb);
  s.DAILY_MAX(366, 1) = 5.0f;  // left by an earlier year
  year(2012);
  EXPECT_EQ(s.MAX_LINES, 366);
  EXPECT_EQ(cells(366, 1), (std::vector<float>{M, M, M}));  // not written this year
  EXPECT_EQ(cells(366, 2), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
}

// Temperatures of an earlier year must never reach this year's tables: the
// year's head sets every day row to missing.
TEST_F(DailyReader, ShorterYearLeavesNoStaleTemperatures) {
  stations({1000, 2000});
  std::string longer = kTitle + "\r\n", shorter = kTitle + "\r\n";
  for (int d = 1; d <= 5; ++d) longer += newer_line(d) + "\r\n";
  for (int d = 1; d <= 3; ++d) shorter += newer_line(d) + "\r\n";
  write_file("sta_1000_2010.csv", longer);
  write_file("sta_2000_2010.csv", longer);
  year(2010);
  EXPECT_EQ(cells(5, 1), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
  write_file("sta_1000_2011.csv", shorter);
  write_file("sta_2000_2011.csv", longer);
  year(2011);
  EXPECT_EQ(s.MAX_LINES, 5);
  EXPECT_EQ(cells(4, 1), (std::vector<float>{M, M, M}));
  EXPECT_EQ(cells(5, 1), (std::vector<float>{M, M, M}));
}

TEST_F(DailyReader, LimitsOfAFileStopTheRun) {
  struct Case {
    const char* what;
    int lines;
    std::size_t width;  // of data line 2, 0 for the usual line
    char last;          // data line 2's last character, after blanks
    bool stops;
    std::string text;
  };
  const std::string too_long =
      "Program aborted in gavlo: file sta_5051_2012.csv: data line 2 is longer than 511 characters";
  const Case cases[] = {
      {"366 data lines", 366, 0, 'x', false, ""},
      {"367 data lines", 367, 0, 'x', true,
       "Program aborted in gavlo: file sta_5051_2012.csv: more than 366 data lines"},
      {"511 characters", 3, 511, 'x', false, ""},
      {"512 characters", 3, 512, 'x', true, too_long},
      // A tab is no blank to the A512 read: held or passed over, it is text.
      {"a tab in column 512", 3, 512, '\t', true, too_long},
      {"a tab in column 600", 3, 600, '\t', true, too_long},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    stations({5051});
    // The title line alone may be far longer than a data line.
    std::string file = kTitle + std::string(600, ',') + "\r\n";
    for (int d = 1; d <= c.lines; ++d) {
      std::string line = newer_line(d % 28 + 1);
      if (d == 2 && c.width > 0) line += std::string(c.width - line.size() - 1, ' ') + c.last;
      file += line + "\r\n";
    }
    write_file("sta_5051_2012.csv", file);
    if (c.stops) {
      expect_stop(2012, c.text);
    } else {
      EXPECT_NO_THROW(year(2012));
      EXPECT_EQ(s.MAX_LINES, c.lines);
    }
  }
}

// Line ends after the last day row (an editor's habit) are no 367th day;
// only a 367th line that holds something is beyond the store.
TEST_F(DailyReader, EmptyLinesAfterDay366AreNotDays) {
  struct Case {
    const char* what;
    std::string tail;  // after 366 data lines
    bool stops;
  };
  const Case cases[] = {
      {"one empty line", "\r\n", false},
      {"empty, blank and tab-only lines, the last without a line end", "\r\n   \r\n\t \r\n\r\n  ", false},
      {"an empty, a blank and an empty line, each ended", "\r\n  \r\n\r\n", false},
      {"an empty line, then a day", "\r\n" + newer_line(1) + "\r\n", true},
      {"a lone flag", "\"M\"\r\n", true},
      {"blanks, then text past column 511", std::string(600, ' ') + "x\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    stations({5051});
    std::string file = kTitle + "\r\n";
    for (int d = 1; d <= 366; ++d) file += newer_line(d % 28 + 1) + "\r\n";
    write_file("sta_5051_2012.csv", file + c.tail);
    if (c.stops) {
      expect_stop(2012, "Program aborted in gavlo: file sta_5051_2012.csv: more than 366 data lines");
      continue;
    }
    ASSERT_NO_THROW(year(2012));
    EXPECT_EQ(s.MAX_LINES, 366);
    EXPECT_EQ(cells(366), (std::vector<float>{-3.1f, -9.8f, 1.5f}));
    EXPECT_FLOAT_EQ(s.STA_PRECIP_SUM(1), 366 * 1.5f);
    EXPECT_FALSE(textio::is_open(99));
    // One run-log line per day, none for the empty lines.
    std::string log = run_log();
    std::size_t days = 0;
    for (std::size_t p = log.find("   1.500000    \r\n"); p != std::string::npos;
         p = log.find("   1.500000    \r\n", p + 1))
      ++days;
    EXPECT_EQ(days, 366u);
    EXPECT_TRUE(log.ends_with(day_log(2010, 1, 366 % 28 + 1, -3.1f, -9.8f, 1.5f)));
  }
}

TEST_F(DailyReader, FileThatCannotBeOpenedStopsTheRun) {
  stations({5051});
  fs::create_directory("sta_5051_2010.csv");
  expect_stop(2010, "Program aborted in gavlo @ 263");
}

}  // namespace
