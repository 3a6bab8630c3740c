// Lines without an end. A reader holds a line only as far as its read uses
// it, so a line of several megabytes costs the run no memory to speak of; a
// daily data line with text past the A512 read is refused as always, without
// the rest of it being read; and a stream that never ends a line (a device
// in the place of a file) ends the run with a failure naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::WorkTree;

constexpr const char* kAnswers = "a\n2010\n2011\n";

// Several megabytes, below the longest line a read may pass over.
constexpr std::size_t kLongLine = std::size_t{12} << 20;
static_assert(kLongLine < textio::kMaxRecordLength);

testsupport::RunResult run(const WorkTree& t) { return testsupport::run_gavlo(t.work, kAnswers); }

// The file's last line continued by `tail`, with no line end after it.
void continue_last_line(const WorkTree& t, const std::string& name, const std::string& tail) {
  std::string text = t.get(name);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  t.put(name, text + tail);
}

struct Case {
  const char* what;
  const char* file;
  char filler;      // what the last line goes on with, for kLongLine characters
  int status;       // 0: the run writes what the clean run writes
  const char* err;  // standard error
};

TEST(LongLines, ALineOfMegabytesWithoutAnEndIsNeverHeld) {
  WorkTree clean_tree;
  clean_tree.put_example_with_us_years();
  const testsupport::RunResult clean = run(clean_tree);
  ASSERT_EQ(clean.status, 0) << clean.err;
  const auto clean_files = testsupport::written_files(clean_tree);

  const Case cases[] = {
      {"a daily data line with text past the A512 read", "sta_40119_2011.csv", 'x', testsupport::kStopStatus,
       "Program aborted in gavlo: file sta_40119_2011.csv: data line 365 is longer than 511 characters\n"},
      {"a daily data line whose rest is blank", "sta_40119_2011.csv", ' ', 0, ""},
      {"a station list row", "sta_list_LL.xyz", ' ', 0, ""},
      {"a United States year file line", "2011.csv", ' ', 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkTree t;
    t.put_example_with_us_years();
    continue_last_line(t, c.file, std::string(kLongLine, c.filler));
    const testsupport::RunResult r = run(t);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.status == 0) {
      EXPECT_EQ(testsupport::written_files(t), clean_files);
    }
    // Far below the line's size: what the run holds does not grow with it.
    EXPECT_LT(r.max_rss_kb - clean.max_rss_kb, static_cast<long>(kLongLine / 1024 / 8))
        << r.max_rss_kb << " KiB against " << clean.max_rss_kb << " KiB";
  }
}

TEST(LongLines, ADeviceThatNeverEndsALineEndsTheRun) {
  WorkTree t;
  t.put_example_with_us_years();
  fs::remove(t.work / "sta_26714_2010.csv");
  fs::create_symlink("/dev/zero", t.work / "sta_26714_2010.csv");
  const testsupport::RunResult r = run(t);
  EXPECT_EQ(r.status, 22);
  EXPECT_EQ(r.err,
            "forrtl: severe (22): input record too long, unit 99, file sta_26714_2010.csv, line 1 is longer than "
            "16777216 characters\n");
}

}  // namespace
