// Years that no file name can hold end the run before any year is converted,
// with the stop status a script can tell from a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;

// The example folder, changed by `change` before the run.
struct ExampleRun : testsupport::WorkTree {
  testsupport::RunResult result;

  template <class Change>
  ExampleRun(const std::string& answers, Change change) {
    put_example();
    change(*this);
    result = testsupport::run_gavlo(work, answers);
  }
};

// Every file name of a year holds it in four columns: a year they cannot
// hold is refused right after the questions, with nothing of any year
// written; every year they can hold runs as it always has.
TEST(RunStatus, YearsOutsideFourColumnsAreRefusedBeforeAnyYear) {
  struct Case {
    const char* answers;
    const char* year;
  };
  const Case refused[] = {
      {"a\n10000\n10001\n", "10000"},
      {"a\n2010\n10000\n", "10000"},
      {"a\n-1000\n2010\n", "-1000"},
      {"a\n2010\n-1000\n", "-1000"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.answers);
    const ExampleRun run(c.answers, [](const testsupport::WorkTree&) {});
    EXPECT_EQ(run.result.status, testsupport::kStopStatus);
    EXPECT_EQ(run.result.err, "Program aborted in gavlo: year outside -999 to 9999\n");
    const std::string line =
        " The year " + std::string(c.year) + " is outside -999 to 9999, the years a file name can hold\n";
    EXPECT_NE(run.result.out.find(line), std::string::npos) << run.result.out;
    EXPECT_EQ(run.result.out.find("year_now="), std::string::npos);
    for (const auto& entry : fs::directory_iterator(run.work))
      EXPECT_FALSE(entry.path().filename().string().ends_with("_met_stations.xyz")) << entry.path();
    EXPECT_TRUE(fs::is_empty(run.tempg));
  }

  // The first and last years a name holds convert as any other: the
  // example's 2010 files named for the year give the 2010 tables (neither
  // year is a leap year) under the year's names, starting on its first day.
  const ExampleRun example("a\n2010\n2010\n", [](const testsupport::WorkTree&) {});
  ASSERT_EQ(example.result.status, 0) << example.result.err;
  const Case accepted[] = {{"a\n-999\n-999\n", "-999"}, {" a\n9999\n9999\n", "9999"}};
  for (const Case& c : accepted) {
    SCOPED_TRACE(c.answers);
    const std::string year = c.year;
    const ExampleRun run(c.answers, [&](const testsupport::WorkTree& t) {
      for (const char* station : {"26714", "36337", "40119"}) {
        const std::string prefix = std::string("sta_") + station + "_";
        t.put(prefix + year + ".csv", t.get(prefix + "2010.csv"));
      }
    });
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.err, "");
    for (const std::string folder : {"../", "../../tempg/"}) {
      const std::string kind = folder == "../" ? "_rag.tb0" : "_tag.tb0";
      std::string expected = testsupport::without_creation_date(example.get(folder + "20100101" + kind));
      const std::string start = ":StartDate          ";
      expected.replace(expected.find(start) + start.size(), 4, year);
      EXPECT_EQ(testsupport::without_creation_date(run.get(folder + year + "0101" + kind)), expected) << folder;
    }
    EXPECT_EQ(run.get(year + "_met_stations.xyz"), example.get("2010_met_stations.xyz"));
  }

  const ExampleRun none("a\n2010\n2009\n", [](const testsupport::WorkTree&) {});
  EXPECT_EQ(none.result.status, 0) << none.result.err;
  EXPECT_EQ(none.result.out.find("year_now="), std::string::npos);
}

}  // namespace
