// Station lists and United States stations in real runs of the binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::f_field;
using testsupport::lines_of;
using testsupport::pad;
using testsupport::read_file;
using testsupport::run_gavlo;
using testsupport::write_file;

// Right-aligns s in a field of w characters, as " 2010" for right("2010", 5); s must be no longer
// than w.
std::string right(const std::string& s, std::size_t w) { return std::string(w - s.size(), ' ') + s; }

// Counts matches that may overlap, since each search restarts one character after the last match's
// start: "aa" occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

using Tree = testsupport::WorkTree;

// Header lines only; tests add their station rows after it, and a list of just this has no
// stations.
const std::string kListHeader = crlf({"#", ":FileType xyz  ASCII  EnSim 1.0", ":EndHeader"});

// ---------------------------------------------------------------- station lists

TEST(StationListRuns, StopsOfTheListChoice) {
  // With no station list of any kind the run stops before the year questions, and the opening line
  // names a blank 16-character file.
  Tree none;
  auto r = run_gavlo(none.work, "a\n2010\n2010\n");
  EXPECT_EQ(r.status, testsupport::kStopStatus);
  EXPECT_EQ(r.err, "Program aborted @ 173\n");
  EXPECT_NE(r.out.find("\n Opening " + pad("", 16) + "\n " + pad("", 16) + " not found\n"), std::string::npos);
  EXPECT_EQ(r.out.find("enter the start year:"), std::string::npos);

  // A polar stereographic list is chosen ahead of the LatLong list beside it, and that choice
  // stops the run with its own message; LatLong is never printed.
  Tree ps;
  ps.put("sta_list_PS.xyz", kListHeader);
  ps.put("sta_list_LL.xyz", kListHeader);
  r = run_gavlo(ps.work, "a\n2010\n2010\n");
  EXPECT_EQ(r.status, testsupport::kStopStatus);
  EXPECT_EQ(r.err, "program not configured for PolarSteriographic (yet)\n");
  EXPECT_NE(r.out.find("\n PolarSteriographic\n"), std::string::npos);
  EXPECT_EQ(r.out.find("LatLong"), std::string::npos);
}

// A list that has no end-of-header line, or too many stations, is refused at
// once with a message naming it (and never read on for ever).
TEST(StationListRuns, ListsThatCannotBeConverted) {
  Tree open_header;
  open_header.put("sta_list_LL.xyz", crlf({"#", ":FileType xyz", "-79.4 43.7 173.0 5051 A"}));
  auto r = run_gavlo(open_header.work, "a\n2010\n2010\n");
  EXPECT_EQ(r.status, testsupport::kStopStatus);
  EXPECT_EQ(r.err, "Program aborted: no :EndHeader line in sta_list_LL.xyz\n");

  // 1001 rows, one past the 1000 a list may hold, stop the run before the year questions.
  Tree big;
  std::string rows;
  for (int i = 1; i <= 1001; ++i) rows += "-79.4 43.7 173.0 " + std::to_string(i) + " S\r\n";
  big.put("sta_list_LL.xyz", kListHeader + rows);
  r = run_gavlo(big.work, "a\n2010\n2010\n");
  EXPECT_EQ(r.status, testsupport::kStopStatus);
  EXPECT_EQ(r.err, "Program aborted: sta_list_LL.xyz holds more than 1000 stations\n");
  EXPECT_EQ(r.out.find("enter the start year:"), std::string::npos);
}

// After the header come a quoted name, an empty line, a row without a name and a last row with no
// line end; three stations are found. The first echo shows each header line's first word padded to
// 20, with :endHeader for the end line; the second shows whole header lines padded to 30, then
// each station's numbers and its name, unquoted and padded to 60, blank when the row has none.
TEST(StationListRuns, EveryRowIsAStationAndItsEcho) {
  Tree t;
  t.put("sta_list_LL.xyz", kListHeader +
                               crlf({"-79.40 43.67 173.0 5051 \"NORTH POINT\"", "", "-80.5 44.5 200.0 6001"}) +
                               "-81.25 45.75 300.0 7002 LAST");
  auto r = run_gavlo(t.work, "a\n2010\n2009\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string expected =
      " LatLong\n Opening sta_list_LL.xyz \n " + pad("#", 20) + "\n " + pad(":FileType", 20) + "\n " +
      pad(":endHeader", 20) + "\n Found            3  stations\n LL\n enter the start year:\n enter the last year\n" +
      " Can`t open  2010.csv  \n Projection =LL        \n " + pad("#", 30) + "\n " +
      pad(":FileType xyz  ASCII  EnSim 1.0", 30) + "\n " + pad(":EndHeader", 30) + "\n" +
      "   -79.40000       43.67000       173.0000            5051 \n " + pad("NORTH POINT", 60) + "\n" +
      "   -80.50000       44.50000       200.0000            6001 \n " + pad("", 60) + "\n" +
      "   -81.25000       45.75000       300.0000            7002 \n " + pad("LAST", 60) + "\n";
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

// With a UTM list beside the LL list, every year takes x and y from it.
TEST(StationListRuns, ProjectedCoordinatesRefreshedEveryYear) {
  Tree t;
  t.put("sta_list_LL.xyz", kListHeader + crlf({"-79.40 43.67 173.0 5051 A", ""}));
  t.put("sta_list_UTM.xyz", crlf({"#", ":Zone 17", ":EndHeader", "630084.0 4833438.0 173.0 5051 A", ""}));
  auto r = run_gavlo(t.work, "a\n2010\n2011\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n coordsys=UTM\n LatLong\n Opening sta_list_LL.xyz \n"), std::string::npos);
  EXPECT_NE(r.out.find(" Projection =LL        \n"), std::string::npos);
  EXPECT_EQ(
      occurrences(r.out, "\n Found :EndHeader at line           3\n            1   630084.0       4833438.    \n"), 2u)
      << r.out;
}

// ---------------------------------------------------------------- United States stations

const std::string kTitle = "STATION,NAME,LATITUDE,LONGITUDE,ELEVATION,DATE,PRCP,SNOW,TMAX,TMIN";

// A United States line: id unquoted, name quoted since it may hold a comma, fixed latitude 34.5,
// longitude -85.25 and elevation 200.5, then the date and the PRCP,SNOW,TMAX,TMIN values as given.
std::string us_line(const std::string& id, const std::string& name, const std::string& date,
                    const std::string& values) {
  return id + ",\"" + name + "\",34.5,-85.25,200.5," + date + "," + values;
}

// Cells of fort.666's second echo line: each value is padded and cut to exactly 10 characters,
// then right-aligned in 12, so ALPHA_TOWN,_AL_US shows as two blanks and ALPHA_TOWN.
std::string echo_cells(const std::vector<std::string>& values) {
  std::string s;
  for (const auto& v : values) s += right(pad(v, 10).substr(0, 10), 12);
  return s;
}

// The program echoes read lines with blanks turned into underscores; this builds that form from a
// source line.
std::string underscored(std::string s) {
  for (char& c : s)
    if (c == ' ') c = '_';
  return s;
}

TEST(UsStationRuns, TwoYearsOfTwoStations) {
  Tree t;
  t.put("sta_list_LL.xyz", kListHeader);
  // 2010 mixes date forms: dashes for ALPHA TOWN, and 1/1/2010 with empty PRCP and SNOW for BETA.
  const std::vector<std::string> y2010 = {
      kTitle,
      us_line("USC00010001", "ALPHA TOWN, AL US", "2010-01-01", "0.5,0,10.0,2.0"),
      us_line("USC00010001", "ALPHA TOWN, AL US", "2010-01-02", "0.0,0,11.0,3.0"),
      us_line("USW00020002", "BETA", "1/1/2010", ",,12.0,4.0"),
  };
  // 2011 lists the stations in the other order, writes one date with slashes, and ends with an
  // empty line that fort.777 still records.
  const std::vector<std::string> y2011 = {
      kTitle,
      us_line("USW00020002", "BETA", "2011-03-01", "2.5,0,13.0,5.0"),
      us_line("USC00010001", "ALPHA TOWN, AL US", "2011/03/02", "1.5,0,14.0,6.0"),
      "",
  };
  std::string f2010, f2011;
  for (const auto& l : y2010) f2010 += l + "\r\n";
  for (const auto& l : y2011) f2011 += l + "\r\n";
  t.put("2010.csv", f2010);
  t.put("2011.csv", f2011);

  auto r = run_gavlo(t.work, "a\n2010\n2011\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // The stations come from the first year's file alone: two are found before the projection line.
  EXPECT_NE(r.out.find("\n enter the last year\n found US data file 2010.csv  \n found            2  US met stations\n"
                       " Projection =LL        \n"),
            std::string::npos)
      << r.out;
  for (const char* y : {"2010", "2011"})
    EXPECT_NE(r.out.find(std::string(" Opening ") + y + ".csv  \n opened " + y + ".csv            \n"),
              std::string::npos)
        << y;

  // Names keep their underscores and are cut to 15 characters; the third column counts from 2
  // after the header's 1.
  EXPECT_EQ(t.get("US_met_stations.xyz"),
            crlf({"LONGITUDE      LATITUDE           1     ELEVATION      STATION        NAME           ",
                  "-85.25         34.5               2     200.5          USC00010001    ALPHA_TOWN,_AL_",
                  "-85.25         34.5               3     200.5          USW00020002    BETA           "}));

  // fort.666 holds only 2010's lines, each echoed raw padded to 100 and then as ten cells.
  std::vector<std::string> e666;
  e666.push_back(pad(kTitle, 100));
  e666.push_back(
      echo_cells({"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION", "DATE", "PRCP", "SNOW", "TMAX", "TMIN"}));
  e666.push_back(pad(underscored(y2010[1]), 100));
  e666.push_back(echo_cells(
      {"USC00010001", "ALPHA_TOWN,_AL_US", "34.5", "-85.25", "200.5", "2010-01-01", "0.5", "0", "10.0", "2.0"}));
  e666.push_back(pad(underscored(y2010[2]), 100));
  e666.push_back(echo_cells(
      {"USC00010001", "ALPHA_TOWN,_AL_US", "34.5", "-85.25", "200.5", "2010-01-02", "0.0", "0", "11.0", "3.0"}));
  // The slash of 1/1/2010 ends this read: the values after it are the line before's.
  e666.push_back(pad(underscored(y2010[3]), 100));
  e666.push_back(echo_cells({"USW00020002", "BETA", "34.5", "-85.25", "200.5", "1", "0.0", "0", "11.0", "3.0"}));
  std::string expected666;
  for (const auto& l : e666) expected666 += l + "\r\n";
  EXPECT_EQ(t.get("fort.666"), expected666);

  // The fort.777 title record: the first seven heads follow " a " on one line, the last three a
  // blank on the next, each padded to 10 and followed by a blank.
  std::string title1 = " a ", title2 = " ";
  const char* heads[] = {"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION",
                         "DATE",    "PRCP", "SNOW",     "TMAX",      "TMIN"};
  for (int k = 0; k < 10; ++k) (k < 7 ? title1 : title2) += pad(heads[k], 10) + " ";
  std::string expected777 = crlf({title1, title2});
  // Every data line of the year follows, padded to 128; the title record then opens 2011 again.
  for (std::size_t k = 1; k < y2010.size(); ++k) expected777 += pad(y2010[k], 128) + "\r\n";
  expected777 += crlf({title1, title2});
  for (std::size_t k = 1; k < y2011.size(); ++k) expected777 += pad(y2011[k], 128) + "\r\n";
  EXPECT_EQ(t.get("fort.777"), expected777);
}

// The first year's file decides the stations; a later year without its file
// only loses that year's United States values.
TEST(UsStationRuns, MissingYearFileAndEmptyFirstYear) {
  // 2011.csv is absent, so only 2011 loses its United States values; 2012 is read as usual and
  // standard error stays empty.
  Tree t;
  t.put("sta_list_LL.xyz", kListHeader);
  t.put("2010.csv", crlf({kTitle, us_line("A", "ALPHA", "2010-01-01", "0.5,0,10.0,2.0")}));
  t.put("2012.csv", crlf({kTitle, us_line("A", "ALPHA", "2012-01-01", "0.5,0,10.0,2.0")}));
  auto r = run_gavlo(t.work, "a\n2010\n2012\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(" Opening 2011.csv  \n opened 2011.csv            \n"
                       " Can`t open  2011.csv: no United States data this year\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(" Opening 2012.csv  \n opened 2012.csv            \n"), std::string::npos);
  EXPECT_NE(r.out.find("Oct. 24, 2017"), std::string::npos);

  // An empty first-year file yields no stations, and then no year's file is opened at all.
  Tree empty;
  empty.put("sta_list_LL.xyz", kListHeader);
  empty.put("2010.csv", "");
  r = run_gavlo(empty.work, "a\n2010\n2010\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" found US data file 2010.csv  \n found            0  US met stations\n"), std::string::npos);
  EXPECT_EQ(r.out.find(" Opening 2010.csv"), std::string::npos);
}

// ---------------------------------------------------------------- a whole run

std::string one_decimal(float v) {
  // Writes v with one decimal, as the data files show their values: 1.5f gives 1.5.
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(v));
  return b;
}

// Dates of a year as (month, day), by the same leap rule as the program.
std::vector<std::pair<int, int>> days_of(int year) {
  // 2010 and 2011 give 365 entries each, 2012 gives 366.
  static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<std::pair<int, int>> out;
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= mdays[m - 1] + (m == 2 && year % 4 == 0 ? 1 : 0); ++d) out.emplace_back(m, d);
  return out;
}

// Constant temperatures make every 4-hourly step that day's temperature, so
// the temperature table is known without redoing the fill.
float list_precip(int station, int day) { return static_cast<float>((day + station) % 4) * 0.5f; }
// List station i reads i + 1 degrees every day; its rain above cycles 0.5, 1.0, 1.5, 0 by day
// number, as list_precip(0, 1) = 0.5 and list_precip(0, 4) = 0.
float list_temperature(int station) { return static_cast<float>(station + 1); }
// United States station j reads 10 + j degrees; its rain cycles through 0, 1 and 2 by day, as
// us_precip(1, 2) = 0.
float us_precip(int station, int day) { return static_cast<float>((day + station) % 3); }
float us_temperature(int station) { return 10.0f + static_cast<float>(station); }

std::string q(const std::string& v) { return "\"" + v + "\""; }

// A newer-layout daily file: an eight-title header, then a row per day of 31 quoted fields; fields
// 9 and 11 carry the station's temperature, fields 19 and 23 the day's rain, the rest are fixed. k
// counts days from 1, so rain follows the day of the year.
std::string daily_file(int station, const std::string& name, const std::string& x, const std::string& y, int year) {
  std::string out = q("Longitude (x)") + "," + q("Latitude (y)") + "," + q("Station Name") + "," + q("Climate ID") +
                    "," + q("Date/Time") + "," + q("Year") + "," + q("Month") + "," + q("Day") + "\r\n";
  int k = 0;
  for (auto [m, d] : days_of(year)) {
    ++k;
    char date[16], mm[4], dd[4];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, m, d);
    std::snprintf(mm, sizeof mm, "%02d", m);
    std::snprintf(dd, sizeof dd, "%02d", d);
    std::string t = one_decimal(list_temperature(station)), p = one_decimal(list_precip(station, k));
    std::vector<std::string> v = {x,  y,     name, "6158355", date, std::to_string(year),
                                  mm, dd,    "",   t,         "",   t,
                                  "", "3.1", "",   "14.9",    "",   "0.0",
                                  "", p,     "",   "0.0",     "",   p,
                                  "", "0",   "",   "",        "",   "",
                                  ""};
    std::string line;
    for (std::size_t i = 0; i < v.size(); ++i) line += (i ? "," : "") + q(v[i]);
    out += line + "\r\n";
  }
  return out;
}

const std::vector<std::pair<std::string, std::string>> kUs = {{"USC00010001", "ALPHA TOWN, AL US"},
                                                              {"USW00020002", "BETA"}};

// All of station 0's days come before station 1's, so the file is grouped by station, not by date;
// SNOW is 0 and TMAX equals TMIN.
std::vector<std::string> us_year_lines(int year) {
  std::vector<std::string> lines = {kTitle};
  for (int j = 0; j < 2; ++j) {
    int k = 0;
    for (auto [m, d] : days_of(year)) {
      ++k;
      char date[16];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, m, d);
      std::string t = one_decimal(us_temperature(j));
      lines.push_back(us_line(kUs[j].first, kUs[j].second, date, one_decimal(us_precip(j, k)) + ",0," + t + "," + t));
    }
  }
  return lines;
}

// Three list stations and two United States stations over two years: every
// table has five value columns, the United States ones after the list's.
TEST(UsStationRuns, TablesWithListAndUnitedStatesColumns) {
  // Per year, each list station gets a file named sta_<number>_<year>.csv and the year gets one
  // United States file <year>.csv.
  const testsupport::WorkTree tree;
  const fs::path &mid = tree.mid, &work = tree.work, &tempg = tree.tempg;
  struct ListStation {
    int number;
    std::string name, x, y;
  };
  const std::vector<ListStation> list = {
      {5051, "ALPHA", "-79.40", "43.67"}, {6012, "BRAVO", "-75.69", "45.42"}, {7003, "CHARLIE", "-80.50", "44.50"}};
  std::string rows;
  for (const auto& l : list) rows += l.x + " " + l.y + " 100.0 " + std::to_string(l.number) + " " + l.name + "\r\n";
  write_file(work / "sta_list_LL.xyz", kListHeader + rows);
  std::map<int, std::vector<std::string>> us;
  for (int year : {2010, 2011}) {
    for (std::size_t i = 0; i < list.size(); ++i)
      write_file(work / ("sta_" + std::to_string(list[i].number) + "_" + std::to_string(year) + ".csv"),
                 daily_file(static_cast<int>(i), list[i].name, list[i].x, list[i].y, year));
    us[year] = us_year_lines(year);
    std::string text;
    for (const auto& l : us[year]) text += l + "\r\n";
    write_file(work / (std::to_string(year) + ".csv"), text);
  }

  auto r = run_gavlo(work, "a\n2010\n2011\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // The sums run on across years: sums is never reset, so 2011's line holds 2010's rain as well.
  float sums[3] = {0, 0, 0};
  std::vector<std::string> sum_lines;
  for (int year : {2010, 2011}) {
    SCOPED_TRACE(year);
    const int days = static_cast<int>(days_of(year).size());
    std::vector<std::string> rag = lines_of(read_file(mid / (std::to_string(year) + "0101_rag.tb0")));
    std::vector<std::string> tag = lines_of(read_file(tempg / (std::to_string(year) + "0101_tag.tb0")));
    for (const auto* table : {&rag, &tag}) {
      // A table's header ends at :endHeader padded to 40; its rows follow.
      auto end = std::find(table->begin(), table->end(), pad(":endHeader", 40));
      ASSERT_NE(end, table->end());
      std::size_t head = static_cast<std::size_t>(end - table->begin()) + 1;
      const std::string units = table == &rag ? "mm" : "dC";
      // Column lines: a 20-character label, then each of the five names or units padded to 9 and
      // parted by a blank; the United States ids show only their first 9 characters.
      std::string names = "   :ColumnName      ", unit_line = "   :ColumnUnits     ";
      for (const char* n : {"ALPHA", "BRAVO", "CHARLIE", "USC000100", "USW000200"}) {
        names += (names.size() > 20 ? " " : "") + pad(n, 9);
        unit_line += (unit_line.size() > 20 ? " " : "") + pad(units, 9);
      }
      EXPECT_NE(std::find(table->begin(), end, names), end) << names;
      EXPECT_NE(std::find(table->begin(), end, unit_line), end) << unit_line;
      // X locations: the three list longitudes, then -85.25 for both United States stations, which
      // share it.
      EXPECT_NE(
          std::find(table->begin(), end, "   :ColumnLocationX   -79.4000  -75.6900  -80.5000  -85.2500  -85.2500"),
          end);
      // rag has one row per day, tag six per day.
      ASSERT_EQ(table->size(), head + static_cast<std::size_t>(table == &rag ? days : 6 * days));
      // Row k: 20 blanks then five 10-wide fields with two decimals, list columns first; every tag
      // row repeats the constant temperatures, so the fill need not be redone.
      for (std::size_t k = 1; k + head <= table->size(); ++k) {
        std::string expected(20, ' ');
        for (int i = 0; i < 3; ++i) {
          float v = table == &rag ? list_precip(i, static_cast<int>(k)) : list_temperature(i);
          expected += f_field(v, 10, 2);
        }
        for (int j = 0; j < 2; ++j) {
          float v = table == &rag ? us_precip(j, static_cast<int>(k)) : us_temperature(j);
          expected += f_field(v, 10, 2);
        }
        ASSERT_EQ((*table)[head + k - 1], expected) << (table == &rag ? "rag" : "tag") << " row " << k;
      }
    }
    // The sum line covers the list stations only: 3 + 5 + 3 x 10 characters.
    std::string line = "sum" + right(std::to_string(year), 5);
    for (int i = 0; i < 3; ++i) {
      for (int k = 1; k <= days; ++k) sums[i] += list_precip(i, k);
      line += f_field(sums[i], 10, 2);
    }
    EXPECT_EQ(line.size(), 38u);
    sum_lines.push_back(line);
  }
  EXPECT_EQ(read_file(work / "sta_precip_sum.txt"), crlf({sum_lines[0], sum_lines[1]}));

  EXPECT_EQ(read_file(work / "US_met_stations.xyz"),
            crlf({"LONGITUDE      LATITUDE           1     ELEVATION      STATION        NAME           ",
                  "-85.25         34.5               2     200.5          USC00010001    ALPHA_TOWN,_AL_",
                  "-85.25         34.5               3     200.5          USW00020002    BETA           "}));

  // fort.666: the first year's lines, two echo lines each.
  std::string e666;
  // The first-year lines are rebuilt into cells: the title row gives its heads, and a data row
  // splits into the id before the first comma, the name between the quotes, and the values after
  // the closing quote and comma.
  for (const auto& l : us[2010]) {
    std::string u = underscored(l);
    e666 += pad(u, 100) + "\r\n";
    std::vector<std::string> values;
    if (&l == &us[2010][0]) {
      values = {"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION", "DATE", "PRCP", "SNOW", "TMAX", "TMIN"};
    } else {
      std::size_t close = u.find('"', u.find('"') + 1);
      values.push_back(u.substr(0, u.find(',')));
      values.push_back(u.substr(u.find('"') + 1, close - u.find('"') - 1));
      // rest holds the eight values from latitude to TMIN, so with id and name they fill the ten
      // cells.
      std::string rest = u.substr(close + 2);
      for (std::size_t p = 0; values.size() < 10; p = rest.find(',', p) + 1)
        values.push_back(rest.substr(p, rest.find(',', p) - p));
    }
    e666 += echo_cells(values) + "\r\n";
  }
  EXPECT_EQ(read_file(work / "fort.666"), e666);

  // fort.777: each year's title record, then every line as read.
  std::string title1 = " a ", title2 = " ";
  const char* heads[] = {"STATION", "NAME", "LATITUDE", "LONGITUDE", "ELEVATION",
                         "DATE",    "PRCP", "SNOW",     "TMAX",      "TMIN"};
  // The title record is laid out as in TwoYearsOfTwoStations: seven heads after " a ", three on
  // the next line.
  for (int k = 0; k < 10; ++k) (k < 7 ? title1 : title2) += pad(heads[k], 10) + " ";
  std::string e777;
  for (int year : {2010, 2011}) {
    e777 += crlf({title1, title2});
    // Each year's data lines are padded to 128 after that year's title record.
    for (std::size_t k = 1; k < us[year].size(); ++k) e777 += pad(us[year][k], 128) + "\r\n";
  }
  EXPECT_EQ(read_file(work / "fort.777"), e777);
}

}  // namespace
