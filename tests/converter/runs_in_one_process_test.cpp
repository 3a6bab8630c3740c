// Conversions run one after the other in one process, as a host that calls
// GAVLO more than once runs them: each must give what a process of its own
// gives, so nothing of one run's state may outlive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Utilities/gavlo.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "support/trees.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::WorkTree;

// One conversion: the example folder, its United States year files, and
// the answers.
struct Conversion {
  std::string name;
  std::map<std::string, std::string> us_files;
  std::string answers;
};

// Every file below the tree's top, by its path there; the creation date of
// a table, which names the minute of its run, reads as one line.
std::map<std::string, std::string> files_of(const WorkTree& tree) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(tree.top)) {
    if (!e.is_regular_file() || e.path().parent_path().extension() == ".io") continue;  // run_gavlo's own files
    std::string text = testsupport::read_file(e.path());
    std::string kept;
    for (std::size_t p = 0; p < text.size();) {
      std::size_t end = text.find('\n', p);
      end = end == std::string::npos ? text.size() : end + 1;
      const std::string line = text.substr(p, end - p);
      kept += line.starts_with(":CreationDate") ? ":CreationDate\r\n" : line;
      p = end;
    }
    files[fs::relative(e.path(), tree.top).string()] = kept;
  }
  return files;
}

// Empty when the texts are equal, else their first line that differs.
std::string first_difference(const std::string& want, const std::string& got) {
  if (want == got) return "";
  std::size_t p = 0, line = 1;
  while (p < want.size() && p < got.size() && want[p] == got[p]) {
    if (want[p] == '\n') ++line;
    ++p;
  }
  auto line_at = [&](const std::string& s) {
    const std::size_t from = s.rfind('\n', p == 0 ? 0 : p - 1);
    const std::size_t a = from == std::string::npos || p == 0 ? 0 : from + 1;
    return s.substr(a, s.find('\n', a) - a);
  };
  return "line " + std::to_string(line) + ": [" + line_at(want) + "] in a process of its own, [" + line_at(got) +
         "] here";
}

void lay_out(const WorkTree& tree, const Conversion& c) {
  tree.put_example();
  for (const auto& [name, text] : c.us_files) tree.put(name, text);
}

// Starts and ends with every channel forgotten, as a process does.
class RunsInOneProcess : public ::testing::Test {
 protected:
  void SetUp() override { textio::reset_for_tests(); }
  void TearDown() override { textio::reset_for_tests(); }
};

TEST_F(RunsInOneProcess, EachRunGivesWhatAProcessOfItsOwnGives) {
  const Conversion conversions[] = {
      {"first",
       {{"2010.csv", testsupport::us_year_file(2010)}, {"2011.csv", testsupport::us_year_file(2011)}},
       "a\n2010\n2011\n"},
      // Other United States stations, and values where a reader that kept
      // its state from the run before would find them: a title without a
      // date heading, a first date without its month.
      {"second",
       {{"2010.csv", crlf({"STATION,NAME,LATITUDE,LONGITUDE,ELEVATION,,PRCP,SNOW,TMAX,TMIN",
                           "\"USC00099999\",\"ALPHA\",33.0,-86.0,100.0,2010--05,5.5,0.0,8.0,-4.0",
                           "\"USC00099999\",\"ALPHA\",33.0,-86.0,100.0,2010-01-06,6.5,0.0,8.0,-4.0",
                           "\"USW00013838\",\"MOBILE\",30.68,-88.24,66.0,2010-01-06,3.3,0.0,15.0,2.0"})}},
       "m\n2010\n2010\n"},
  };

  for (const Conversion& c : conversions) {
    WorkTree alone, here;
    lay_out(alone, c);
    lay_out(here, c);
    const testsupport::RunResult own = testsupport::run_gavlo(alone.work, c.answers);
    ASSERT_EQ(own.status, 0) << own.err;

    // As main() runs a conversion and ends it; the first run's channels are
    // all closed before the second begins.
    textio::set_stdin_for_tests(c.answers);
    testsupport::Ending e;
    {
      testsupport::InDir in(here.work);
      e = testsupport::run_step([] { GAVLO(); });
      ASSERT_TRUE(textio::close_all().empty());
    }
    ASSERT_EQ(e.stop, "");
    ASSERT_EQ(e.failure, 0);
    EXPECT_EQ(first_difference(own.out, e.console), "") << "console of the " << c.name << " run";
    const auto want = files_of(alone), got = files_of(here);
    ASSERT_EQ(got.size(), want.size()) << c.name;
    for (const auto& [name, text] : want) {
      ASSERT_TRUE(got.contains(name)) << name;
      EXPECT_EQ(first_difference(text, got.at(name)), "") << name << " of the " << c.name << " run";
    }
  }
}

}  // namespace
