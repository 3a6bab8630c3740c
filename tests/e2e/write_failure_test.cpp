// A log that cannot be written ends the run with failure 38 of its channel:
// the buffer that fills mid-run is written out before the next record, and
// the failure comes from there, not from the end of the record before it
// (a failure there would abort the program instead). A stop whose closing
// cannot write a log's last lines ends with that failure's status too, never
// with the stop's: a script must not take lost lines for a run that merely
// stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;

TEST(WriteFailure, AFullDeviceUnderALogFailsTheRun) {
  struct Case {
    const char* what;
    const char* full;  // the log on a full device
    bool tempg;        // without ..\..\tempg\ the run stops at the first temperature table
    const char* err;
    const char* beside;  // a file written beside it, which holds what was written before the end
    const char* text;    // a text of that file
  };
  const Case cases[] = {
      // Two years of the example folder write more than one buffer of
      // math_output.txt.
      {"a buffer that fills mid-run", "math_output.txt", true,
       "forrtl: severe (38): error during write, unit 545, file math_output.txt\n", "Gavlo_info.txt", "year_now="},
      {"a stop whose closing writes the last lines", "Gavlo_info.txt", false,
       "forrtl: severe (38): error during write, unit 51, file Gavlo_info.txt\nin write_r2c @ 857\n", "math_output.txt",
       "   morning    1    1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WorkTree t;
    t.put_example();
    if (!c.tempg) fs::remove_all(t.tempg);
    fs::create_symlink("/dev/full", t.work / c.full);
    const auto r = testsupport::run_gavlo(t.work, "a\n2010\n2011\n");
    EXPECT_EQ(r.status, 38) << r.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(t.get(c.beside).find(c.text), std::string::npos);
  }
}

}  // namespace
