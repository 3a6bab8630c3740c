// An input that exists but may not be read is reported as one that cannot
// be opened, never taken for an empty file: a daily file stops the run, the
// station list is "not found", a United States year file cannot be opened.
// The runs go as the unprivileged user, since root reads every file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* file;     // the input made unreadable
  const char* console;  // a console line the run must show
  const char* stop;     // its stop text, or empty when the run goes on
  bool tables_of_2011;  // the second year's tables are written
};

TEST(UnreadableInput, IsReportedAndNeverReadAsEmpty) {
  if (!testsupport::can_run_unprivileged()) GTEST_SKIP() << "this machine does not let the tests change their user";
  const Case cases[] = {
      {"sta_36337_2010.csv", " problems opening file:\n sta_36337_2010.csv", "Program aborted in gavlo @ 263", false},
      {"sta_list_LL.xyz", " sta_list_LL.xyz  not found\n", "Program aborted @ 173", false},
      {"2010.csv", " Can`t open  2010.csv  \n", "", true},
      {"2011.csv", " Can`t open  2011.csv: no United States data this year\n", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::WorkTree tree;
    tree.put_example_with_us_years();
    testsupport::open_to_everyone(tree.tmp.path());
    fs::permissions(tree.work / c.file, fs::perms::none);

    const auto r = testsupport::run_gavlo(tree.work, "a\n2010\n2011\n", testsupport::RunAs::Unprivileged);
    EXPECT_EQ(r.status, *c.stop ? testsupport::kStopStatus : 0) << r.err;
    EXPECT_NE(r.out.find(c.console), std::string::npos) << r.out;
    if (*c.stop) {
      EXPECT_EQ(r.err, std::string(c.stop) + "\n");
    } else {
      EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(fs::exists(tree.mid / "20110101_rag.tb0"), c.tables_of_2011);
  }
}

}  // namespace
