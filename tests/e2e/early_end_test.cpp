// Nothing written is lost when a run ends early. A two-year run of the
// example folder (with a United States year file for each year) is ended in
// its second year, by a stop and by run failures; every table of
// the first year and every log and console line written before the end must
// be on disk whole, byte for byte as a run that goes on writes them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::without_creation_date;
using testsupport::write_file;

struct TreeRun : testsupport::WorkTree {
  testsupport::RunResult result;

  // The example folder, then `change` applied to it, run for the years given.
  template <class Change>
  TreeRun(const std::string& answers, Change change) {
    put_example_with_us_years();
    change(work);
    result = testsupport::run_gavlo(work, answers);
  }
  bool has(const std::string& name) const { return fs::exists(work / name); }
};

void append(const fs::path& p, const std::string& text) { write_file(p, read_file(p) + text); }

// What a run in `work` shows with its console and standard error one file.
std::string one_stream(const fs::path& work, const std::string& answers) {
  const testsupport::TempDir side;
  const fs::path in = side.path() / "stdin", both = side.path() / "both";
  write_file(in, answers);
  testsupport::Child c = testsupport::start_gavlo(work, both, [&] {
    const int fd = ::open(in.c_str(), O_RDONLY);
    if (fd < 0 || dup2(fd, 0) < 0 || dup2(2, 1) < 0) _exit(122);
  });
  testsupport::finish_gavlo(c, both);
  return c.err;
}

TEST(EarlyEnd, SecondYearEndsKeepEverythingWrittenBefore) {
  const TreeRun one_year("a\n2010\n2010\n", [](const fs::path&) {});
  const TreeRun two_years("a\n2010\n2011\n", [](const fs::path&) {});
  ASSERT_EQ(one_year.result.status, 0) << one_year.result.err;
  ASSERT_EQ(two_years.result.status, 0) << two_years.result.err;
  ASSERT_TRUE(two_years.has("../20110101_rag.tb0"));

  // The second year's run log up to its precipitation sum line: everything
  // the reading of the second year's files logs.
  const std::string& full_log = two_years.get("Gavlo_info.txt");
  const std::size_t head = full_log.find("year_now=        2011");
  ASSERT_NE(head, std::string::npos);
  const std::size_t sum_line = full_log.find("\r\n station", head);
  ASSERT_NE(sum_line, std::string::npos);
  const std::string log_before_end = full_log.substr(0, sum_line + 2);

  struct Case {
    const char* what;
    void (*change)(const fs::path& work);
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"stop: the last station's second-year file has a line too long to read",
       [](const fs::path& w) { append(w / "sta_40119_2011.csv", std::string(600, '7') + "\r\n"); },
       testsupport::kStopStatus,
       "Program aborted in gavlo: file sta_40119_2011.csv: data line 366 is longer than 511 characters\n"},
      {"run failure: the second United States year file ends in a date that is no number",
       [](const fs::path& w) {
         append(w / "2011.csv", "\"USC00011084\",\"BREWTON\",31.05,-87.05,25.9,2011-0x-03,0.5,0.0,11.0,-2.0\r\n");
       },
       59, "forrtl: severe (59): list-directed I/O syntax error, unit 100, file 2011.csv, line 5\n"},
      {"run failure: the second United States year file ends in a line of three values",
       [](const fs::path& w) { append(w / "2011.csv", "\"USC1\",\"X\",\"1\"\r\n"); }, 24,
       "forrtl: severe (24): end-of-file during read, unit 100, file 2011.csv, line 5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TreeRun cut("a\n2010\n2011\n", c.change);
    EXPECT_EQ(cut.result.status, c.status);
    EXPECT_EQ(cut.result.err, c.err);

    // The first year's tables and station list, whole.
    for (const char* table : {"../20100101_rag.tb0", "../../tempg/20100101_tag.tb0"})
      EXPECT_EQ(without_creation_date(cut.get(table)), without_creation_date(two_years.get(table))) << table;
    EXPECT_EQ(cut.get("2010_met_stations.xyz"), two_years.get("2010_met_stations.xyz"));
    EXPECT_FALSE(cut.has("../20110101_rag.tb0"));
    EXPECT_FALSE(cut.has("../../tempg/20110101_tag.tb0"));
    EXPECT_FALSE(cut.has("2011_met_stations.xyz"));

    // Files the second year had not yet reached hold the first year whole.
    EXPECT_EQ(cut.get("sta_precip_sum.txt"), one_year.get("sta_precip_sum.txt"));
    EXPECT_EQ(cut.get("math_output.txt"), one_year.get("math_output.txt"));

    // The run log: the first year and the second year's reading, every line.
    EXPECT_EQ(cut.get("Gavlo_info.txt"), log_before_end);

    // The console up to the end: a prefix of the full run's, ending on a
    // whole line, past the second year's head.
    const std::string& out = cut.result.out;
    EXPECT_EQ(two_years.result.out.substr(0, out.size()), out);
    EXPECT_TRUE(out.ends_with("\n"));
    EXPECT_NE(out.find("year_now=        2011"), std::string::npos);
    // The line the run ends with comes after every console line.
    EXPECT_EQ(one_stream(cut.work, "a\n2010\n2011\n"), out + cut.result.err);

    // The United States echo of the years' lines: as far as the run came,
    // the full run's; for the bad date, that run's whole and then the line
    // that ended the run.
    const std::string echo = cut.get("fort.777");
    const std::string full_echo = two_years.get("fort.777");
    const std::size_t common = std::min(echo.size(), full_echo.size());
    EXPECT_EQ(echo.substr(0, common), full_echo.substr(0, common));
    EXPECT_TRUE(echo.ends_with("\r\n"));
    if (c.status != testsupport::kStopStatus) {
      EXPECT_GT(echo.size(), full_echo.size());
    }
  }
}

}  // namespace
