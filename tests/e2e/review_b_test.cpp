// Daily files at the edge of the year's 366 day rows, run through the real
// binary: line ends after the last day are no days, a 367th day is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::read_file;
using testsupport::run_gavlo;
using testsupport::write_file;

struct Tree : testsupport::WorkTree {
  Tree() {
    put("sta_list_LL.xyz",
        crlf({":FileType xyz  ASCII  EnSim 1.0", ":EndHeader", "-79.40 43.67 112.5 5051 \"ALPHA\""}));
  }
};

// A newer-layout day of 2012: 4.0 / -2.0 / 0.5.
std::string day_line(int d) {
  return "\"-79.40\",\"43.67\",\"ALPHA\",\"6158355\",\"2012\",\"2012\",\"1\",\"" + std::to_string(d) +
         "\",\"\",\"4.0\",\"\",\"-2.0\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"0.5\",\"\"\r\n";
}

// A newer-layout file of `days` days, followed by `tail` as it stands.
std::string leap_year_file(int days, const std::string& tail) {
  std::string f = "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\"\r\n";
  for (int d = 1; d <= days; ++d) f += day_line(d);
  return f + tail;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(ReviewB, LineEndsAfterDay366AreNoDays) {
  Tree t;
  write_file(t.work / "sta_5051_2012.csv", leap_year_file(366, "\r\n  \r\n\r\n"));
  auto r = run_gavlo(t.work, "a\n2012\n2012\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(t.work / "sta_precip_sum.txt"), crlf({"sum 2012    183.00"}));
  const std::string log = read_file(t.work / "Gavlo_info.txt");
  EXPECT_NE(log.find(" station           2 data_flag T         366\r\n"), std::string::npos);
  // The reader's day lines: 366, and no line of a preset or failed day.
  EXPECT_EQ(count(log, "   4.000000      -2.000000      0.5000000    \r\n"), 366u);
  EXPECT_EQ(log.find("-9999.900"), std::string::npos);
  const std::string rag = read_file(t.mid / "20120101_rag.tb0");
  EXPECT_EQ(count(rag, "\r\n"), 33u + 366u);
  EXPECT_TRUE(rag.ends_with(":endHeader" + std::string(30, ' ') + "\r\n" +
                            [] {
                              std::string rows;
                              for (int d = 1; d <= 366; ++d) rows += std::string(20, ' ') + "      0.50\r\n";
                              return rows;
                            }()));
  EXPECT_EQ(count(read_file(t.tempg / "20120101_tag.tb0"), "\r\n"), 33u + 6u * 366u);
}

TEST(ReviewB, Day367AfterAnEmptyLineStopsTheRun) {
  Tree t;
  write_file(t.work / "sta_5051_2012.csv", leap_year_file(366, "\r\n" + day_line(367)));
  auto r = run_gavlo(t.work, "a\n2012\n2012\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Program aborted in gavlo: file sta_5051_2012.csv: more than 366 data lines\n");
  EXPECT_FALSE(fs::exists(t.mid / "20120101_rag.tb0"));
}

}  // namespace
