// The station catalogue: list choice, counting pass, row pass, the United
// States read-back and the yearly refresh of projected coordinates.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
using testsupport::run_step;
using testsupport::write_file;

const std::string kBom = "\xEF\xBB\xBF";

// Each test writes list files into the scratch folder dir. It then runs the counting pass, and
// through count_and_read the row pass, on s_.
class Catalogue : public testsupport::ScratchTest {
 protected:
  void file(const std::string& name, const std::string& content) { write_file(dir.path() / name, content); }

  Ending count() {
    // run_step reports the stop message, the failure and the console text of the pass. The lambda
    // captures by reference, so the pass changes s_ itself.
    return run_step([&] { gavlo::choose_and_count_station_list(s_); });
  }
  // Counting pass, allocation as the driver does it, then the row pass.
  Ending count_and_read() {
    // The count must run first because allocation is sized from the NSTA it sets. EXPECT rather
    // than ASSERT lets the row pass still run after a stop, and the returned Ending is the row
    // pass's.
    Ending c = count();
    EXPECT_EQ(c.stop, "");
    gavlo::allocate_station_arrays(s_);
    gavlo::clear_station_flags(s_);
    return run_step([&] { gavlo::read_station_rows(s_); });
  }

  gavlo::Store s_;
};

// This is a three-line header ending in :EndHeader. Most tests put their station rows right after
// it.
const std::string kHeader = crlf({"#", ":FileType xyz  ASCII  EnSim 1.0", ":EndHeader"});

TEST_F(Catalogue, ListChoiceByWhichFilesExist) {
  struct Case {
    std::vector<std::string> files;
    std::string lines;  // console lines up to "Opening"
    std::string stalist;
    std::string code;
  };
  // With one list, that list and its code are chosen. When UTM sits beside LL or LC, UTM is
  // announced first but the other list is the one opened.
  const Case cases[] = {
      {{"sta_list_LL.xyz"}, " LatLong\n", "sta_list_LL.xyz", "LL"},
      {{"sta_list_UTM.xyz"}, " coordsys=UTM\n", "sta_list_UTM.xyz", "UTM"},
      {{"sta_list_LC.xyz"}, " LambertConformal\n", "sta_list_LC.xyz", "LC"},
      {{"sta_list_UTM.xyz", "sta_list_LL.xyz"}, " coordsys=UTM\n LatLong\n", "sta_list_LL.xyz", "LL"},
      {{"sta_list_UTM.xyz", "sta_list_LC.xyz"}, " coordsys=UTM\n LambertConformal\n", "sta_list_LC.xyz", "LC"},
  };
  for (const auto& c : cases) {
    textio::reset_for_tests();
    // The folder is emptied between cases, so a list from the previous case cannot change the
    // choice.
    for (const auto& f : fs::directory_iterator(dir.path())) fs::remove(f.path());
    // One station row followed by an empty line, so the count should be 1.
    for (const auto& f : c.files) file(f, kHeader + crlf({"1 2 3 4 A", ""}));
    s_ = gavlo::Store{};
    Ending e = count();
    EXPECT_EQ(e.stop, "") << c.stalist;
    // rfind(text, 0) == 0 checks that the console begins with the announcements followed by the
    // Opening line. The name is padded to 16 characters.
    EXPECT_EQ(e.console.rfind(c.lines + " Opening " + pad(c.stalist, 16) + "\n", 0), 0u) << e.console;
    EXPECT_EQ(s_.STALIST, c.stalist);
    EXPECT_EQ(s_.COORDSYS_TEMP, c.code);
    EXPECT_EQ(s_.NSTA, 1);
    // Unit 99, the unit the later failures name for the list, must be closed once counting ends.
    EXPECT_FALSE(textio::is_open(99));
  }
}

// The PS list stops the run even with an LL list present. Nothing is opened after UTM and PS are
// announced.
TEST_F(Catalogue, PolarStereographicStopsWhateverElseExists) {
  file("sta_list_UTM.xyz", kHeader);
  file("sta_list_PS.xyz", kHeader);
  file("sta_list_LL.xyz", kHeader);
  Ending e = count();
  EXPECT_EQ(e.stop, "program not configured for PolarSteriographic (yet)");
  EXPECT_EQ(e.console, " coordsys=UTM\n PolarSteriographic\n");
}

TEST_F(Catalogue, NoListAtAllStops) {
  // With no list, a blank 16-character name is opened and reported not found. COORDSYS_TEMP is
  // left as "LL".
  Ending e = count();
  EXPECT_EQ(e.stop, "Program aborted @ 173");
  EXPECT_EQ(e.console, " Opening " + pad("", 16) + "\n " + pad("", 16) + " not found\n");
  EXPECT_EQ(s_.COORDSYS_TEMP, "LL");
}

TEST_F(Catalogue, HeaderEchoAndFoundLine) {
  file("sta_list_LL.xyz", crlf({"#", "", ":FileType xyz  ASCII  EnSim 1.0", "   :Projection LL", ":EndHeader",
                                "-79.4 43.7 173.0 5051 A"}));
  Ending e = count();
  // Each header line echoes only its first word, padded to 20. The empty line gives no echo,
  // :EndHeader echoes as ":endHeader", and the code "LL" follows the count.
  EXPECT_EQ(e.console, " LatLong\n Opening sta_list_LL.xyz \n" + std::string(" ") + pad("#", 20) + "\n " +
                           pad(":FileType", 20) + "\n " + pad(":Projection", 20) + "\n " + pad(":endHeader", 20) +
                           "\n Found            1  stations\n LL\n");
}

// Every station line counts, whether or not the file ends in empty lines;
// nothing after the header is no station at all.
TEST_F(Catalogue, CountingTakesEveryStationLine) {
  struct Case {
    std::string rows;
    int nsta;
  };
  const std::string r = "-79.4 43.7 173.0 5051 A";
  // Five rows count as 5 whether the last row lacks a line end or is followed by empty or blank
  // lines. Blank lines between rows are not stations, so that case counts 3. A file with nothing
  // after the header counts 0.
  const Case cases[] = {
      {crlf({r, r, r, r, r}), 5},
      {crlf({r, r, r, r}) + r, 5},  // the last row without a line end
      {crlf({r, r, r, r, r, ""}), 5},
      {crlf({r, r, r, r, r, "", "   ", ""}), 5},
      {crlf({r, "", r, "  ", r}), 3},
      {"", 0},
      {crlf({""}), 0},
  };
  for (const auto& c : cases) {
    textio::reset_for_tests();
    file("sta_list_LL.xyz", kHeader + c.rows);
    s_ = gavlo::Store{};
    Ending e = count();
    EXPECT_EQ(s_.NSTA, c.nsta) << c.rows;
    // The count is printed in a field of 12, so a one-digit count follows 11 blanks. Every case
    // here has one digit.
    EXPECT_NE(e.console.find(" Found " + std::string(11, ' ') + std::to_string(c.nsta) + "  stations\n"),
              std::string::npos)
        << e.console;
  }
}

TEST_F(Catalogue, LastRowThatEndsTheFileIsRead) {
  // The last row has no line end, yet the row pass must still read it as station 3.
  file("sta_list_LL.xyz", kHeader + crlf({"1 1 1 1 ONE", "2 2 2 2 TWO"}) + "3 3 3 3 THREE");
  count_and_read();
  ASSERT_EQ(s_.NSTA, 3);
  EXPECT_EQ(s_.GNAME(3), "THREE");
  EXPECT_EQ(s_.STANUM(3), 3);
}

// The marker spelt ":endHeader" or with blanks before it passes the counting
// pass only; a header that never ends stops the run instead of reading on.
TEST_F(Catalogue, HeaderWithoutEndHeaderStopsNamingTheFile) {
  file("sta_list_LL.xyz", crlf({"#", ":FileType xyz", "1 2 3 4 A"}));
  Ending e = count();
  // Counting reaches the end of the file without a marker, so it stops instead of taking "1 2 3 4
  // A" as a station.
  EXPECT_EQ(e.stop, "Program aborted: no :EndHeader line in sta_list_LL.xyz");

  // Both markers pass the counting pass, since NSTA is 1, yet the row pass stops on them.
  for (const char* marker : {":endHeader", "  :EndHeader"}) {
    textio::reset_for_tests();
    file("sta_list_LL.xyz", crlf({"#", marker, "1 2 3 4 A", ""}));
    s_ = gavlo::Store{};
    Ending rows = count_and_read();
    EXPECT_EQ(s_.NSTA, 1) << marker;
    EXPECT_EQ(rows.stop, "Program aborted: no :EndHeader line in sta_list_LL.xyz") << marker;
  }
}

// A list the user may read but not write (kept in a protected folder, or
// marked read-only to keep it safe) is still an existing list: it is read,
// never reported "not found". Root may write every file, so the reading runs
// as the unprivileged user when the tests run as root.
TEST_F(Catalogue, ReadOnlyStationListIsRead) {
  if (!testsupport::can_run_unprivileged()) GTEST_SKIP() << "this machine does not let the tests change their user";
  file("sta_list_LL.xyz", kHeader + crlf({"-79.4 43.7 173.0 5051 ONE", "-80.5 44.5 200.0 6001 TWO"}));
  // The list is made readable only, and the folder is made unwritable by group and others, so the
  // unprivileged child can read but not write there.
  fs::permissions("sta_list_LL.xyz", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The lambda runs in a child process as the unprivileged user. Its result 0, 1, 2 or 3 is
  // explained by the message on the final check.
  const int code = testsupport::in_child(
      [&] {
        if (!count().stop.empty()) return 1;
        gavlo::allocate_station_arrays(s_);
        gavlo::clear_station_flags(s_);
        const Ending rows = run_step([&] { gavlo::read_station_rows(s_); });
        if (!rows.stop.empty() || rows.failure != 0) return 2;
        return s_.NSTA == 2 && s_.GNAME(2) == "TWO" && s_.STANUM(2) == 6001 ? 0 : 3;
      },
      testsupport::RunAs::Unprivileged);
  EXPECT_EQ(code, 0) << "1: the list was refused as not found; 2: its rows were refused; 3: its rows were misread";
}

TEST_F(Catalogue, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // The marker bytes come straight before :EndHeader. The row pass echo must start with "
  // :EndHeader" padded to 30, so those bytes are never echoed.
  file("sta_list_LL.xyz", kBom + crlf({":EndHeader", "1 2 3 4 ONE", "5 6 7 8 TWO"}));
  Ending e = count_and_read();
  EXPECT_EQ(e.stop, "");
  ASSERT_EQ(s_.NSTA, 2);
  EXPECT_EQ(s_.GNAME(2), "TWO");
  EXPECT_EQ(e.console.rfind(" " + pad(":EndHeader", 30) + "\n", 0), 0u) << e.console;

  textio::reset_for_tests();
  file("sta_list_LL.xyz", kBom + kHeader + crlf({"1 2 3 4 ONE"}));
  s_ = gavlo::Store{};
  Ending c = count();
  // Here the header starts with "#". The counting echo must show "#" on a line of its own, so the
  // bytes before it were not taken as part of the line.
  EXPECT_NE(c.console.find("\n " + pad("#", 20) + "\n"), std::string::npos) << c.console;
}

TEST_F(Catalogue, StationLimitsRefusedBeforeAnyStore) {
  auto rows = [](int n) {
    std::string s;
    // Row i carries station number i, so STANUM(999) should be 999.
    for (int i = 1; i <= n; ++i) s += "1.0 2.0 3.0 " + std::to_string(i) + " S\r\n";
    return s;
  };
  file("sta_list_LL.xyz", kHeader + rows(1001));
  // The limit is checked during counting, before any station array is allocated. 1001 rows break
  // the 1000-station limit, 1000 rows break the 999 columns, and 999 rows pass.
  EXPECT_EQ(count().stop, "Program aborted: sta_list_LL.xyz holds more than 1000 stations");

  textio::reset_for_tests();
  file("sta_list_LL.xyz", kHeader + rows(1000));
  s_ = gavlo::Store{};
  EXPECT_EQ(count().stop, "Program aborted: sta_list_LL.xyz holds 1000 stations, more than the 999 station columns");

  textio::reset_for_tests();
  file("sta_list_LL.xyz", kHeader + rows(999));
  s_ = gavlo::Store{};
  Ending e = count_and_read();
  EXPECT_EQ(e.stop, "");
  EXPECT_EQ(s_.STANUM(999), 999);
}

TEST_F(Catalogue, RowPassValuesAndEcho) {
  // The row values are separated by blanks or commas. An unquoted name keeps only its first word,
  // while a quoted name keeps the blank inside it and the rest of that line is ignored.
  file("sta_list_LL.xyz", kHeader + crlf({
                                        "-79.40 43.67 173.0 5051 NORTH POINT",
                                        "-79.40,43.67,173.0,5052,\"NORTH POINT\" ignored",
                                        "-80.0 44.0 100.0 5051.0 DECIMAL",
                                        "-81.0 45.0 200.0 6001",
                                        "-82.0 46.0 300.0 6002 AFTER",
                                        "",
                                    }));
  Ending e = count_and_read();
  ASSERT_EQ(s_.NSTA, 5);
  EXPECT_EQ(s_.GNAME(1), "NORTH");
  EXPECT_EQ(s_.GNAME(2), "NORTH POINT");
  EXPECT_EQ(s_.STANUM(2), 5052);
  // A number with a decimal point ends the row's read: the rest stays 0 and blank.
  EXPECT_FLOAT_EQ(s_.ELV(3), 100.0f);
  EXPECT_EQ(s_.STANUM(3), 0);
  EXPECT_TRUE(s_.GNAME(3).blank());
  // A row without a name keeps the next station in its own column.
  EXPECT_EQ(s_.STANUM(4), 6001);
  // Row 4 has no name, but it still fills column 4, and row 5 is read whole into column 5.
  EXPECT_TRUE(s_.GNAME(4).blank());
  EXPECT_FLOAT_EQ(s_.XSTA(5), -82.0f);
  EXPECT_EQ(s_.STANUM(5), 6002);
  EXPECT_EQ(s_.GNAME(5), "AFTER");
  // The row pass echoes each whole header line padded to 30, unlike the 20-character first words
  // of the counting pass.
  EXPECT_NE(e.console.find(" " + pad("#", 30) + "\n " + pad(":FileType xyz  ASCII  EnSim 1.0", 30) + "\n " +
                           pad(":EndHeader", 30) + "\n"),
            std::string::npos)
      << e.console;
  // Each row echoes x, y, elevation and station number on one line, with the name padded to 60 on
  // the next.
  EXPECT_NE(e.console.find("   -79.40000       43.67000       173.0000            5051 \n " + pad("NORTH", 60) + "\n"),
            std::string::npos)
      << e.console;
  EXPECT_FALSE(textio::is_open(99));
}

TEST_F(Catalogue, RowPassAfterAFailedRowLeavesNothingOfAnEarlierRun) {
  file("sta_list_LL.xyz", kHeader + crlf({"1 2 3 4", ""}));
  // Only the arrays are allocated here, with no flag clearing. The values planted in column 1
  // stand for what an earlier run left behind.
  Ending c = count();
  gavlo::allocate_station_arrays(s_);
  s_.GNAME(1) = "STALE";
  s_.STANUM(1) = 77;
  run_step([&] { gavlo::read_station_rows(s_); });
  EXPECT_TRUE(s_.GNAME(1).blank());
  // The row has no name, so the stale name must become blank, and its station number 4 replaces
  // 77.
  EXPECT_EQ(s_.STANUM(1), 4);
}

TEST_F(Catalogue, UtmZoneAndLambertKeys) {
  file("sta_list_UTM.xyz",
       crlf({":Projection UTM", ":Zone 17", ":EndHeader", "612345.5 4834567.25 173.0 5051 \"A B\"", ""}));
  Ending e = count_and_read();
  EXPECT_EQ(s_.ZONE, "17");
  // The :Zone line is echoed whole, padded to 30. It is then echoed as the key padded to 20
  // followed by its value padded to 10.
  EXPECT_NE(e.console.find(" " + pad(":Zone 17", 30) + "\n " + pad(":Zone", 20) + pad("17", 10) + "\n"),
            std::string::npos)
      << e.console;

  textio::reset_for_tests();
  fs::remove(dir.path() / "sta_list_UTM.xyz");
  // These are the LC header keys. The list also leaves ZONE blank, since it has no :Zone line.
  file("sta_list_LC.xyz", crlf({":Central   -95.0", ":FirstSt 49", ":SecondS 77", ":Lattitude 0", ":FalseEasting 0",
                                ":FalseNorthing 0", ":Ellipsoid GRS80", ":EndHeader", "1.0 2.0 3.0 42 NAME", ""}));
  s_ = gavlo::Store{};
  e = count_and_read();
  EXPECT_EQ(e.failure, 0);
  EXPECT_EQ(s_.ELLIPSOID, "GRS80");
  EXPECT_TRUE(s_.ZONE.blank());
  // The LC echo has x, y and the station number only.
  EXPECT_NE(e.console.find("\n    1.000000       2.000000              42\n"), std::string::npos) << e.console;
}

// The failure names the list and the line of the key.
TEST_F(Catalogue, HeaderKeysWithoutValuesEndTheRun) {
  struct Case {
    const char* file;
    const char* line;
    const char* failure;
  };
  const Case cases[] = {
      {"sta_list_UTM.xyz", ":Zone", "(24): end-of-file during read, unit 99, file sta_list_UTM.xyz, line 2"},
      {"sta_list_LC.xyz", ":Ellipsoid", "(24): end-of-file during read, unit 99, file sta_list_LC.xyz, line 2"},
      {"sta_list_LC.xyz", ":Central", "(24): end-of-file during read, unit 99, file sta_list_LC.xyz, line 2"},
      {"sta_list_LC.xyz", ":Central meridian",
       "(59): list-directed I/O syntax error, unit 99, file sta_list_LC.xyz, line 2"},
  };
  for (const auto& c : cases) {
    textio::reset_for_tests();
    for (const auto& f : fs::directory_iterator(dir.path())) fs::remove(f.path());
    file(c.file, crlf({"#", c.line, ":EndHeader", "1 2 3 4 A", ""}));
    s_ = gavlo::Store{};
    Ending e = count_and_read();
    EXPECT_EQ(e.failure_line, std::string("forrtl: severe ") + c.failure) << c.file << " " << c.line;
  }
}

TEST_F(Catalogue, UnitedStatesReadBack) {
  // The first line is a heading. The two rows fill columns NSTA + 1 onward, here 2 and 3, and take
  // their names from the STATION column.
  file("US_met_stations.xyz",
       crlf({"LONGITUDE      LATITUDE           1     ELEVATION      STATION        NAME           ",
             "-85.1          34.5               2     200.0          USC00012345    SMITH,_AL_US   ",
             "-86.25         35.5               3     300.0          USW00099999    BIG_TOWN       "}));
  s_.NSTA = 1;
  s_.NSTA_US = 2;
  gavlo::allocate_station_arrays(s_);
  Ending e = run_step([&] { gavlo::read_us_station_rows(s_); });
  EXPECT_EQ(e.console, "");
  EXPECT_FLOAT_EQ(s_.XSTA(2), -85.1f);
  EXPECT_FLOAT_EQ(s_.YSTA(3), 35.5f);
  EXPECT_FLOAT_EQ(s_.ELV(3), 300.0f);
  EXPECT_EQ(s_.GNAME(2), "USC00012345");
  EXPECT_EQ(s_.GNAME(3), "USW00099999");
  // Column 1 belongs to the list stations, so the read-back leaves it blank.
  EXPECT_TRUE(s_.GNAME(1).blank());
  EXPECT_TRUE(textio::is_open(99));

  // Fewer rows than stations end the run.
  s_.NSTA_US = 3;
  gavlo::allocate_station_arrays(s_);
  // Asking for three United States stations from a file with two rows ends the run with failure
  // 24.
  EXPECT_EQ(run_step([&] { gavlo::read_us_station_rows(s_); }).failure, 24);
}

TEST_F(Catalogue, RefreshTakesTheLambertListLast) {
  // The UTM list is read first and the LC list after it, so LC's coordinates are the ones left. In
  // the LC list, the marker bytes before :EndHeader and the empty line between rows are both
  // passed over.
  file("sta_list_UTM.xyz", crlf({"#", "", ":Zone 17", ":EndHeader", "100.5 200.5 1 1 A", "101.5 201.5 1 2 B"}));
  file("sta_list_LC.xyz", kBom + crlf({":EndHeader", "300.25 400.25 1 1 A", "", "301.25 401.25 1 2 B"}));
  s_.NSTA = 2;
  gavlo::allocate_station_arrays(s_);
  Ending e = run_step([&] { gavlo::refresh_projected_coordinates(s_); });
  EXPECT_EQ(e.stop, "");
  EXPECT_EQ(s_.COORDSYS_TEMP, "LC");
  EXPECT_FLOAT_EQ(s_.XSTA(1), 300.25f);
  EXPECT_FLOAT_EQ(s_.YSTA(2), 401.25f);
  EXPECT_EQ(e.console,
            " Found :EndHeader at line           3\n"
            "            1   100.5000       200.5000    \n"
            "            2   101.5000       201.5000    \n"
            " Found :EndHeader at line           1\n"
            "            1   300.2500       400.2500    \n"
            "            2   301.2500       401.2500    \n");
}

TEST_F(Catalogue, RefreshWithOnlyTheLatLongListChangesNothing) {
  // With only an LL list present, the refresh prints nothing and leaves the stored coordinates as
  // they were.
  file("sta_list_LL.xyz", kHeader + crlf({"1 2 3 4 A"}));
  s_.NSTA = 1;
  gavlo::allocate_station_arrays(s_);
  s_.XSTA(1) = 5.0f;
  Ending e = run_step([&] { gavlo::refresh_projected_coordinates(s_); });
  EXPECT_EQ(e.console, "");
  EXPECT_EQ(s_.COORDSYS_TEMP, "LL");
  EXPECT_FLOAT_EQ(s_.XSTA(1), 5.0f);
}

TEST_F(Catalogue, RefreshFailures) {
  // A projected list that cannot be opened (here a folder of that name).
  fs::create_directory(dir.path() / "sta_list_UTM.xyz");
  s_.NSTA = 1;
  gavlo::allocate_station_arrays(s_);
  Ending e = run_step([&] { gavlo::refresh_projected_coordinates(s_); });
  EXPECT_EQ(e.stop, "Program aborted @ 533");
  EXPECT_EQ(e.console, " Problems opening file:\n sta_list_UTM.xyz\n");

  // Too few rows, or a header that runs out, end the run with end of data;
  // a header line that is no value names its line.
  fs::remove(dir.path() / "sta_list_UTM.xyz");
  struct Case {
    std::string text;
    const char* failure;
  };
  const Case cases[] = {
      {kHeader + crlf({"1 2 3 4 A"}), "(24): end-of-file during read, unit 99, file sta_list_UTM.xyz"},
      {crlf({"#", ":Zone 17"}), "(24): end-of-file during read, unit 99, file sta_list_UTM.xyz"},
      {crlf({"#", "0*x", ":EndHeader", "1 2 3 4 A", "1 2 3 4 B"}),
       "(59): list-directed I/O syntax error, unit 99, file sta_list_UTM.xyz, line 2"},
  };
  for (const Case& c : cases) {
    textio::reset_for_tests();
    file("sta_list_UTM.xyz", c.text);
    // Every case asks for two stations, so the first case's one-row file runs short.
    s_.NSTA = 2;
    gavlo::allocate_station_arrays(s_);
    EXPECT_EQ(run_step([&] { gavlo::refresh_projected_coordinates(s_); }).failure_line,
              std::string("forrtl: severe ") + c.failure)
        << c.text;
  }
}

}  // namespace
