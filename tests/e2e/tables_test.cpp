// tb0 tables and the yearly station list from real runs of the binary: a
// working folder two levels down, ..\ for the precipitation tables and
// ..\..\tempg\ for the temperature tables. Tables are compared whole, byte
// for byte, except the ":CreationDate" line, whose shape is checked (and in
// one run its value, against the local clock of a pinned zone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::run_gavlo;
using testsupport::tb0_header;
using testsupport::write_file;

// One kind of day: its values as the daily file writes them, and the cells
// the tables print for it, worked out by hand from those values. The
// morning steps (00, 04, 08 h) rise from the minimum by |minimum - maximum|
// times 0, 0.49999964 and 0.86602503 (the single-precision sines of 3.14159
// times 4/24 and 8/24); the evening steps (12, 16, 20 h) fall from the
// maximum by |next minimum - maximum| times the same factors. Each product,
// sum and difference is rounded to single precision before it is printed.
struct DayKind {
  const char* max;
  const char* min;
  const char* precip;
  const char* precip_cell;
  std::vector<std::string> steps;  // 00 to 20 h, the next day being the cycle's next kind
  // 12 to 20 h when the next day is missing or there is none (from day 2
  // on, the minimum being above -98.0): the maximum, the mean of minimum and
  // maximum, the minimum.
  std::vector<std::string> fallback;
  // The three steps after the year's last day when it is of this kind: an
  // evening from the maximum towards the day's own minimum.
  std::vector<std::string> after_last;
};

// ALPHA's days run through three kinds. The first is the day that
// temperature_fill_test.cpp works through: minimum -3.5, maximum 8.2, next
// minimum -1.1.
// clang-format off
const std::vector<DayKind> kAlphaCycle = {
    // -3.5 + 11.7 x w; then 8.2 - 9.3 x w towards -1.1; after the last day 8.2 - 11.7 x w.
    {"8.2", "-3.5", "0.0", "      0.00",
     {"-3.50", "2.35", "6.63", "8.20", "3.55", "0.15"}, {"8.20", "2.35", "-3.50"}, {"8.20", "2.35", "-1.93"}},
    // -1.1 + 5.7 x w; then 4.6 - 4.3 x w towards 0.3; after the last day 4.6 - 5.7 x w.
    {"4.6", "-1.1", "2.5", "      2.50",
     {"-1.10", "1.75", "3.84", "4.60", "2.45", "0.88"}, {"4.60", "1.75", "-1.10"}, {"4.60", "1.75", "-0.34"}},
    // 0.3 + 12.6 x w; then 12.9 - 16.4 x w towards -3.5; after the last day 12.9 - 12.6 x w.
    {"12.9", "0.3", "11.4", "     11.40",
     {"0.30", "6.60", "11.21", "12.90", "4.70", "-1.30"}, {"12.90", "6.60", "0.30"}, {"12.90", "6.60", "1.99"}},
};

// BRAVO POINT's days alternate between two colder kinds.
const std::vector<DayKind> kBravoCycle = {
    // -12.4 + 10.4 x w; then -2.0 - 5.5 x w towards -7.5; after the last day -2.0 - 10.4 x w.
    {"-2.0", "-12.4", "0.0", "      0.00",
     {"-12.40", "-7.20", "-3.39", "-2.00", "-4.75", "-6.76"},
     {"-2.00", "-7.20", "-12.40"},
     {"-2.00", "-7.20", "-11.01"}},
    // -7.5 + 9.0 x w; then 1.5 - 13.9 x w towards -12.4; after the last day 1.5 - 9.0 x w.
    {"1.5", "-7.5", "4.5", "      4.50",
     {"-7.50", "-3.00", "0.29", "1.50", "-5.45", "-10.54"}, {"1.50", "-3.00", "-7.50"}, {"1.50", "-3.00", "-6.29"}},
};
// clang-format on

// One station's year as its daily file states it.
struct Station {
  int number;
  std::string name;       // as in the station list
  std::string x, y, elv;  // as written in the daily file
  bool old_layout;
  const std::vector<DayKind>* cycle;  // day d is of kind (d - 1) modulo the cycle's length
  int days;
  // Days whose three values are empty quoted fields (the maximum flagged
  // M). Each daily cell is judged on its own, and all three of these are
  // missing, -999.0.
  std::vector<int> missing;

  const DayKind& kind(int d) const { return (*cycle)[static_cast<std::size_t>(d - 1) % cycle->size()]; }
  bool has(int d) const { return d >= 1 && d <= days && std::find(missing.begin(), missing.end(), d) == missing.end(); }
};

std::string q(const std::string& v) { return "\"" + v + "\""; }

std::string daily_file(const Station& s, int year) {
  std::string out;
  auto line = [&](const std::string& l) { out += l + "\r\n"; };
  if (s.old_layout) {
    line(q("Station Name") + "," + q(s.name));
    line(q("Province") + "," + q("ONTARIO"));
    line(q("Latitude") + "," + q(s.y));
    line(q("Longitude") + "," + q(s.x));
    line(q("Elevation") + "," + q(s.elv));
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
  for (int d = 1; d <= s.days; ++d) {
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
    const bool failed = !s.has(d);
    const std::string fmax = failed ? "" : s.kind(d).max;
    const std::string fmin = failed ? "" : s.kind(d).min;
    const std::string fp = failed ? "" : s.kind(d).precip;
    std::string l;
    if (!s.old_layout) l = q(s.x) + "," + q(s.y) + "," + q(s.name) + "," + q("6158355") + ",";
    l += q(date) + "," + q(std::to_string(year)) + "," + q(mm) + "," + q(dd) + "," + q("") + ",";
    l += q(fmax) + "," + q(failed ? "M" : "") + "," + q(fmin) + "," + q("") + ",";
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

const std::string kNoValue = "-999.00";

// One station's precipitation cell of day row d: the day's own value, or
// missing for a missing day and past the year's last day.
std::string precip_cell(const Station& s, int d) { return s.has(d) ? s.kind(d).precip_cell : "   " + kNoValue; }

// One station's temperature cells, step 1 at index 1, in the order the days
// lay them out: a missing day shows -99.90 in its morning steps and -99.80 in
// its evening steps; the day before a missing day and the year's last day
// take their evening fallback; after the last day come its own three steps,
// or -99.70 twice when it is missing; every later step is missing.
std::vector<std::string> step_cells(const Station& s) {
  std::vector<std::string> c(1);
  auto add = [&c](const std::vector<std::string>& cells, std::size_t n) {
    c.insert(c.end(), cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(n));
  };
  for (int d = 1; d <= s.days; ++d) {
    if (!s.has(d)) {
      add({"-99.90", "-99.90", "-99.90", "-99.80", "-99.80", "-99.80"}, 6);
    } else if (s.has(d + 1)) {
      add(s.kind(d).steps, 6);
    } else {
      add(s.kind(d).steps, 3);
      add(s.kind(d).fallback, 3);
    }
  }
  if (s.has(s.days)) {
    add(s.kind(s.days).after_last, 3);
  } else {
    add({"-99.70", "-99.70"}, 2);
  }
  c.resize(6 * 366 + 4, kNoValue);
  return c;
}

std::string row(const std::vector<std::string>& cells) {
  std::string r(20, ' ');
  for (const auto& v : cells) r += std::string(10 - v.size(), ' ') + v;
  return r;
}

// Precipitation rows first..last (day rows).
std::vector<std::string> precip_rows(const std::vector<Station>& st, int first, int last) {
  std::vector<std::string> rows;
  for (int d = first; d <= last; ++d) {
    std::string r(20, ' ');
    for (const auto& s : st) r += precip_cell(s, d);
    rows.push_back(r);
  }
  return rows;
}

// Temperature rows first..last (steps).
std::vector<std::string> temperature_rows(const std::vector<Station>& st, int first, int last) {
  std::vector<std::vector<std::string>> cells;
  for (const auto& s : st) cells.push_back(step_cells(s));
  std::vector<std::string> rows;
  for (int k = first; k <= last; ++k) {
    std::vector<std::string> r;
    for (const auto& c : cells) r.push_back(c[static_cast<std::size_t>(k)]);
    rows.push_back(row(r));
  }
  return rows;
}

using Tables = testsupport::Tb0Tables;

// Every line of the file equal to the expected ones, the creation date by its shape.
void expect_table(const fs::path& file, const std::vector<std::string>& head, const std::vector<std::string>& rows) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(fs::exists(file));
  testsupport::expect_tb0(read_file(file), head, rows);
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
  return {{5051, "ALPHA", "-79.40", "43.67", "173.0", false, &kAlphaCycle, days, {40}},
          {6012, "BRAVO POINT", "-75.69", "45.42", "114.0", true, &kBravoCycle, days, {100, 101}}};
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

// The runs of its scope see the local clock of a zone 13 h 45 min east of
// UTC, so that a table's creation time in UTC, or in the zone of the machine,
// would not pass for it.
class PinnedZone {
 public:
  static constexpr std::time_t kEastOfUtc = (13 * 60 + 45) * 60;
  PinnedZone() {
    const char* old = std::getenv("TZ");
    if (old) old_ = old;
    had_ = old != nullptr;
    setenv("TZ", "<+1345>-13:45", 1);
  }
  ~PinnedZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  PinnedZone(const PinnedZone&) = delete;
  PinnedZone& operator=(const PinnedZone&) = delete;

  // The zone's date and minute at `t`, as a table's ":CreationDate" line writes them.
  static std::string minute(std::time_t t) {
    t += kEastOfUtc;
    std::tm u{};
    gmtime_r(&t, &u);
    char b[32];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d  %02d:%02d", (u.tm_year + 1900) % 10000, (u.tm_mon + 1) % 100,
                  u.tm_mday % 100, u.tm_hour % 100, u.tm_min % 100);
    return b;
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(Tables, AnnualLatLongYear) {
  Tree t;
  t.list("sta_list_LL.xyz", {":FileType xyz  ASCII  EnSim 1.0", ":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(365);
  for (const auto& s : st) t.daily(s, 2010);
  testsupport::RunResult r;
  std::string before, after;
  {
    const PinnedZone zone;
    before = PinnedZone::minute(std::time(nullptr));
    r = run_gavlo(t.work, "a\n2010\n2010\n");
    after = PinnedZone::minute(std::time(nullptr));
  }
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Each table's creation date is the minute of the run on the local clock.
  for (const fs::path& table : {t.mid / "20100101_rag.tb0", t.tempg / "20100101_tag.tb0"}) {
    const std::vector<std::string> lines = testsupport::lines_of(read_file(table));
    ASSERT_GT(lines.size(), 8u) << table;
    const std::string key = ":CreationDate       ";
    ASSERT_TRUE(lines[8].starts_with(key)) << lines[8];
    const std::string created = lines[8].substr(key.size());
    EXPECT_LE(before, created) << table;
    EXPECT_LE(created, after) << table;
  }
  Tables tab = latlong_tables();
  expect_table(t.mid / "20100101_rag.tb0", tb0_header(tab, false, "2010/01/01"), precip_rows(st, 1, 365));
  const std::vector<std::string> rows = temperature_rows(st, 1, 2190);
  // The days around ALPHA's missing day 40 (steps 229 to 240) and the year's
  // last three steps, where both evenings fall back.
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 228, rows.begin() + 240),
            (std::vector<std::string>{row({"0.30", "-12.40"}), row({"6.60", "-7.20"}), row({"11.21", "-3.39"}),
                                      row({"12.90", "-2.00"}), row({"6.60", "-4.75"}), row({"0.30", "-6.76"}),
                                      row({"-99.90", "-7.50"}), row({"-99.90", "-3.00"}), row({"-99.90", "0.29"}),
                                      row({"-99.80", "1.50"}), row({"-99.80", "-5.45"}), row({"-99.80", "-10.54"})}));
  EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()),
            (std::vector<std::string>{row({"4.60", "-2.00"}), row({"1.75", "-7.20"}), row({"-1.10", "-12.40"})}));
  expect_table(t.tempg / "20100101_tag.tb0", tb0_header(tab, true, "2010/01/01"), rows);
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
  expect_table(t.tempg / "20120201_tag.tb0", tb0_header(tab, true, "2012/02/01"), temperature_rows(st, 187, 360));
  // December prints the leap calendar's last rows, the year's last day included.
  expect_table(t.mid / "20121201_rag.tb0", tb0_header(tab, false, "2012/12/01"), precip_rows(st, 336, 366));
  expect_table(t.tempg / "20121201_tag.tb0", tb0_header(tab, true, "2012/12/01"), temperature_rows(st, 2011, 2196));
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
  st[1].missing.push_back(51);  // BRAVO POINT's last day is missing: -99.7 twice after it
  for (const auto& s : st) t.daily(s, 2011);
  auto r = run_gavlo(t.work, "m\n2011\n2011\n");
  ASSERT_EQ(r.status, 0) << r.err;
  Tables tab = latlong_tables();
  const std::vector<std::string> rows = temperature_rows(st, 187, 354);
  // Steps 298 to 310: the evening of day 50 (BRAVO POINT's falls back, its
  // next day being missing), day 51 (ALPHA's evening falls back, it is the
  // last), the block after it, a cleared step.
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 298 - 187, rows.begin() + 311 - 187),
            (std::vector<std::string>{row({"4.60", "1.50"}), row({"2.45", "-3.00"}), row({"0.88", "-7.50"}),
                                      row({"0.30", "-99.90"}), row({"6.60", "-99.90"}), row({"11.21", "-99.90"}),
                                      row({"12.90", "-99.80"}), row({"6.60", "-99.80"}), row({"0.30", "-99.80"}),
                                      row({"12.90", "-99.70"}), row({"6.60", "-99.70"}), row({"1.99", "-999.00"}),
                                      row({"-999.00", "-999.00"})}));
  EXPECT_EQ(rows.back(), row({"-999.00", "-999.00"}));
  expect_table(t.tempg / "20110201_tag.tb0", tb0_header(tab, true, "2011/02/01"), rows);
  expect_table(t.mid / "20110201_rag.tb0", tb0_header(tab, false, "2011/02/01"), precip_rows(st, 32, 59));
}

// A projected station list, one case per projection: the tables state its
// coordinate-system lines (a Lambert conformal list's ellipsoid only in the
// precipitation tables) and its locations as whole numbers, and the yearly
// station list its locations in full.
TEST(Tables, ProjectedListsCarryTheirCoordinateSystem) {
  struct Projection {
    const char* list_file;
    std::vector<std::string> list_header, list_rows;
    Tables tables;
    std::string met_stations;
  };
  const Projection projections[] = {
      {"sta_list_UTM.xyz",
       {":Projection UTM", ":Zone 17", ":Ellipsoid WGS84"},
       {"630084.0 4833438.0 173.0 5051 ALPHA", "445216.0 5029940.0 114.0 6012 \"BRAVO POINT\""},
       {"UTM",
        {":Ellipsoid          WGS84     ", ":Zone               17        "},
        {":Ellipsoid          WGS84     ", ":Zone               17        "},
        {{"ALPHA", "   630084.", "  4833438.", "      173."}, {"BRAVO POI", "   445216.", "  5029940.", "      114."}}},
       testsupport::crlf({"     630084.000    4833438.000    1     ALPHA                    ",
                          "     445216.000    5029940.000    2     BRAVO POINT              "})},
      {"sta_list_LC.xyz",
       {":Projection LambertConformal", ":Ellipsoid GRS80", ":CentralMeridian -95.0", ":FirstStdParallel 49.0",
        ":SecondStdParallel 77.0", ":LattitudeOfOrigin 49.0", ":FalseEasting 0.0", ":FalseNorthing 0.0"},
       {"1509123.0 -271860.0 173.0 5051 ALPHA", "1765432.0 -55512.0 114.0 6012 \"BRAVO POINT\""},
       {"LC",
        {":Ellipsoid          GRS80     "},
        {},
        {{"ALPHA", "  1509123.", "  -271860.", "      173."}, {"BRAVO POI", "  1765432.", "   -55512.", "      114."}}},
       testsupport::crlf({"    1509123.000    -271860.000    1     ALPHA                    ",
                          "    1765432.000     -55512.000    2     BRAVO POINT              "})},
  };
  for (const Projection& p : projections) {
    SCOPED_TRACE(p.list_file);
    Tree t;
    t.list(p.list_file, p.list_header, p.list_rows);
    std::vector<Station> st = two_stations(365);
    for (const auto& s : st) t.daily(s, 2010);
    auto r = run_gavlo(t.work, "a\n2010\n2010\n");
    ASSERT_EQ(r.status, 0) << r.err;
    expect_table(t.mid / "20100101_rag.tb0", tb0_header(p.tables, false, "2010/01/01"), precip_rows(st, 1, 365));
    expect_table(t.tempg / "20100101_tag.tb0", tb0_header(p.tables, true, "2010/01/01"), temperature_rows(st, 1, 2190));
    EXPECT_EQ(read_file(t.work / "2010_met_stations.xyz"), p.met_stations);
  }
}

TEST(Tables, MissingTempgStopsAfterThePrecipitationTables) {
  Tree t;
  fs::remove_all(t.tempg);
  t.list("sta_list_LL.xyz", {":Projection LatLong"}, kLatLongRows);
  std::vector<Station> st = two_stations(365);
  for (const auto& s : st) t.daily(s, 2010);
  auto r = run_gavlo(t.work, "a\n2010\n2011\n");
  EXPECT_EQ(r.status, testsupport::kStopStatus);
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
