#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/EF_Navigation.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

using testsupport::crlf;
using testsupport::write_file;

constexpr int kUnit = 31;
constexpr const char* kAtEnd = "<end of file>";

class NavigationTest : public testsupport::ScratchTest {
 protected:
  void open_file(const std::string& content) {
    write_file("f.r2c", content);
    textio::close(kUnit);
    ASSERT_EQ(textio::open(kUnit, "f.r2c", textio::OpenStatus::Old), 0);
  }

  // What the host's next read gets.
  static std::string next_line() {
    std::string_view l;
    int st = 0;
    if (!textio::read_line(kUnit, l, &st)) return kAtEnd;
    return std::string(l);
  }
};

struct SkipCase {
  const char* name;
  std::string content;
  const char* next;
};

TEST_F(NavigationTest, GoToStartOfDataLeavesTheChannelAfterTheHeader) {
  const SkipCase cases[] = {
      {"indented header with blank and # lines",
       crlf({"########################################", ":FileType r2c  ASCII  EnSim 1.0", "#",
             "   # DataType               2D Rect Cell", "\t:Projection         LATLONG", "", "  \t  :xCount  3",
             "\t \t", "  :endHeader", "1 2 3", "4 5 6"}),
       "1 2 3"},
      {"end line in capitals with more text after it", crlf({":a 1", "\t:ENDHEADER  of the file", "d1"}), "d1"},
      {"end line followed by blank and # lines", crlf({":EndHeader", "", "# c", "d1"}), ""},
      // A first word that merely begins with :endheader is some other keyword;
      // the data line after it then ends the header, and is consumed.
      {"keyword with a letter appended", crlf({":endheaderx", ":b 2", "d1", "d2"}), "d2"},
      {"no header-end line", crlf({"# c", ":a 1", "d1", "d2"}), "d2"},
      {"data at once", crlf({"d1", "d2"}), "d2"},
      {"last line without its line end", ":a 1\r\n:endheader\r\nd1", "d1"},
      // Decided: a file that ends inside its header is left at its end.
      {"ends inside the header", crlf({"# c", ":a 1", ""}), kAtEnd},
      {"ends right after the header-end line", crlf({":a 1", ":endHeader"}), kAtEnd},
      {"empty file", "", kAtEnd},
      // A line is looked at up to its 32768th character.
      {"end line that ends at character 32768", crlf({":a 1", std::string(32758, ' ') + ":endheader more", "d1"}),
       "d1"},
      {"end line cut at character 32768", crlf({":a 1", std::string(32760, '\t') + ":endheader", "d1", "d2"}), "d2"},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_file(c.content);
    ensim::GOTOSTARTOFDATA(kUnit);
    EXPECT_EQ(next_line(), c.next);
  }
}

TEST_F(NavigationTest, GoToStartOfDataOnAChannelThatCannotBeReadReturns) {
  // Never opened, and no default file to fall back on.
  ensim::GOTOSTARTOFDATA(77);
  EXPECT_FALSE(textio::exists("fort.77"));
}

std::string year_of_data_lines() {
  std::string s = crlf({"#########", ":FileType tb0  ASCII  EnSim 1.0", "  :EndHeader"});
  for (int d = 1; d <= 365; ++d) s += "  " + std::to_string(d) + "    0.00   -999.00\r\n";
  s += crlf({"", "\t\t\t", "# closing comment"});
  return s;
}

struct CountCase {
  const char* name;
  std::string content;
  std::int32_t count;
};

TEST_F(NavigationTest, CountDataLinesAfterHeader) {
  const CountCase cases[] = {
      {"a year of days, then blank, tab and comment lines", year_of_data_lines(), 365},
      {"indented lines count, indented comments do not",
       crlf({":endheader", "  d1", "\td2", "  # c", "\t#c", ":keyword", "d4"}), 4},
      {"last line without its line end", ":endheader\r\nd1\r\nd2", 2},
      // Without a header-end line the first data line is lost to the header.
      {"no header-end line", crlf({"# c", ":a 1", "d1", "d2", "d3"}), 2},
      {"ends inside the header", crlf({"# c", ":a 1"}), 0},
      {"header only", crlf({":a 1", ":endheader"}), 0},
      {"empty file", "", 0},
      // A line is looked at up to its 256th character.
      {"blank in its first 256 characters",
       crlf({":endheader", std::string(256, ' ') + "d1", "\t" + std::string(254, ' ') + "d2"}), 1},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    open_file(c.content);
    EXPECT_EQ(ensim::COUNTDATALINESAFTERHEADER(kUnit), c.count);
    EXPECT_TRUE(textio::eof(kUnit));
  }
}

struct GridCase {
  const char* name;
  std::vector<std::string> lines;  // after the header
  std::vector<float> first;
  std::vector<float> second;
  const char* next;  // the line after the last one the grids used
};

TEST_F(NavigationTest, LoadAttributeDataReadsEachGridInFileOrder) {
  const GridCase cases[] = {
      {"commented grids",
       {"# attribute 1", "1 2 3", "4 5 6", "#attribute 2", "7 8 9", "10 11 12", "after"},
       {1, 2, 3, 4, 5, 6},
       {7, 8, 9, 10, 11, 12},
       "after"},
      {"uncommented grids",
       {"1 2 3", "4 5 6", "7 8 9", "10 11 12", "after"},
       {1, 2, 3, 4, 5, 6},
       {7, 8, 9, 10, 11, 12},
       "after"},
      {"rows over two lines, extra values dropped",
       {"# a1", "1 2", "  3", "4, 5, 6, 99", "#a2", "7", "8 9", "10\t11 12 13 14", "after"},
       {1, 2, 3, 4, 5, 6},
       {7, 8, 9, 10, 11, 12},
       "after"},
      {"a comment line that is empty after its #, and blank lines between rows",
       {"#", "1 2 3", "", "4 5 6", "#", "7 8 9", "10 11 12", "after"},
       {1, 2, 3, 4, 5, 6},
       {7, 8, 9, 10, 11, 12},
       "after"},
      // Only the first character as written tells a commented grid: an
      // indented # line is read as a row, which fails and stays unfilled.
      {"indented comment is no comment",
       {"  # a1", "1 2 3", "4 5 6", "7 8 9", "10 11 12", "after"},
       {0, 0, 0, 1, 2, 3},
       {4, 5, 6, 7, 8, 9},
       "10 11 12"},
      {"a bad value leaves the rest of its row unfilled",
       {"1 x 3", "4 5 6", "7 8 9", "10 11 12", "after"},
       {1, 0, 0, 4, 5, 6},
       {7, 8, 9, 10, 11, 12},
       "after"},
      {"file ends inside the second grid", {"1 2 3", "4 5 6", "7 8 9"}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 0, 0, 0}, kAtEnd},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content = crlf({":AttributeName 1 a", ":AttributeName 2 b", ":EndHeader"});
    for (const std::string& l : c.lines) content += l + "\r\n";
    open_file(content);
    ensim::GOTOSTARTOFDATA(kUnit);

    auto header = std::make_unique<ensim::EnSimParam>();
    header->attCount = 2;
    ensim::LOADATTRIBUTEDATA(*header, 3, 2, kUnit);
    EXPECT_EQ(header->att(1).VAL.values(), c.first);
    EXPECT_EQ(header->att(2).VAL.values(), c.second);
    EXPECT_FALSE(header->att(3).VAL.allocated());
    EXPECT_EQ(next_line(), c.next);
  }
}

TEST_F(NavigationTest, LoadAttributeDataWithNoRows) {
  auto header = std::make_unique<ensim::EnSimParam>();
  header->attCount = 2;
  // Commented: one comment line is still skipped per attribute.
  open_file(crlf({"# a1", "# a2", "after"}));
  ensim::LOADATTRIBUTEDATA(*header, 3, 0, kUnit);
  EXPECT_TRUE(header->att(1).VAL.allocated());
  EXPECT_EQ(header->att(1).VAL.size(), 0u);
  EXPECT_EQ(header->att(2).VAL.size(), 0u);
  EXPECT_EQ(next_line(), "after");

  header = std::make_unique<ensim::EnSimParam>();
  header->attCount = 1;
  open_file(crlf({"1 2 3"}));
  ensim::LOADATTRIBUTEDATA(*header, 3, 0, kUnit);
  EXPECT_EQ(header->att(1).VAL.size(), 0u);
  EXPECT_EQ(next_line(), "1 2 3");

  // No attributes: the line after the header is looked at and left.
  header = std::make_unique<ensim::EnSimParam>();
  open_file(crlf({"1 2 3"}));
  ensim::LOADATTRIBUTEDATA(*header, 3, 2, kUnit);
  EXPECT_FALSE(header->att(1).VAL.allocated());
  EXPECT_EQ(next_line(), "1 2 3");
}

TEST_F(NavigationTest, LoadAttributeDataFailures) {
  auto header = std::make_unique<ensim::EnSimParam>();
  header->attCount = 1;
  open_file(crlf({"1 2", "3 4", "5 6", "7 8"}));
  ensim::LOADATTRIBUTEDATA(*header, 2, 2, kUnit);
  EXPECT_EQ(header->att(1).VAL.values(), (std::vector<float>{1, 2, 3, 4}));
  // The value arrays are allocated once per record.
  try {
    ensim::LOADATTRIBUTEDATA(*header, 2, 2, kUnit);
    ADD_FAILURE() << "a second load must end the run";
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(f.number, 151);
    EXPECT_EQ(textio::failure_line(f), "forrtl: severe (151): allocatable array is already allocated");
  }

  // The end of the file where a grid must begin.
  header = std::make_unique<ensim::EnSimParam>();
  header->attCount = 1;
  open_file("");
  try {
    ensim::LOADATTRIBUTEDATA(*header, 2, 2, kUnit);
    ADD_FAILURE() << "no grid line must end the run";
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(f.number, 24);
  }

  // Commented grids, and the file ends where the second grid's comment stands.
  header = std::make_unique<ensim::EnSimParam>();
  header->attCount = 2;
  open_file(crlf({"# a1", "1 2", "3 4"}));
  try {
    ensim::LOADATTRIBUTEDATA(*header, 2, 2, kUnit);
    ADD_FAILURE() << "a missing comment line must end the run";
  } catch (const textio::RunFailure& f) {
    EXPECT_EQ(f.number, 24);
  }
  EXPECT_EQ(header->att(1).VAL.values(), (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(NavigationTest, FileTypeByTheLastThreeCharacters) {
  const struct {
    const char* name;
    bool r2c;
    bool tb0;
  } cases[] = {
      {"grid.r2c", true, false},
      {"GRID.R2C", true, false},
      {"xr2c", true, false},
      {"r2c", true, false},
      {"grid.r2c      ", true, false},
      {"..\\radcl\\20040101_met.r2c", true, false},
      {"grid.r2c.bak", false, false},
      {"grid.tb0", false, true},
      {"19990101_rag.tb0", false, true},
      {"19990101_RAG.TB0", false, true},
      {"grid.r2c\t", false, false},
      // Decided: shorter than three characters is neither.
      {"2c", false, false},
      {"c", false, false},
      {"", false, false},
      {"   ", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ensim::ISFILETYPER2C(c.name), c.r2c);
    EXPECT_EQ(ensim::ISFILETYPETB0(c.name), c.tb0);
  }
  // A long name is judged by what its 256-character copy keeps.
  EXPECT_TRUE(ensim::ISFILETYPER2C(std::string(253, 'a') + "r2c" + ".bak"));
  EXPECT_FALSE(ensim::ISFILETYPER2C(std::string(300, 'a') + ".r2c"));
}

TEST_F(NavigationTest, BooleanByTheFirstCharacter) {
  const struct {
    const char* text;
    bool value;
  } cases[] = {
      {"y", true},     {"Yes", true},    {"t", true},   {"TRUE", true}, {"yes please", true},
      {"n", false},    {"false", false}, {"1", false},  {"", false},    {"   ", false},
      {" yes", false}, {"\tyes", false}, {"ok", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ensim::GETBOOLEAN(c.text), c.value);
  }
}

}  // namespace
