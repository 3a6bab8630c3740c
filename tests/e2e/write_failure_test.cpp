// Lines that cannot reach their file are a failure of the run naming the file,
// never a success: a run file that cannot be opened ends the run before any
// year; a log that cannot be written fails with 38 of its channel (the buffer
// that fills mid-run is written out before the next record, and the failure
// comes from there, not from the end of the record before it, which would
// abort the program instead); a stop whose closing cannot write a log's last
// lines ends with that failure's status, never the stop's; every file that
// cannot be written out at the end is named.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunAs;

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

// A file the run writes by its fixed name that cannot be opened: the run ends
// with the open failure naming it, its lines never go to fort.NN, and no year
// is converted.
TEST(WriteFailure, RunFileThatCannotBeOpenedEndsTheRunFirst) {
  struct Case {
    const char* label;
    std::function<void(const testsupport::WorkTree&)> spoil;
    const char* failure;
    RunAs as;
  };
  auto folder = [](const char* name) {
    return [name](const testsupport::WorkTree& t) { fs::create_directory(t.work / name); };
  };
  const Case cases[] = {
      {"a folder named as the precipitation sums", folder("sta_precip_sum.txt"),
       "forrtl: severe (30): open failure, unit 52, file sta_precip_sum.txt\n", RunAs::Self},
      {"a folder named as the run log", folder("Gavlo_info.txt"),
       "forrtl: severe (30): open failure, unit 51, file Gavlo_info.txt\n", RunAs::Self},
      {"a folder named as the temperature fill's diagnostics", folder("math_output.txt"),
       "forrtl: severe (30): open failure, unit 545, file math_output.txt\n", RunAs::Self},
      {"a read-only working folder",
       [](const testsupport::WorkTree& t) {
         testsupport::open_to_everyone(t.tmp.path());
         fs::permissions(t.work, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
       },
       "forrtl: severe (30): open failure, unit 51, file Gavlo_info.txt\n", RunAs::Unprivileged},
  };
  // Root writes into a read-only folder: that case needs a user the test can become.
  const bool can_drop_root = testsupport::can_run_unprivileged();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.as == RunAs::Unprivileged && !can_drop_root) continue;
    testsupport::WorkTree t;
    t.put_example_with_us_years();
    c.spoil(t);
    const auto r = testsupport::run_gavlo(t.work, "a\n2010\n2011\n", c.as);
    testsupport::open_to_everyone(t.tmp.path());  // so that the tree can be removed
    EXPECT_EQ(r.status, 30) << r.err;
    EXPECT_EQ(r.err, c.failure);
    EXPECT_EQ(r.out.find("year_now="), std::string::npos) << r.out;
    for (const auto& [name, text] : testsupport::written_files(t)) {
      EXPECT_EQ(name.find("fort."), std::string::npos) << name;
      EXPECT_TRUE(text.empty()) << name;  // a run file opened before the failure, never written
    }
  }
}

// The problems file is never written: a folder of its name ends no run.
TEST(WriteFailure, TheProblemsFileMayFailToOpen) {
  testsupport::WorkTree t;
  t.put_example_with_us_years();
  fs::create_directory(t.work / "Gavlo_problems reading.txt");
  const auto r = testsupport::run_gavlo(t.work, "a\n2010\n2011\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(fs::exists(t.mid / "20110101_rag.tb0"));
}

// A full disk at the end of a run: every file whose lines could not be
// written out is named, a line each, and the status is the first's.
TEST(WriteFailure, EveryFileNotWrittenOutAtTheEndIsNamed) {
  testsupport::WorkTree t;
  t.put_example();
  // One year writes less than a buffer of either.
  fs::create_symlink("/dev/full", t.work / "Gavlo_info.txt");
  fs::create_symlink("/dev/full", t.work / "sta_precip_sum.txt");
  const auto r = testsupport::run_gavlo(t.work, "a\n2010\n2010\n");
  EXPECT_EQ(r.status, 38) << r.err;
  EXPECT_EQ(r.err,
            "forrtl: severe (38): error during write, unit 51, file Gavlo_info.txt\n"
            "forrtl: severe (38): error during write, unit 52, file sta_precip_sum.txt\n");
  // The files that could be written are whole.
  EXPECT_NE(t.get("math_output.txt"), "");
  EXPECT_TRUE(fs::exists(t.mid / "20100101_rag.tb0"));
}

}  // namespace
