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

  const ExampleRun last(" a\n9999\n9999\n", [](const testsupport::WorkTree&) {});
  EXPECT_EQ(last.result.status, 0) << last.result.err;
  EXPECT_NE(last.result.out.find(" No data found for year         9999\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(last.work / "9999_met_stations.xyz"));

  const ExampleRun none("a\n2010\n2009\n", [](const testsupport::WorkTree&) {});
  EXPECT_EQ(none.result.status, 0) << none.result.err;
  EXPECT_EQ(none.result.out.find("year_now="), std::string::npos);
}

}  // namespace
