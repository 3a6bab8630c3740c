// The tb0 table writer on a store filled by the test, in a working folder two
// levels down with ..\..\tempg beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "support/trees.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using gavlo::Store;
using testsupport::capture_console;
using testsupport::captured_console;
using testsupport::f_field;
using testsupport::lines_of;
using testsupport::pad;
using testsupport::read_file;

// Fixture for the tb0 writers: precipitation tables go one level up from the work folder
// (tree.mid), temperature tables into tree.tempg.
class Tb0Writer : public testsupport::WorkTreeTest {
 protected:
  // Unit 51 is opened as the run log before any writer runs, because the writers append their
  // "Closed unit" lines to it.
  void SetUp() override {
    WorkTreeTest::SetUp();
    int ios = 0;
    textio::open(51, "Gavlo_info.txt", textio::OpenStatus::Unknown, &ios);
  }

  // Stations as the driver and the catalogue leave them; OUTARRAY row k of
  // column j holds k + j/4 unless a test sets it.
  void stations(int nsta, int nsta_us = 0) {
    s_.NSTA = nsta;
    s_.NSTA_US = nsta_us;
    gavlo::allocate_station_arrays(s_);
    // OUTARRAY is sized from columns(), so it can only be allocated after the station counts and
    // arrays are set.
    s_.OUTARRAY.allocate(s_.columns());
    s_.COORDSYS_TEMP = "LL";
    s_.SOURCEFILE = "met_stations";
    s_.WRITTENBY = "Gavlo.exe";
    s_.DATANAME = "daily_precip";
    s_.ELLIPSOID = "WGS84";
    s_.STARTTIME = "00:00:00.00";
    // An annual table for non-leap 2010 with MAX_LINES 365 prints 365 precipitation rows.
    s_.ANNUAL = true;
    s_.YEAR_NOW = 2010;
    s_.LEAP = false;
    s_.DATA_FLAG = true;
    s_.MAX_LINES = 365;
    for (int j = 1; j <= s_.columns(); ++j) {
      // Column 1 is at (-78.4, 44.3) with elevation 100 and column 2 at (-77.4, 45.3) with
      // elevation 200, as latlong_header expects.
      s_.XSTA(j) = -79.4f + static_cast<float>(j);
      s_.YSTA(j) = 43.3f + static_cast<float>(j);
      s_.ELV(j) = 100.0f * static_cast<float>(j);
      s_.GNAME(j) = "STATION_" + std::to_string(j);
      // Every row the store keeps is filled, so rows beyond what a table prints hold values too,
      // and a table that prints one can be told apart: row 3 of column 2 is 3.5.
      for (int k = 1; k <= gavlo::kOutRowsKept; ++k)
        s_.OUTARRAY(k, j) = static_cast<float>(k) + 0.25f * static_cast<float>(j);
    }
  }

  // The writer closes each table itself, so what it wrote is on disk.
  std::string file(const std::string& rel) { return read_file(tree.work / rel); }

  // Rows first..last as the test expects them from the values set above.
  std::string expected_row(int k) const {
    // Twenty blanks, then one F10.2 cell per column; column(j) is zero-based, hence k - 1. For k =
    // 1 with two columns this is 20 blanks, "      1.25" and "      1.50".
    std::string r(20, ' ');
    for (int j = 1; j <= s_.columns(); ++j) r += f_field(s_.OUTARRAY.column(j)[k - 1], 10, 2);
    return r;
  }

  Store s_;
};

// The whole header of a lat-long table of two stations, line 9 aside.
std::vector<std::string> latlong_header(bool temperature, const std::string& start) {
  // Both the precipitation and the temperature coordinate blocks carry only the ellipsoid line.
  // The locations appear in F10.4 and the elevations as whole numbers with a trailing point.
  testsupport::Tb0Tables t;
  t.code = "LL";
  t.rag_coordinates = t.tag_coordinates = {":Ellipsoid          WGS84     "};
  t.columns = {{"STATION_1", "  -78.4000", "   44.3000", "      100."},
               {"STATION_2", "  -77.4000", "   45.3000", "      200."}};
  return testsupport::tb0_header(t, temperature, start);
}

// Annual precipitation stops at MAX_LINES, so row 366 is never printed. The temperature table has
// six rows a day, 6 × 365 = 2190, and the store records its path and start date in slot 1.
TEST_F(Tb0Writer, AnnualLatLongTablesOfBothKinds) {
  stations(2);
  s_.OUTARRAY(1, 1) = -999.0f;
  s_.OUTARRAY(2, 1) = 0.0f;
  s_.OUTARRAY(3, 2) = -99.9f;
  s_.OUTARRAY(366, 1) = 5.0f;  // past MAX_LINES: not printed
  gavlo::write_precip_tables(s_);
  std::vector<std::string> rows;
  for (int k = 1; k <= 365; ++k) rows.push_back(expected_row(k));
  // These check the reference rows themselves: -999.0, 0.0 and -99.9 are printed as plain numbers.
  EXPECT_EQ(rows[0].substr(20, 10), "   -999.00");
  EXPECT_EQ(rows[1].substr(20, 10), "      0.00");
  EXPECT_EQ(rows[2].substr(30, 10), "    -99.90");
  testsupport::expect_tb0(file("../20100101_rag.tb0"), latlong_header(false, "2010/01/01"), rows);

  gavlo::write_temperature_tables(s_);
  rows.clear();
  for (int k = 1; k <= 2190; ++k) rows.push_back(expected_row(k));
  testsupport::expect_tb0(read_file(tree.tempg / "20100101_tag.tb0"), latlong_header(true, "2010/01/01"), rows);
  EXPECT_EQ(s_.OUTFLN(1).trimmed(), "..\\..\\tempg\\20100101_tag.tb0");
  EXPECT_EQ(s_.STARTDATE(1).trimmed(), "2010/01/01");
}

// 12345678.00 needs eleven characters in F10.2, so that cell prints as ten asterisks and a
// conversion error on unit 999 goes to stderr. Row 3 is still written, after the 33 header lines
// and rows 1 and 2.
TEST_F(Tb0Writer, TooWideCellShowsAsterisksAndTheTableGoesOn) {
  stations(2);
  s_.MAX_LINES = 3;
  s_.OUTARRAY(2, 1) = 12345678.0f;
  testing::internal::CaptureStderr();
  gavlo::write_precip_tables(s_);
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<std::string> got = lines_of(file("../20100101_rag.tb0"));
  ASSERT_EQ(got.size(), 33u + 3u);
  EXPECT_EQ(got[34], std::string(20, ' ') + "**********" + f_field(2.5f, 10, 2));
  EXPECT_EQ(got[35], expected_row(3));
  EXPECT_NE(err.find("forrtl: error (63): output conversion error, unit 999"), std::string::npos) << err;
}

// Monthly tables take the rows of the month's days of the year. February 2012 covers days 32 to
// 60, and 2011 ends at 59. Temperature rows span 6 × first - 5 to 6 × last, so February 2012 runs
// from 187 to 360.
TEST_F(Tb0Writer, MonthlyTablesTakeTheirCalendarRows) {
  struct Case {
    int year;
    int month;
    const char* rag;
    const char* tag;
    const char* start;
    int first_day, last_day;
  };
  const Case cases[] = {
      {2012, 2, "../20120201_rag.tb0", "20120201_tag.tb0", "2012/02/01", 32, 60},
      {2011, 2, "../20110201_rag.tb0", "20110201_tag.tb0", "2011/02/01", 32, 59},
      {2012, 3, "../20120301_rag.tb0", "20120301_tag.tb0", "2012/03/01", 61, 91},
      {2010, 10, "../20101001_rag.tb0", "20101001_tag.tb0", "2010/10/01", 274, 304},
      {2011, 12, "../20111201_rag.tb0", "20111201_tag.tb0", "2011/12/01", 335, 365},
      {2012, 12, "../20121201_rag.tb0", "20121201_tag.tb0", "2012/12/01", 336, 366},
  };
  stations(2);
  s_.ANNUAL = false;
  // A MAX_LINES of 200 is set below the rows of a year, yet December still prints days 335 to 365
  // or 336 to 366.
  s_.MAX_LINES = 200;  // monthly tables ignore the year length
  for (const auto& c : cases) {
    s_.YEAR_NOW = c.year;
    // Divisibility by four is enough for the years 2010 to 2012 used here.
    s_.LEAP = c.year % 4 == 0;
    // Each call writes all twelve monthly tables of the year; the later 2012 cases overwrite the
    // tables of the earlier ones.
    gavlo::write_precip_tables(s_);
    gavlo::write_temperature_tables(s_);
    std::vector<std::string> rows;
    for (int k = c.first_day; k <= c.last_day; ++k) rows.push_back(expected_row(k));
    SCOPED_TRACE(c.rag);
    testsupport::expect_tb0(read_file(tree.work / c.rag), latlong_header(false, c.start), rows);
    rows.clear();
    for (int k = 6 * c.first_day - 5; k <= 6 * c.last_day; ++k) rows.push_back(expected_row(k));
    testsupport::expect_tb0(read_file(tree.tempg / c.tag), latlong_header(true, c.start), rows);
  }
  // Twelve tables of each kind per year, named by month. Only the file names
  // are matched: the scratch folder's own path may hold any digits.
  auto tables_of_2012 = [](const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      std::string name = e.path().filename().string();
      if (name.starts_with("2012")) names.insert(name);
    }
    return names;
  };
  std::set<std::string> rag, tag;
  for (int month = 1; month <= 12; ++month) {
    // Months below ten get a leading zero, so September gives "20120901".
    std::string first_day = "2012" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "01";
    rag.insert(first_day + "_rag.tb0");
    tag.insert(first_day + "_tag.tb0");
  }
  EXPECT_EQ(tables_of_2012(tree.mid), rag);
  EXPECT_EQ(tables_of_2012(tree.tempg), tag);
  // The store keeps one path and one start date per monthly table, indexed by month.
  EXPECT_EQ(s_.OUTFLN(12).trimmed(), "..\\..\\tempg\\20121201_tag.tb0");
  EXPECT_EQ(s_.STARTDATE(9).trimmed(), "2012/09/01");
}

// The projection line is at index 15, with the coordinate lines after it, whose set differs by
// code and by table kind. Those lines shift everything below them, so positions are counted from
// i. LL cells use F10.4; other codes print whole numbers with a trailing point, so 5432.25 shows
// as "5432.".
TEST_F(Tb0Writer, CoordinateLinesAndLocationFormatsByKind) {
  struct Case {
    const char* code;
    bool temperature;
    std::vector<std::string> coordinate_lines;
    bool latlong_cells;
  };
  const std::string ell = ":Ellipsoid          WGS84     ";
  const std::string zone = ":Zone               17        ";
  // clang-format off
  const Case cases[] = {
      {"LL", false, {ell}, true},
      {"LL", true, {ell}, true},
      {"UTM", false, {ell, zone}, false},
      {"UTM", true, {ell, zone}, false},
      {"LC", false, {ell}, false},
      {"LC", true, {}, false},
      {"LatLong", false, {}, false},
      {"LatLong", true, {ell}, true},
      {"LATLONG", true, {ell}, true},
      {"UTMX", true, {}, false},
      {"UTMX", false, {ell, zone}, false},
      {"XY", false, {}, false},
      {"XY", true, {}, false},
  };
  // clang-format on
  stations(2);
  s_.ZONE = "17";
  // One row keeps each table short. Station 1's X of 123 and Y of 5432.25 show whether digits
  // after the point are kept.
  s_.MAX_LINES = 1;
  s_.XSTA(1) = 123.0f;
  s_.YSTA(1) = 5432.25f;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.temperature ? " tag" : " rag"));
    s_.COORDSYS_TEMP = c.code;
    if (c.temperature) {
      gavlo::write_temperature_tables(s_);
    } else {
      gavlo::write_precip_tables(s_);
    }
    std::vector<std::string> got =
        lines_of(c.temperature ? file("../../tempg/20100101_tag.tb0") : file("../20100101_rag.tb0"));
    ASSERT_GT(got.size(), 20u);
    EXPECT_EQ(got[15], pad(":Projection         " + std::string(c.code), 30));
    std::size_t i = 16;
    for (const auto& l : c.coordinate_lines) EXPECT_EQ(got[i++], l);
    EXPECT_EQ(got[i], pad("#", 40));
    EXPECT_EQ(got[i + 1].substr(0, 20), ":StartDate          ");
    std::size_t x = i + 11;
    if (c.latlong_cells) {
      EXPECT_EQ(got[x], "   :ColumnLocationX   123.0000  -77.4000");
      EXPECT_EQ(got[x + 1], "   :ColumnLocationY  5432.2500   45.3000");
    } else {
      EXPECT_EQ(got[x], "   :ColumnLocationX       123.      -77.");
      EXPECT_EQ(got[x + 1], "   :ColumnLocationY      5432.       45.");
    }
    EXPECT_EQ(got[x + 2], "   :Elevation             100.      200.");
  }
}

// Names are cut to nine characters, so "TORONTO_CITY1" becomes "TORONTO_C", or padded to nine,
// keeping the inner blank of "AB CD". The United States column comes fourth.
TEST_F(Tb0Writer, ColumnNamesAreCutOrPaddedToNineWithBlanksKept) {
  stations(3, 1);
  s_.GNAME(1) = "TORONTO_CITY1";
  s_.GNAME(2) = "AB CD";
  s_.GNAME(3) = "X";
  s_.GNAME(4) = "USW00014733";  // a United States id follows the list stations
  s_.MAX_LINES = 2;
  gavlo::write_precip_tables(s_);
  std::vector<std::string> got = lines_of(file("../20100101_rag.tb0"));
  EXPECT_EQ(got[25], "   :ColumnUnits     mm        mm        mm        mm       ");
  // The name line loses its last trailing blank (59 characters), while the line after it and the
  // data rows keep the full 20 + 4 × 10 = 60.
  EXPECT_EQ(got[27], "   :ColumnName      TORONTO_C AB CD     X         USW000147");
  EXPECT_EQ(got[27].size(), 20u + 10u * 4u - 1u);
  EXPECT_EQ(got[28].size(), 20u + 10u * 4u);
  // With 33 header lines, index 33 is the first data row.
  EXPECT_EQ(got[33], expected_row(1));
  EXPECT_EQ(got[33].size(), 20u + 10u * 4u);
}

// A temperature write between the two years does not carry its units into 2011's precipitation
// table, which still reads mm.
TEST_F(Tb0Writer, EachYearsPrecipitationTablesCarryTheirOwnUnits) {
  stations(1);
  s_.MAX_LINES = 1;
  gavlo::write_precip_tables(s_);
  gavlo::write_temperature_tables(s_);
  s_.YEAR_NOW = 2011;
  gavlo::write_precip_tables(s_);
  std::vector<std::string> got = lines_of(file("../20110101_rag.tb0"));
  EXPECT_EQ(got[25], "   :ColumnUnits     mm       ");
  EXPECT_EQ(got[26], "   :ColumnType      float    ");
  EXPECT_EQ(s_.COLUMN_UNITS(1).trimmed(), "mm");
}

// An old 100000-byte file is truncated: only the 33 header lines and 2 rows remain.
TEST_F(Tb0Writer, ExistingTableIsReplacedWhole) {
  stations(1);
  s_.MAX_LINES = 2;
  testsupport::write_file(tree.mid / "20100101_rag.tb0", std::string(100000, 'x'));
  gavlo::write_precip_tables(s_);
  std::vector<std::string> got = lines_of(file("../20100101_rag.tb0"));
  ASSERT_EQ(got.size(), 35u);
  EXPECT_EQ(got[34], expected_row(2));
}

// The console gets a blank line and an open and close line per table, while the run log gets only
// the close lines, with CRLF endings.
TEST_F(Tb0Writer, ConsoleAndRunLogLines) {
  stations(1);
  s_.MAX_LINES = 1;
  capture_console();
  gavlo::write_precip_tables(s_);
  gavlo::write_temperature_tables(s_);
  std::string out = captured_console();
  EXPECT_EQ(out,
            "\n"
            " Opened unit         999  filename=..\\20100101_rag.\n"
            " Closed unit         999  Filename=  ..\\20100101_rag.\n"
            "\n"
            " Opened unit=         999  filename=..\\..\\tempg\\20100101_tag.tb0\n"
            " Closed unit          999  Filename=  ..\\..\\tempg\\20100101_tag.tb0\n");
  // Unit 51 is closed first so that its lines are on disk before the file is read.
  textio::close(51);
  EXPECT_EQ(file("Gavlo_info.txt"),
            " Closed unit         999  Filename=  ..\\20100101_rag.\r\n"
            " Closed unit          999  Filename=  ..\\..\\tempg\\20100101_tag.tb0\r\n");
}

// Index 8 is the creation-date line, which the header helpers leave unmatched; each of the twelve
// monthly tables must have one.
TEST_F(Tb0Writer, CreationDateIsReadForEveryMonthlyTable) {
  stations(1);
  s_.ANNUAL = false;
  gavlo::write_precip_tables(s_);
  for (int m = 1; m <= 12; ++m) {
    char name[32];
    std::snprintf(name, sizeof name, "2010%02d01_rag.tb0", m);
    std::vector<std::string> got = lines_of(read_file(tree.mid / name));
    ASSERT_GT(got.size(), 9u) << name;
    EXPECT_TRUE(testsupport::is_creation_date_line(got[8])) << name << ": " << got[8];
  }
}

// With tempg gone, the temperature write stops at its first table, January. It does not create the
// folder, and the twelve precipitation tables written before stay whole: December has 33 header
// lines and 31 rows ending at day 365.
TEST_F(Tb0Writer, MissingTempgStopsAfterThePrecipitationTables) {
  stations(2);
  s_.ANNUAL = false;
  fs::remove_all(tree.tempg);
  gavlo::write_precip_tables(s_);
  const testsupport::Ending e = testsupport::run_step([&] { gavlo::write_temperature_tables(s_); });
  const std::string& out = e.console;
  EXPECT_EQ(e.stop, "in write_r2c @ 857");
  EXPECT_NE(out.find("Error opening "), std::string::npos) << out;
  EXPECT_NE(out.find("..\\..\\tempg\\20100101_tag.tb0"), std::string::npos) << out;
  EXPECT_NE(out.find(" on unit=         999\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n ios = "), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n") << out;
  EXPECT_EQ(out.find("Opened"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(tree.tempg));
  // The twelve precipitation tables are complete.
  std::vector<std::string> dec = lines_of(read_file(tree.mid / "20101201_rag.tb0"));
  ASSERT_EQ(dec.size(), 33u + 31u);
  EXPECT_EQ(dec.back(), expected_row(365));
}

// A folder at January's path stops the precipitation write at its first table, and the message
// names the parent-relative path.
TEST_F(Tb0Writer, UnwritableParentStopsAtTheFirstPrecipitationTable) {
  stations(1);
  // A folder where the table should be makes the open fail.
  fs::create_directories(tree.mid / "20100101_rag.tb0");
  const testsupport::Ending e = testsupport::run_step([&] { gavlo::write_precip_tables(s_); });
  const std::string& out = e.console;
  EXPECT_EQ(e.stop, "in write_r2c @ 450");
  EXPECT_NE(out.find("..\\20100101_rag.tb0"), std::string::npos) << out;
}

}  // namespace
