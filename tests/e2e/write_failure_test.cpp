// A log that cannot be written ends the run with failure 38 of its channel:
// the buffer that fills mid-run is written out before the next record, and
// the failure comes from there, not from the end of the record before it
// (a failure there would abort the program instead).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;

TEST(WriteFailure, AFullDeviceUnderALogFailsTheRun) {
  // Two years of the example folder write more than one buffer of
  // math_output.txt.
  testsupport::WorkTree t;
  const fs::path example = fs::path(GAVLO_SOURCE_DIR) / "examples" / "work";
  for (const auto& e : fs::directory_iterator(example)) fs::copy_file(e.path(), t.work / e.path().filename());
  fs::create_symlink("/dev/full", t.work / "math_output.txt");
  const auto r = testsupport::run_gavlo(t.work, "a\n2010\n2011\n");
  EXPECT_EQ(r.status, 38) << r.err;
  EXPECT_NE(r.err.find("forrtl: severe (38): error during write, unit 545, file math_output.txt\n"), std::string::npos)
      << r.err;
  // The run log, written beside it, holds what was written before the end.
  EXPECT_NE(t.get("Gavlo_info.txt").find("year_now="), std::string::npos);
}

}  // namespace
