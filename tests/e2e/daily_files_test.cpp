// Daily climate files and precipitation sums end to end: three stations over
// two years, with an older-layout file, a missing file and a file of zero
// bytes. The reader's run-log and console lines and sta_precip_sum.txt are
// compared byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::read_file;
using testsupport::run_gavlo;

// Wraps each field in double quotes and joins them with commas, so {"a", "b"} gives "a","b" and an
// empty list gives an empty string; fields are put in as they stand.
std::string quoted(const std::vector<std::string>& fields) {
  std::string s;
  for (std::size_t i = 0; i < fields.size(); ++i) s += (i ? ",\"" : "\"") + fields[i] + "\"";
  return s;
}

// A day's fields after the first four: date, year, month, day, quality,
// maximum, flag, minimum, flag, ten more, precipitation and seven more.
std::vector<std::string> day(const std::string& y, const std::string& d, const std::string& max, const std::string& min,
                             const std::string& pcp) {
  // The month is always January, so `d` must be the two-digit day ("01") and the date comes out as
  // 2010-01-01; the list has 27 fields, with the precipitation at the 20th.
  const std::string date = y + "-01-" + d;
  return {date, y,  "01", d,  "", max, "", min, "", "", "", "", "", "",
          "",   "", "",   "", "", pcp, "", "",  "", "", "", "", ""};
}

// Builds a newer-layout row: every row gets the same longitude, latitude and climate ID whatever
// `name` is, and only the name and the day's fields differ between stations.
std::string newer(const std::string& name, const std::vector<std::string>& rest) {
  std::vector<std::string> f = {"-79.40", "43.67", name, "6158355"};
  f.insert(f.end(), rest.begin(), rest.end());
  return quoted(f);
}

// Only the first five column titles of a newer-layout file; the rows built by `newer` carry more
// fields than this.
const std::string kTitle = "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\"";

// Pads a file name to the 60-character field the log and console show it in, so "sta_ 42_2010.csv"
// (16 characters) gets 44 spaces; `s` must be no longer than 60.
std::string pad60(const std::string& s) { return s + std::string(60 - s.size(), ' '); }

using Tree = testsupport::WorkTree;

// The block of `text` from the line `first` through the line that begins
// with `last`.
std::string block(const std::string& text, const std::string& first, const std::string& last) {
  // `last` is searched from `a`, so it must come after `first`. A missing marker gives a
  // placeholder that no expected block equals, so the comparison fails and names the marker. When
  // the last line has no '\n', npos + 1 wraps to 0 and the length wraps large, so substr takes the
  // rest of the text.
  std::size_t a = text.find(first);
  if (a == std::string::npos) return "(no " + first + ")";
  std::size_t b = text.find(last, a);
  if (b == std::string::npos) return "(no " + last + ")";
  return text.substr(a, text.find('\n', b) + 1 - a);
}

// Station 42's files are named with a space before the ID, and the log and console expect the
// names written that way.
TEST(DailyFiles, ThreeStationsTwoYears) {
  Tree t;
  t.put("sta_list_LL.xyz",
        crlf({":FileType xyz  ASCII  EnSim 1.0", ":Projection LatLong", ":EndHeader", "-79.40 43.67 112.5 42 \"ALPHA\"",
              "-80.00 44.00 200.0 5051 \"BRAVO\"", "-81.00 45.00 300.0 10001 \"CHARLIE\""}));
  // 2010: the newer layout, the older layout (saved with a byte-order mark,
  // its maximum of day 2 missing) and a file of zero bytes.
  t.put("sta_ 42_2010.csv", crlf({kTitle, newer("ALPHA", day("2010", "01", "-3.1", "-9.8", "1.5")),
                                  newer("ALPHA", day("2010", "02", "2.0", "-1.0", "0.0")),
                                  newer("ALPHA", day("2010", "03", "4.5", "0.5", "2.25"))}));
  // The older layout starts with a UTF-8 byte-order mark, then name, province and coordinate
  // lines, a blank line and a column title line, and then rows without the four leading fields;
  // its empty day-2 maximum is expected in the log as -9999.900.
  t.put(
      "sta_5051_2010.csv",
      "\xEF\xBB\xBF" +
          crlf({"\"Station Name\",\"BRAVO CREEK\"", "\"Province\",\"ONTARIO\"", "\"Latitude\",\"44.50\"",
                "\"Longitude\",\"-80.25\"", "\"Elevation\",\"210.00\"", "", "\"Date/Time\",\"Year\",\"Month\",\"Day\"",
                quoted(day("2010", "01", "1.0", "-2.0", "3.0")), quoted(day("2010", "02", "", "-4.0", "0.5"))}));
  // A file of zero bytes: the log expects "No data found" for it and the sum expects 0.00.
  t.put("sta_10001_2010.csv", "");
  // 2011: station 42 has no file; a two-word name, a missing precipitation.
  t.put("sta_5051_2011.csv", crlf({kTitle, newer("BRAVO CREEK", day("2011", "01", "5.0", "1.0", "")),
                                   newer("BRAVO CREEK", day("2011", "02", "6.0", "2.0", "1.25"))}));
  t.put("sta_10001_2011.csv", crlf({kTitle, newer("CHARLIE", day("2011", "01", "1.0", "-1.0", "1.0")),
                                    newer("CHARLIE", day("2011", "02", "1.0", "-1.0", "1.0")),
                                    newer("CHARLIE", day("2011", "03", "1.0", "-1.0", "1.0"))}));

  // "a" asks for annual events; 2010 and 2011 are the first and the last year.
  auto r = run_gavlo(t.work, "a\n2010\n2011\n");
  ASSERT_EQ(r.status, 0) << r.err;

  // The sums carry on from year to year: 2010 gives 1.5+0+2.25 = 3.75, 3.0+0.5 = 3.50 and 0.00;
  // for 2011, station 42 has no file and keeps 3.75, BRAVO's missing value adds nothing (3.50+1.25
  // = 4.75), and CHARLIE gets 3×1.0 = 3.00.
  EXPECT_EQ(read_file(t.work / "sta_precip_sum.txt"),
            crlf({"sum 2010      3.75      3.50      0.00", "sum 2011      3.75      4.75      3.00"}));

  const std::string a10 = pad60("sta_ 42_2010.csv"), b10 = pad60("sta_5051_2010.csv"),
                    c10 = pad60("sta_10001_2010.csv");
  const std::string a11 = pad60("sta_ 42_2011.csv"), b11 = pad60("sta_5051_2011.csv"),
                    c11 = pad60("sta_10001_2011.csv");
  // A space and then 45 or 47 tildes: the year's separator and the per-file separator in the log.
  const std::string t45 = " " + std::string(45, '~'), t47 = " " + std::string(47, '~');
  const std::string log = read_file(t.work / "Gavlo_info.txt");
  // Log lines end in "\r\n"; the block runs from the year's separator through the " station " line
  // that follows the year's last file.
  EXPECT_EQ(block(log, t45 + "\r\n year_now=        2010", " station "),
            crlf({t45,
                  " year_now=        2010",
                  "sta_ 42_2010.csv",
                  "            1 " + a10,
                  "sta_5051_2010.csv",
                  "            2 " + b10,
                  "sta_10001_2010.csv",
                  "            3 " + c10,
                  "",
                  t47,
                  " Processing file:" + a10,
                  "",
                  "  T >" + a10,
                  " n=           1  Finished reading header (line)",
                  "    2010      1      1  -3.100000      -9.800000       1.500000    ",
                  "    2010      1      2   2.000000      -1.000000      0.0000000E+00",
                  "    2010      1      3   4.500000      0.5000000       2.250000    ",
                  "",
                  t47,
                  " Processing file:" + b10,
                  "",
                  "  T >" + b10,
                  " n=           2  Finished reading header (line)",
                  "    2010      1      1   1.000000      -2.000000       3.000000    ",
                  "    2010      1      2  -9999.900      -4.000000      0.5000000    ",
                  "",
                  t47,
                  " Processing file:" + c10,
                  "",
                  "  T >" + c10,
                  " No data found in filesta_10001_2010.csv       ",
                  " station           4 data_flag T           3"}));
  // Station 42's missing 2011 file is logged as "F >" with no processing section, and BRAVO's
  // missing precipitation is logged as -9999.900.
  EXPECT_EQ(block(log, t45 + "\r\n year_now=        2011", " station "),
            crlf({t45,
                  " year_now=        2011",
                  "sta_ 42_2011.csv",
                  "            1 " + a11,
                  "sta_5051_2011.csv",
                  "            2 " + b11,
                  "sta_10001_2011.csv",
                  "            3 " + c11,
                  "",
                  "  F >" + a11,
                  "",
                  t47,
                  " Processing file:" + b11,
                  "",
                  "  T >" + b11,
                  " n=           2  Finished reading header (line)",
                  "    2011      1      1   5.000000       1.000000      -9999.900    ",
                  "    2011      1      2   6.000000       2.000000       1.250000    ",
                  "",
                  t47,
                  " Processing file:" + c11,
                  "",
                  "  T >" + c11,
                  " n=           3  Finished reading header (line)",
                  "    2011      1      1   1.000000      -1.000000       1.000000    ",
                  "    2011      1      2   1.000000      -1.000000       1.000000    ",
                  "    2011      1      3   1.000000      -1.000000       1.000000    ",
                  " station           4 data_flag T           3"}));

  const std::string heads = "                                      long            lat            elv\n";
  // Console lines end in '\n' only. For the older-layout file the console shows the name and the
  // coordinates read from the file's own header lines, not the list's 44.00 and 200.0.
  EXPECT_EQ(block(r.out, " File names:\n", " Processing sta_10001_2010"),
            " File names:\n"
            "            1 " +
                a10 + "\n" + "            2 " + b10 + "\n" + "            3 " + c10 + "\n" + heads + " Processing " +
                a10 + "\n" + " Processing " + b10 + "\n" +
                "            2 BRAVO CREEK                     -80.25000       44.50000    \n"
                "    210.0000    \n"
                " Processing " +
                c10 + "\n");
  // The search starts at the names list followed by the 2011 file, because the first " File
  // names:" belongs to 2010; station 42 has no processing line this year.
  EXPECT_EQ(block(r.out, " File names:\n            1 sta_ 42_2011", " Processing sta_10001_2011"),
            " File names:\n"
            "            1 " +
                a11 + "\n" + "            2 " + b11 + "\n" + "            3 " + c11 + "\n" + heads + " Processing " +
                b11 + "\n" + " Processing " + c11 + "\n");
}

TEST(DailyFiles, OverlongFileStopsTheRunNamingFileAndLimit) {
  Tree t;
  t.put("sta_list_LL.xyz", crlf({":FileType xyz  ASCII  EnSim 1.0", ":EndHeader", "-79.40 43.67 112.5 5051 \"A\""}));
  std::string file = kTitle + "\r\n";
  // 367 rows, one more than the 366 allowed; every row has the same date, so only their count
  // matters.
  for (int d = 0; d < 367; ++d) file += newer("A", day("2012", "01", "1.0", "0.0", "0.0")) + "\r\n";
  t.put("sta_5051_2012.csv", file);
  auto r = run_gavlo(t.work, "a\n2012\n2012\n");
  EXPECT_EQ(r.status, testsupport::kStopStatus);
  EXPECT_EQ(r.err, "Program aborted in gavlo: file sta_5051_2012.csv: more than 366 data lines\n");
  // No table of the stopped year; what was written before the stop is kept.
  EXPECT_FALSE(fs::exists(t.mid / "20120101_rag.tb0"));
  // The header line logged before the stop is still on disk.
  EXPECT_NE(read_file(t.work / "Gavlo_info.txt").find(" n=           1  Finished reading header (line)"),
            std::string::npos);
}

}  // namespace
