// tb0 tables and the yearly station list from real runs of the binary: a
// working folder two levels down, ..\ for the precipitation tables and
// ..\..\tempg\ for the temperature tables. Tables are compared whole, byte
// for byte, except the ":CreationDate" line, whose shape is checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::f_field;
using testsupport::lines_of;
using testsupport::pad;
using testsupport::read_file;
using testsupport::tb0_header;
using testsupport::run_gavlo;
using testsupport::write_file;

constexpr float kMissing = -999.0f;

// One decimal, as the station files write values (never "-0.0").
std::string one_decimal(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", static_cast<double>(v));
  return std::string(b) == "-0.0" ? "0.0" : b;
}

// One station's year as its daily file states it.
struct Station {
  int number;
  std::string name;  // as in the station list
  std::string x, y;  // as written in the daily file
  float elevation;
  bool old_layout;
  std::vector<float> max, min, precip;  // day 1 at index 0; values with one decimal
  std::vector<bool> failed;             // lines written with an empty quoted field
};

Station make_station(int number, const std::string& name, const std::string& x, const std::string& y, float elv,
                     bool old_layout, int days, int seed) {
  Station s{number, name, x, y, elv, old_layout, {}, {}, {}, {}};
  for (int k = 1; k <= days; ++k) {
    int a = (k * 37 + seed * 11) % 301;
    float mx = static_cast<float>(a - 100) / 10.0f;
    float mn = mx - static_cast<float>(3 + (k + seed) % 9) - 0.4f;
    float p = (k + seed) % 3 == 0 ? static_cast<float>((k * 13 + seed) % 95) / 10.0f : 0.0f;
    // Values as the file states them, read back as the reader reads them.
    s.max.push_back(std::strtof(one_decimal(mx).c_str(), nullptr));
    s.min.push_back(std::strtof(one_decimal(mn).c_str(), nullptr));
    s.precip.push_back(std::strtof(one_decimal(p).c_str(), nullptr));
    s.failed.push_back(false);
  }
  return s;
}

// A day whose maximum is missing in the file ("" with the flag M): the whole
// line fails, so all three values of the day are -999.0.
void miss(Station& s, int day) {
  if (day > static_cast<int>(s.max.size())) return;
  s.failed[static_cast<std::size_t>(day - 1)] = true;
  s.max[static_cast<std::size_t>(day - 1)] = kMissing;
  s.min[static_cast<std::size_t>(day - 1)] = kMissing;
  s.precip[static_cast<std::size_t>(day - 1)] = kMissing;
}

std::string q(const std::string& v) { return "\"" + v + "\""; }

std::string daily_file(const Station& s, int year) {
  std::string out;
  auto line = [&](const std::string& l) { out += l + "\r\n"; };
  if (s.old_layout) {
    line(q("Station Name") + "," + q(s.name));
    line(q("Province") + "," + q("ONTARIO"));
    line(q("Latitude") + "," + q(s.y));
    line(q("Longitude") + "," + q(s.x));
    line(q("Elevation") + "," + q(one_decimal(s.elevation)));
    line(q("Climate Identifier") + "," + q("6158355"));
    line("");
    line(q("Legend"));
    line(q("M") + "," + q("Missing"));
    line("");
    line(q("Date/Time") + "," + q("Year") + "," + q("Month") + "," + q("Day") + "," + q("Data Quality") + "," +
         q("Max Temp (C)") + "," + q("Max Temp Flag") + "," + q("Min Temp (C)"));
  } else {
    line(q("Longitude (x)") + "," + q("Latitude (y)") + "," + q("Station Name") + "," + q("Climate ID") + "," +
         q("Date/Time") + "," + q("Year") + "," + q("Month") + "," + q("Day"));
  }
  static const int mdays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 1, day = 0;
  for (std::size_t k = 0; k < s.max.size(); ++k) {
    ++day;
    int len = mdays[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
    if (day > len) {
      day = 1;
      ++month;
    }
    char date[16], mm[4], dd[4];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
    std::snprintf(mm, sizeof mm, "%02d", month % 100);
    std::snprintf(dd, sizeof dd, "%02d", day % 100);
    std::string fmax = s.failed[k] ? "" : one_decimal(s.max[k]);
    std::string fmin = s.failed[k] ? "" : one_decimal(s.min[k]);
    std::string fp = s.failed[k] ? "" : one_decimal(s.precip[k]);
    std::string l;
    if (!s.old_layout) l = q(s.x) + "," + q(s.y) + "," + q(s.name) + "," + q("6158355") + ",";
    l += q(date) + "," + q(std::to_string(year)) + "," + q(mm) + "," + q(dd) + "," + q("") + ",";
    l += q(fmax) + "," + q(s.failed[k] ? "M" : "") + "," + q(fmin) + "," + q("") + ",";
    l += q("3.1") + "," + q("") + "," + q("14.9") + "," + q("") + "," + q("0.0") + "," + q("") + ",";
    l += q(fp) + "," + q("") + "," + q("0.0") + "," + q("") + "," + q(fp) + "," + q("") + "," + q("0") + ",";
    l += q("") + "," + q("") + "," + q("") + "," + q("") + "," + q("");
    line(l);
  }
  return out;
}

std::string daily_name(int number, int year) {
  return "sta_" + std::to_string(number) + "_" + std::to_string(year) + ".csv";
}

// The 4-hourly steps of one station's year, as the fill makes them: a quarter
// sine up from the minimum to the maximum, down towards the next minimum.
std::vector<float> temperature_steps(const Station& s, int max_lines) {
  std::vector<float> out(6 * 366 + 4, kMissing);
  auto w = [](int h) { return std::sin(3.14159f * static_cast<float>(h) / 24.0f); };
  auto mn = [&](int d) {
    return d <= static_cast<int>(s.min.size()) ? s.min[static_cast<std::size_t>(d - 1)] : kMissing;
  };
  auto mx = [&](int d) {
    return d <= static_cast<int>(s.max.size()) ? s.max[static_cast<std::size_t>(d - 1)] : kMissing;
  };
  int i = 0;
  for (int d = 1; d <= max_lines; ++d) {
    float lo = mn(d), hi = mx(d);
    if (lo > -99.0f && hi > -99.0f) {
      float r = std::fabs(lo - hi);
      out[static_cast<std::size_t>(++i)] = lo;
      for (int h : {4, 8}) out[static_cast<std::size_t>(++i)] = lo + r * w(h);
    } else {
      for (int n = 0; n < 3; ++n) out[static_cast<std::size_t>(++i)] = -99.9f;
    }
    float next = d < max_lines ? mn(d + 1) : kMissing;
    if (d < max_lines && next > -99.0f && hi > -99.0f) {
      float r = std::fabs(next - hi);
      out[static_cast<std::size_t>(++i)] = hi;
      for (int h : {4, 8}) out[static_cast<std::size_t>(++i)] = hi - r * w(h);
    } else {
      for (int n = 0; n < 3; ++n) out[static_cast<std::size_t>(++i)] = -99.8f;
      if (i > 6 && lo > -98.0f && hi > -99.0f) {
        out[static_cast<std::size_t>(i - 2)] = hi;
        out[static_cast<std::size_t>(i - 1)] = (lo + hi) * 0.5f;
        out[static_cast<std::size_t>(i)] = lo;
      }
    }
    if (d == max_lines) {
      if (lo > -99.0f && hi > -99.0f) {
        float r = std::fabs(lo - hi);
        out[static_cast<std::size_t>(++i)] = hi;
        for (int h : {4, 8}) out[static_cast<std::size_t>(++i)] = hi - r * w(h);
      } else {
        for (int n = 0; n < 2; ++n) out[static_cast<std::size_t>(++i)] = -99.7f;
      }
    }
  }
  return out;
}

using Tables = testsupport::Tb0Tables;

// Every line of the file equal to the expected ones, the creation date by its shape.
void expect_table(const fs::path& file, const std::vector<std::string>& head, const std::vector<std::string>& rows) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(fs::exists(file));
  testsupport::expect_tb0(read_file(file), head, rows);
}

std::string row(const std::vector<float>& cells) {
  std::string r(20, ' ');
  for (float v : cells) r += f_field(v, 10, 2);
  return r;
}

// Precipitation rows first..last (day rows), temperature rows first..last (steps).
std::vector<std::string> precip_rows(const std::vector<Station>& st, int first, int last) {
  std::vector<std::string> rows;
  for (int k = first; k <= last; ++k) {
    std::vector<float> cells;
    for (const auto& s : st)
      cells.push_back(k <= static_cast<int>(s.precip.size()) ? s.precip[static_cast<std::size_t>(k - 1)] : kMissing);
    rows.push_back(row(cells));
  }
  return rows;
}

std::vector<std::string> temperature_rows(const std::vector<Station>& st, int max_lines, int first, int last) {
  std::vector<std::vector<float>> steps;
  for (const auto& s : st) steps.push_back(temperature_steps(s, max_lines));
  std::vector<std::string> rows;
  for (int k = first; k <= last; ++k) {
    std::vector<float> cells;
    for (const auto& c : steps) cells.push_back(c[static_cast<std::size_t>(k)]);
    rows.push_back(row(cells));
  }
  return rows;
}

struct Tree : testsupport::WorkTree {
  void list(const std::string& file, const std::vector<std::string>& header_lines,
            const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& l : header_lines) text += l + "\r\n";
    text += ":EndHeader\r\n";
    for (const auto& l : rows) text += l + "\r\n";
    text += "\r\n";  // an empty line after the last row: every row is a station
    write_file(work / file, text);
  }
  void daily(const Station& s, int year) { write_file(work / daily_name(s.number, year), daily_file(s, year)); }
};

// The second station's file has the older layout: its name, location and
// elevation come from the file's header block.
std::vector<Station> two_stations(int days) {
  Station a = make_station(5051, "ALPHA", "-79.40", "43.67", 173.0f, false, days, 1);
  Station b = make_station(6012, "BRAVO POINT", "-75.69", "45.42", 114.0f, true, days, 2);
  miss(a, 40);
  miss(b, 100);
  miss(b, 101);
  return {a, b};
}

const std::vector<std::string> kLatLongRows = {"-79.40 43.67 173.0 5051 ALPHA",
                                               "-75.69 45.42 114.0 6012 \"BRAVO POINT\""};

Tables latlong_tables() {
  Tables t;
  t.code = "LL";
  t.rag_coordinates = t.tag_coordinates = {":Ellipsoid          WGS84     "};
  t.columns = {{"ALPHA", "  -79.4000", "   43.6700", "      173."},
               {"BRAVO POI", "  -75.6900", "   45.4200", "      114."}};
  return t;
}

TEST(Tables, AnnualLatLongYear) {
  Tree t;
  t.list("sta_list_LL.xyz", {":FileType xyz  ASCII  EnSim 1.0", ":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(365);
  for (const auto& s : st) t.daily(s, 2010);
  auto r = run_gavlo(t.work, "a\n2010\n2010\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  Tables tab = latlong_tables();
  expect_table(t.mid / "20100101_rag.tb0", tb0_header(tab, false, "2010/01/01"), precip_rows(st, 1, 365));
  expect_table(t.tempg / "20100101_tag.tb0", tb0_header(tab, true, "2010/01/01"), temperature_rows(st, 365, 1, 2190));
  EXPECT_EQ(read_file(t.work / "2010_met_stations.xyz"),
            testsupport::crlf({"        -79.400         43.670    1     ALPHA                    ",
                               "        -75.690         45.420    2     BRAVO POINT              "}));
  EXPECT_NE(r.out.find(" Opened unit         999  filename=..\\20100101_rag.\n"), std::string::npos);
  EXPECT_NE(r.out.find(" Closed unit          999  Filename=  ..\\..\\tempg\\20100101_tag.tb0\n"), std::string::npos);
  EXPECT_NE(r.out.find(" closed unit         998  filename=2010_met_stations.xyz\n"), std::string::npos);
}

TEST(Tables, MonthlyLeapYear) {
  Tree t;
  t.list("sta_list_LL.xyz", {":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(366);
  for (const auto& s : st) t.daily(s, 2012);
  auto r = run_gavlo(t.work, "m\n2012\n2012\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Tables tab = latlong_tables();
  expect_table(t.mid / "20120201_rag.tb0", tb0_header(tab, false, "2012/02/01"), precip_rows(st, 32, 60));
  expect_table(t.tempg / "20120201_tag.tb0", tb0_header(tab, true, "2012/02/01"), temperature_rows(st, 366, 187, 360));
  // December prints the leap calendar's last rows, the year's last day included.
  expect_table(t.mid / "20121201_rag.tb0", tb0_header(tab, false, "2012/12/01"), precip_rows(st, 336, 366));
  expect_table(t.tempg / "20121201_tag.tb0", tb0_header(tab, true, "2012/12/01"), temperature_rows(st, 366, 2011, 2196));
  int rag = 0, tag = 0;
  for (const auto& e : fs::directory_iterator(t.mid)) rag += e.path().extension() == ".tb0";
  for (const auto& e : fs::directory_iterator(t.tempg)) tag += e.path().extension() == ".tb0";
  EXPECT_EQ(rag, 12);
  EXPECT_EQ(tag, 12);
}

TEST(Tables, MonthlyTablePrintsTheLastDayBlock) {
  // The files end on 20 February: the February temperature table shows the
  // block after the year's last day, then cleared steps.
  Tree t;
  t.list("sta_list_LL.xyz", {":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(51);
  miss(st[1], 51);  // the second station's last day is missing: -99.7 twice
  for (const auto& s : st) t.daily(s, 2011);
  auto r = run_gavlo(t.work, "m\n2011\n2011\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Tables tab = latlong_tables();
  std::vector<std::string> rows = temperature_rows(st, 51, 187, 354);
  EXPECT_EQ(rows[6 * 51 + 1 - 187], std::string(20, ' ') + f_field(st[0].max[50], 10, 2) + "    -99.70");
  EXPECT_EQ(rows[6 * 51 + 3 - 187].substr(30), "   -999.00");
  EXPECT_EQ(rows.back(), std::string(20, ' ') + "   -999.00   -999.00");
  expect_table(t.tempg / "20110201_tag.tb0", tb0_header(tab, true, "2011/02/01"), rows);
  expect_table(t.mid / "20110201_rag.tb0", tb0_header(tab, false, "2011/02/01"), precip_rows(st, 32, 59));
}

TEST(Tables, UtmListCarriesZoneAndWholeNumberLocations) {
  Tree t;
  t.list("sta_list_UTM.xyz", {":Projection UTM", ":Zone 17", ":Ellipsoid WGS84"},
         {"630084.0 4833438.0 173.0 5051 ALPHA", "445216.0 5029940.0 114.0 6012 \"BRAVO POINT\""});
  std::vector<Station> st = two_stations(365);
  for (const auto& s : st) t.daily(s, 2010);
  auto r = run_gavlo(t.work, "a\n2010\n2010\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Tables tab;
  tab.code = "UTM";
  tab.rag_coordinates = tab.tag_coordinates = {":Ellipsoid          WGS84     ", ":Zone               17        "};
  tab.columns = {{"ALPHA", "   630084.", "  4833438.", "      173."},
                 {"BRAVO POI", "   445216.", "  5029940.", "      114."}};
  expect_table(t.mid / "20100101_rag.tb0", tb0_header(tab, false, "2010/01/01"), precip_rows(st, 1, 365));
  expect_table(t.tempg / "20100101_tag.tb0", tb0_header(tab, true, "2010/01/01"), temperature_rows(st, 365, 1, 2190));
  EXPECT_EQ(read_file(t.work / "2010_met_stations.xyz"),
            testsupport::crlf({"     630084.000    4833438.000    1     ALPHA                    ",
                               "     445216.000    5029940.000    2     BRAVO POINT              "}));
}

TEST(Tables, LambertConformalListHasEllipsoidOnlyInPrecipitationTables) {
  Tree t;
  t.list("sta_list_LC.xyz",
         {":Projection LambertConformal", ":Ellipsoid GRS80", ":CentralMeridian -95.0", ":FirstStdParallel 49.0",
          ":SecondStdParallel 77.0", ":LattitudeOfOrigin 49.0", ":FalseEasting 0.0", ":FalseNorthing 0.0"},
         {"1509123.0 -271860.0 173.0 5051 ALPHA", "1765432.0 -55512.0 114.0 6012 \"BRAVO POINT\""});
  std::vector<Station> st = two_stations(365);
  for (const auto& s : st) t.daily(s, 2010);
  auto r = run_gavlo(t.work, "a\n2010\n2010\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Tables tab;
  tab.code = "LC";
  tab.rag_coordinates = {":Ellipsoid          GRS80     "};
  tab.columns = {{"ALPHA", "  1509123.", "  -271860.", "      173."},
                 {"BRAVO POI", "  1765432.", "   -55512.", "      114."}};
  expect_table(t.mid / "20100101_rag.tb0", tb0_header(tab, false, "2010/01/01"), precip_rows(st, 1, 365));
  expect_table(t.tempg / "20100101_tag.tb0", tb0_header(tab, true, "2010/01/01"), temperature_rows(st, 365, 1, 2190));
}

TEST(Tables, MissingTempgStopsAfterThePrecipitationTables) {
  Tree t;
  fs::remove_all(t.tempg);
  t.list("sta_list_LL.xyz", {":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(365);
  for (const auto& s : st) t.daily(s, 2010);
  auto r = run_gavlo(t.work, "a\n2010\n2011\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "in write_r2c @ 857\n");
  Tables tab = latlong_tables();
  expect_table(t.mid / "20100101_rag.tb0", tb0_header(tab, false, "2010/01/01"), precip_rows(st, 1, 365));
  EXPECT_FALSE(fs::exists(t.tempg));
  std::size_t closed = r.out.find(" Closed unit         999  Filename=  ..\\20100101_rag.\n");
  std::size_t error = r.out.find(" Error opening ");
  ASSERT_NE(closed, std::string::npos) << r.out;
  ASSERT_NE(error, std::string::npos) << r.out;
  EXPECT_LT(closed, error);
  std::string tail = r.out.substr(error);
  EXPECT_NE(tail.find("..\\..\\tempg\\20100101_tag.tb0"), std::string::npos) << tail;
  EXPECT_NE(tail.find(" on unit=         999\n ios = "), std::string::npos) << tail;
  EXPECT_EQ(tail.substr(tail.size() - 2), "\n\n") << tail;
  // The run ended there: no station list for the year, no second year.
  EXPECT_FALSE(fs::exists(t.work / "2010_met_stations.xyz"));
  EXPECT_EQ(r.out.find("2011"), std::string::npos);
}

TEST(Tables, YearWithoutDataWritesAnEmptyStationListAndKeepsEarlierStations) {
  Tree t;
  t.list("sta_list_LL.xyz", {":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(365);
  t.daily(st[0], 2010);  // only the first station, only the first year
  write_file(t.work / "2009_met_stations.xyz", "left from an earlier run\r\n");
  auto r = run_gavlo(t.work, "a\n2009\n2011\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(t.work / "2009_met_stations.xyz"), "");
  std::string alpha = "        -79.400         43.670    1     ALPHA                    ";
  EXPECT_EQ(read_file(t.work / "2010_met_stations.xyz"), testsupport::crlf({alpha}));
  // 2011 has no file: the station stays listed, at the location of that year (0, 0).
  EXPECT_EQ(read_file(t.work / "2011_met_stations.xyz"),
            testsupport::crlf({"          0.000          0.000    1     ALPHA                    "}));
  EXPECT_NE(
      r.out.find(
          " No data found for year         2009\n\n\n Opened unit         998  filename=2009_met_stations.xyz    \n"),
      std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(t.mid / "20090101_rag.tb0"));
  EXPECT_FALSE(fs::exists(t.mid / "20110101_rag.tb0"));
  EXPECT_TRUE(fs::exists(t.mid / "20100101_rag.tb0"));
}

}  // namespace
