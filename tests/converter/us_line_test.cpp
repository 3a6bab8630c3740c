// The split of a United States year-file line against the free-format read
// it stands in for: every text gives the same values, status and failure
// either way, whether the split follows it or hands it to the general read.
#include "Utilities/us_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "textio/list_read.hpp"
#include "textio/text.hpp"

namespace {

using gavlo::UsLine;
using textio::Text;

// The targets of the reader's value read, each preset to a value no text
// gives, so a target left alone shows.
struct Targets {
  Text<10> id = "<untouched";
  Text<20> name = "<untouched>";
  Text<512> date = "<untouched>";
  float precip = -12345.5f;
  std::int32_t count = -777;
  double wide = -4242.25;

  std::array<textio::Target, 6> list() {
    return {textio::target(id),     textio::target(name),  textio::target(date),
            textio::target(precip), textio::target(count), textio::target(wide)};
  }
  bool operator==(const Targets& o) const {
    return id.view() == o.id.view() && name.view() == o.name.view() && date.view() == o.date.view() &&
           std::memcmp(&precip, &o.precip, sizeof precip) == 0 && count == o.count &&
           std::memcmp(&wide, &o.wide, sizeof wide) == 0;
  }
};

// Reads `text` both ways, with a status; true when the split took it.
bool expect_same_read(const std::string& text, std::size_t known = 0) {
  Targets general, split;
  auto gt = general.list();
  auto st = split.list();
  int gios = 99, sios = 99;
  if (known > 0) {
    // The first `known` targets hold what an earlier read of the text, one
    // that succeeded, gave them.
    if (textio::read_list_text(text, std::span(gt).first(known), &gios) != 0) return false;
    textio::read_list_text(text, std::span(st).first(known), &sios);
  }
  const int gr = textio::read_list_text(text, gt, &gios);
  UsLine line;
  line.set(text);
  const int sr = line.read(st, &sios, known);
  EXPECT_EQ(sr, gr) << "[" << text << "]";
  EXPECT_EQ(sios, gios) << "[" << text << "]";
  EXPECT_TRUE(split == general) << "[" << text << "] id [" << split.id.view() << "|" << general.id.view() << "] name ["
                                << split.name.trimmed() << "|" << general.name.trimmed() << "] date ["
                                << split.date.trimmed() << "|" << general.date.trimmed() << "] " << split.precip << "|"
                                << general.precip << " " << split.count << "|" << general.count << " " << split.wide
                                << "|" << general.wide;
  return line.split();
}

TEST(UsLine, ShapesReadAsTheFreeFormatReadReadsThem) {
  struct Case {
    const char* text;
    bool split;  // the split follows it (the rest go to the general read)
  };
  const Case cases[] = {
      {"\"USC00103052\",\"PINEWICK_SOUTH,_MT_US\",\"2010-01-01\",0.0,0,-4.6", true},
      {"USC1,NAME,2010-01-01,1.5,12,3.25", true},
      {"", true},
      {",", true},
      {",,", true},
      {"a,", true},
      {"a,,", true},
      {",a,,b,", true},
      {"a,b,c,1.5,2,3,extra,values,beyond", true},
      {"a,b,c", true},
      {"\"\",\"\",\"\",1,2,3", true},
      {"\"a,b\",\"c,d\",'e',1,2,3", false},
      {"'quoted',x,y,1,2,3", false},
      {"in'side,x,y,1,2,3", true},
      {"\"a\"\"b\",x,y,1,2,3", false},
      {"\"a\"b,x,y,1,2,3", false},
      {"a\"b\",x,y,1,2,3", false},
      {"\"unclosed,x,y,1,2,3", false},
      {"a,b,c,\"1.5\",2,3", true},  // split, but a quoted number is read the general way
      {"a,b,c,1.5,\"2\",3", true},
      {"a,b,c,x,2,3", true},
      {"a,b,c,1.5,2.5,3", true},
      {"a,b,c,1e3,2,1d2", true},
      {"a,b,c,1e99,2,3", true},
      {"a,b,c,-0.0,+2,-3", true},
      {"a,b,c,1.5,99999999999,3", true},
      {"a,b,c,.5,2,5.", true},
      {"a,b,c,3*1.5", false},
      {"2*,b,c,1,2,3", false},
      {"a,b,c,1.5,2,3/junk", false},
      {"a/b,c", false},
      {"a b,c d,e,1,2,3", false},
      {"a\tb,c,d,1,2,3", false},
      {"\"a b\",c,d,1,2,3", false},
      {" lead,x,y,1,2,3", false},
      {"a,b,c,1.5,2,3,", true},
      {"\",\",\",\",\",\",1,2,3", true},
      {"\"\"\"\",x,y,1,2,3", false},
      {"\"", false},
      {"'", false},
      {"\"\"", true},
  };
  for (const auto& c : cases) EXPECT_EQ(expect_same_read(c.text), c.split) << "[" << c.text << "]";
  // A text past the line's read part is not split.
  EXPECT_FALSE(expect_same_read(std::string(200, 'x') + ",b,c,1,2,3"));
}

TEST(UsLine, ThousandsOfBentLinesReadAsTheFreeFormatRead) {
  const std::vector<std::string> bases = {
      "\"USC00103052\",\"PINEWICK SOUTH, MT US\",\"2010-01-01\",0.0,0,-4.6",
      "USW00014739,BOSTON_LOGAN,2010-12-31,12.7,3,1.25",
      "\"US1\",\"N\",\"12/31/2010\",,,,",
      "a,b,c,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18",
  };
  const std::string bends = ",,,\"\"\"''' \t/*-+.0123456789eEdDxX_";
  std::mt19937 rng(20100101);
  int split = 0, general = 0;
  for (int k = 0; k < 6000; ++k) {
    std::string t = bases[static_cast<std::size_t>(k) % bases.size()];
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % (t.size() + 1);
      const char c = bends[rng() % bends.size()];
      switch (rng() % 3) {
        case 0: t.insert(at, 1, c); break;
        case 1:
          if (at < t.size()) t[at] = c;
          break;
        default:
          if (at < t.size()) t.erase(at, 1);
          break;
      }
    }
    if (rng() % 8 == 0) t.resize(std::min<std::size_t>(t.size(), rng() % 140));
    (expect_same_read(t) ? split : general) += 1;
    // A second read of the same text that knows its first targets hold.
    expect_same_read(t, 1 + rng() % 5);
    if (HasFailure()) break;
  }
  // Both paths were taken often: the comparison says something of each.
  EXPECT_GT(split, 1000);
  EXPECT_GT(general, 1000);
}

TEST(UsLine, MendedLikeTheReadersMendTheirLines) {
  struct Case {
    const char* text;
    UsLine::Mend mend;
    const char* mended;
  };
  const Case cases[] = {
      {"\"A NAME\",1/5/2010,x y", UsLine::Mend::Blanks, "\"A_NAME\",1/5/2010,x_y"},
      {"\"A NAME\",1/5/2010,x y", UsLine::Mend::BlanksAndSlashes, "\"A_NAME\",1-5-2010,x_y"},
      {"a b/c", UsLine::Mend::None, "a b/c"},
      {"tab\there / there", UsLine::Mend::BlanksAndSlashes, "tab\there_-_there"},
  };
  for (const auto& c : cases) {
    UsLine line;
    line.set(c.text, c.mend);
    EXPECT_EQ(line.text(), c.mended) << c.text;
    Targets got, want;
    auto gt = got.list();
    auto wt = want.list();
    int gs = 0, ws = 0;
    line.read(gt, &gs);
    textio::read_list_text(c.mended, wt, &ws);
    EXPECT_EQ(gs, ws) << c.text;
    EXPECT_TRUE(got == want) << c.text;
  }
  // A whole line of the read part, every character looked at.
  std::string full(gavlo::kUsLineCut, 'x');
  full[5] = ' ';
  full[gavlo::kUsLineCut - 1] = '/';
  UsLine line;
  line.set(full, UsLine::Mend::BlanksAndSlashes);
  EXPECT_EQ(line.text().substr(5, 1), "_");
  EXPECT_EQ(line.text().back(), '-');
  EXPECT_TRUE(line.split());
}

// Without a status a failing read ends the run as the free-format read ends
// it, whichever path found the failure.
TEST(UsLine, FailuresWithoutAStatusEndTheRunAlike) {
  for (const char* text : {"a,b,c,x,2,3", "a,b", "a,b,c,\"1\",2,3", "a,b,c,1e99,2,3", "a,b,c,1,2,3*x"}) {
    Targets g, s;
    const testsupport::Ending want = testsupport::run_step([&] {
      auto t = g.list();
      textio::read_list_text(text, t, nullptr);
    });
    const testsupport::Ending got = testsupport::run_step([&] {
      auto t = s.list();
      UsLine line;
      line.set(text);
      line.read(t, nullptr);
    });
    EXPECT_NE(want.failure, 0) << text;
    EXPECT_EQ(got.failure, want.failure) << text;
    EXPECT_EQ(got.console, want.console) << text;
    EXPECT_TRUE(s == g) << text;
  }
}

}  // namespace
