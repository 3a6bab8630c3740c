// The yearly station list on a store filled by the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Utilities/gavlo.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::capture_console;
using testsupport::captured_console;
using testsupport::read_file;

// Fixture over the work tree; each test fills the store, then reads what the writer left in
// tree.work.
class StationList : public testsupport::WorkTreeTest {
 protected:
  // Sets both counts before allocating, since allocate_station_arrays gets only the store; the
  // columns are the nsta list stations followed by the nsta_us United States ones, so stations(3,
  // 2) gives columns 1 to 5.
  void stations(int nsta, int nsta_us) {
    s_.NSTA = nsta;
    s_.NSTA_US = nsta_us;
    gavlo::allocate_station_arrays(s_);
    gavlo::clear_station_flags(s_);
    // The year names the output file, so this fixture writes 2010_met_stations.xyz.
    s_.YEAR_NOW = 2010;
  }

  gavlo::Store s_;
};

// Each row holds X and Y in F15.3, the column number in I5, five blanks and the name cut or padded
// to 25, ending in CRLF. Column 2 is unflagged and has no row. Column 5's X of 1.0e12 overflows
// its field and prints as fifteen asterisks, while its unset Y prints as 0.000.
TEST_F(StationList, RowsOfFlaggedColumnsOnly) {
  stations(3, 2);
  s_.XSTA(1) = -79.4f;
  s_.YSTA(1) = 43.67f;
  s_.GNAME(1) = "TORONTO CITY CENTRE AUTOMATIC STATION";  // cut to 25
  s_.XSTA(2) = 1.0f;
  s_.GNAME(2) = "NOT FLAGGED";
  s_.XSTA(3) = 612345.25f;
  s_.YSTA(3) = -89.0f;
  s_.GNAME(3) = "AB";  // padded to 25
  s_.XSTA(4) = -80.125f;
  s_.YSTA(4) = 42.5f;
  s_.GNAME(4) = "USW00014733";
  s_.XSTA(5) = 1.0e12f;  // too wide for F15.3
  s_.GNAME(5) = "USW00094789";
  for (int i : {1, 3, 4, 5}) s_.STA_DATA_FLAG(i) = true;

  // Console and stderr are both captured before the write, because the overflow reports on stderr
  // and the open and close lines go to the console.
  capture_console();
  testing::internal::CaptureStderr();
  gavlo::write_yearly_station_list(s_);
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(read_file(tree.work / "2010_met_stations.xyz"),
            testsupport::crlf({
                "        -79.400         43.670    1     TORONTO CITY CENTRE AUTOM",
                "     612345.250        -89.000    3     AB                       ",
                "        -80.125         42.500    4     USW00014733              ",
                "***************          0.000    5     USW00094789              ",
            }));
  std::string out = captured_console();
  // The conversion error on unit 998 is reported but does not stop the write; the overflowing row
  // is still the file's last row.
  EXPECT_NE(err.find("forrtl: error (63): output conversion error, unit 998"), std::string::npos) << err;
  EXPECT_EQ(out,
            "\n"
            "\n"
            " Opened unit         998  filename=2010_met_stations.xyz    \n"
            " closed unit         998  filename=2010_met_stations.xyz\n");
}

// An empty list still creates the file, truncating the old one to zero bytes; a later year writes
// its own empty file under its own name.
TEST_F(StationList, EmptyListIsStillWrittenAndReplacesAnOldOne) {
  stations(2, 0);
  testsupport::write_file(tree.work / "2010_met_stations.xyz", "old contents\r\n");
  gavlo::write_yearly_station_list(s_);
  EXPECT_TRUE(fs::exists(tree.work / "2010_met_stations.xyz"));
  EXPECT_EQ(read_file(tree.work / "2010_met_stations.xyz"), "");
  s_.YEAR_NOW = 2011;
  gavlo::write_yearly_station_list(s_);
  EXPECT_EQ(read_file(tree.work / "2011_met_stations.xyz"), "");
}

// The write never clears a flag, so a station flagged in one year is listed in every later year,
// with whatever location the store holds then.
TEST_F(StationList, StationsStayListedInLaterYearsWithThatYearsLocation) {
  stations(2, 0);
  s_.GNAME(1) = "FIRST";
  s_.GNAME(2) = "SECOND";
  s_.STA_DATA_FLAG(2) = true;
  s_.XSTA(2) = -75.5f;
  s_.YSTA(2) = 45.25f;
  gavlo::write_yearly_station_list(s_);
  // Next year station 2 has no file: its location is back at 0, but it stays.
  s_.YEAR_NOW = 2011;
  s_.XSTA(2) = 0.0f;
  s_.YSTA(2) = 0.0f;
  s_.STA_DATA_FLAG(1) = true;
  gavlo::write_yearly_station_list(s_);
  EXPECT_EQ(read_file(tree.work / "2010_met_stations.xyz"),
            testsupport::crlf({"        -75.500         45.250    2     SECOND                   "}));
  EXPECT_EQ(read_file(tree.work / "2011_met_stations.xyz"),
            testsupport::crlf({"          0.000          0.000    1     FIRST                    ",
                               "          0.000          0.000    2     SECOND                   "}));
}

// A folder under the file's name makes the open fail. run_step catches the stop, which gives the
// stop text and the console output. The message starts a line with " Error opening ", names the
// file, unit 998 and ios, ends with a blank line, and comes before any "Opened" line.
TEST_F(StationList, OpenFailureStops) {
  stations(1, 0);
  fs::create_directories(tree.work / "2010_met_stations.xyz");  // a folder of that name cannot be opened
  const testsupport::Ending e = testsupport::run_step([&] { gavlo::write_yearly_station_list(s_); });
  const std::string& out = e.console;
  EXPECT_EQ(e.stop, "in write_r2c @ 425");
  EXPECT_EQ(out.rfind("\n Error opening ", 0), 0u) << out;
  EXPECT_NE(out.find("2010_met_stations.xyz"), std::string::npos) << out;
  EXPECT_NE(out.find(" on unit=         998\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n ios = "), std::string::npos) << out;
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n") << out;
  EXPECT_EQ(out.find("Opened"), std::string::npos) << out;
}

}  // namespace
