// Inputs found by fuzzing the library's readers, kept as fixtures: each once
// made a reader hang or crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/EF_Navigation.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"

namespace {

using testsupport::crlf;
using testsupport::write_file;

constexpr int kUnit = 31;

class LibraryRobustness : public testsupport::ScratchTest {};

// A damaged header's row count far beyond what the file holds (rows of no
// values, so nothing is allocated): the grid load used to go on reading the
// ended file row after row, about two billion times per attribute.
TEST_F(LibraryRobustness, GridLoadStopsReadingRowsWhenTheFileHasEnded) {
  constexpr std::int32_t kHugeRows = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* what;
    std::int32_t xCount;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"rows of no values", 0, {"1 2 3", "4 5 6"}},
      {"only blank lines after the header", 0, {"", "  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string content;
    for (const std::string& l : c.lines) content += l + "\r\n";
    write_file("f.r2c", content);
    ASSERT_EQ(textio::open(kUnit, "f.r2c", textio::OpenStatus::Old), 0);
    auto header = std::make_unique<ensim::EnSimParam>();
    header->attCount = 3;
    ensim::LOADATTRIBUTEDATA(*header, c.xCount, kHugeRows, kUnit);
    for (std::int32_t i = 1; i <= 3; ++i) EXPECT_EQ(header->att(i).VAL.size(), 0u);
    EXPECT_TRUE(textio::eof(kUnit));
    textio::close(kUnit);
  }

  // Values that are there still land where they belong; the rest stay unfilled.
  write_file("g.r2c", crlf({"1 2", "3"}));
  ASSERT_EQ(textio::open(kUnit, "g.r2c", textio::OpenStatus::Old), 0);
  auto header = std::make_unique<ensim::EnSimParam>();
  header->attCount = 2;
  ensim::LOADATTRIBUTEDATA(*header, 2, 3, kUnit);
  EXPECT_EQ(header->att(1).VAL.values(), (std::vector<float>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(header->att(2).VAL.values(), (std::vector<float>(6, 0.0f)));
}

}  // namespace
