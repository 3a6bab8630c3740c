// A daily data line read the fast way (fields split in place) must give
// every target what the quote pass and the general free-format read give it,
// with the same status, for any line at all: the two are compared on many
// lines, plain ones and lines bent in every way the fast path must notice.
#include "Utilities/daily_line.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/number_cases.hpp"
#include "textio/text.hpp"

namespace {

// A layout's targets as the daily reader builds them, with starting values
// that no read of a line gives, so a target written by one way of reading
// and not the other shows.
struct Day {
  gavlo::DayValues v{.x = 1.5f, .y = 2.5f, .year = 7, .month = 8, .day = 9};
  textio::Text<20> junk = "before";
  gavlo::LayoutTargets targets;

  explicit Day(bool newer) : targets(newer, v, junk) {}

  std::string state() const {
    auto bits = [](float f) {
      std::uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      return std::to_string(u);
    };
    return bits(v.x) + " " + bits(v.y) + " " + bits(v.max) + " " + bits(v.min) + " " + bits(v.precip) + " " +
           std::to_string(v.year) + " " + std::to_string(v.month) + " " + std::to_string(v.day) + " " +
           std::to_string(v.max_failed) + std::to_string(v.min_failed) + std::to_string(v.precip_failed) + " [" +
           std::string(junk.view()) + "]";
  }
};

void expect_same(const std::string& line, bool newer) {
  Day fast(newer), general(newer);
  const int st_fast = gavlo::read_day_line(line, fast.targets.span());
  const int st_general = gavlo::read_day_line_general(line, general.targets.span());
  EXPECT_EQ(st_fast, st_general) << line;
  EXPECT_EQ(fast.state(), general.state()) << line;
}

std::vector<std::string> day_fields(bool newer) {
  std::vector<std::string> f = {"-79.40", "43.67", "PINEVIEW CREEK", "6158355"};
  if (!newer) f.clear();
  const std::vector<std::string> rest = {"2010-01-05", "2010", "01",   "05", "",    "-3.1", "",    "-9.8", "",
                                         "-6.5",       "",     "24.5", "",   "0.0", "",     "0.0", "",     "1.2",
                                         "",           "1.2",  "",     "5",  "",    "",     "",    ""};
  f.insert(f.end(), rest.begin(), rest.end());
  return f;
}

std::string join_quoted(const std::vector<std::string>& f) {
  std::string s;
  for (std::size_t i = 0; i < f.size(); ++i) s += (i ? ",\"" : "\"") + f[i] + "\"";
  return s;
}

TEST(DailyLine, FastReadAgreesWithTheQuotePassOnChosenLines) {
  const std::vector<std::string> lines = {
      join_quoted(day_fields(true)),
      "\"-79.40\",\"43.67\",\"A B\",\"1\",\"d\",\"2010\",\"01\",\"05\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"",  // every reading empty: a
      "\"-79.40\",\"43.67\",\"A\",\"1\",\"d\",\"2010\",\"01\",\"05\",\"\",\" \",\"\",\"  \",\"\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\t\"",  // blank fields: no value
      "\"-79.40\",\"43.67\",\"A\",\"1\",\"d\",\"2010\",\"01\",\"05\",\"\",\"-3.1\",\"\",\"-9.8\"",  // too short
      "\"-79.40\",\"43.67\",\"A\",\"1\",\"d\",\"2010\",\"01\",\"05\",\"\",\"-3.1\",\"\",\"-9.8\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"  \"",  // a blank last field ends the line
      "\"-79.40\",\"43.67\",\"A\",\"1\",\"d\",\"2010\",\"01\",\"05\",\"\",\"1 2\",\"\",\"3,4\",\"\",\"\",\"\","
      "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"x/y\",\" 5.5 \"",  // separators inside values
      "\"-79.40\",\"43.67\",\"A\"\"B\",\"1\"",                 // a doubled quote
      "\"-79.40\",43.67,\"A\",\"1\"",                          // an unquoted field
      "\"-79.40\" ,\"43.67\"",                                 // a blank after a field
      "\"-79.40",                                              // no closing quote
      "",
  };
  for (const std::string& line : lines) {
    expect_same(line, true);
    expect_same(line, false);
  }
  // Whole lines with one field that means more than its characters.
  for (const char* value : {"O'HARE", "'quoted'", "2*1.5", "3*", "1*2"}) {
    for (std::size_t at : {2u, 9u, 12u}) {
      std::vector<std::string> f = day_fields(true);
      f[at] = value;
      expect_same(join_quoted(f), true);
    }
  }
}

// The number table of the general read, each text in a daily cell (which
// takes its own failure), in x (which ends the read with it) and in the year.
TEST(DailyLine, NumbersReadAsTheGeneralReadReadsThem) {
  constexpr std::size_t kX = 0, kYear = 5, kMax = 9, kPrecip = 23;
  auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  for (const testsupport::RealCase& c : testsupport::real_cases()) {
    std::vector<std::string> f = day_fields(true);
    for (std::size_t at : {kX, kMax, kPrecip}) {
      std::vector<std::string> g = f;
      g[at] = c.text;
      expect_same(join_quoted(g), true);
    }
    f[kMax] = c.text;
    const std::string line = join_quoted(f);
    if (line.size() > gavlo::kDayLineLimit) continue;  // cut: what is left of the value is read
    Day fast(true);
    EXPECT_EQ(gavlo::read_day_line(line, fast.targets.span()), 0) << c.text;
    EXPECT_EQ(fast.v.max_failed, c.st32 != 0) << c.text;
    EXPECT_EQ(bits(fast.v.max), bits(c.st32 == 0 ? c.f32 : gavlo::DAILY_PRESET)) << c.text;
  }
  for (const testsupport::IntegerCase& c : testsupport::integer_cases()) {
    std::vector<std::string> f = day_fields(true);
    f[kYear] = c.text;
    const std::string line = join_quoted(f);
    expect_same(line, true);
    Day fast(true);
    EXPECT_EQ(gavlo::read_day_line(line, fast.targets.span()), c.st16) << c.text;
    EXPECT_EQ(fast.v.year, c.st16 == 0 ? c.value : 7) << c.text;
  }
}

TEST(DailyLine, FastReadAgreesWithTheQuotePassOnBentLines) {
  const std::vector<std::string> odd = {
      "",   " ",        "  ",    "\t",          "0.125",       "-0.0", "1e3",    "2d1",    "+3.25", ".5",
      "5.", "-.5",      "3*",    "2*1.5",       "x",           "7.2 ", " 7.2",   "1 2",    "a,b",   "1/2",
      "/",  "O'HARE",   "'q'",   "12345678901", "-1e40",       "nan",  "99999",  "-32769", "1,",    ",1",
      "\"", "a\"\"b",   "1.2.3", "--1",         "+",           "-",    "1.5E-2", "\t4\t",  "2010",  "01",
      "0",  "16777217", "0.1",   "9.995",       "abc def ghi", ","};
  std::mt19937 rng(2024);
  int lines = 0;
  for (int round = 0; round < 6000; ++round) {
    const bool newer = rng() % 2 == 0;
    std::vector<std::string> f = day_fields(true);
    if (!newer) f.erase(f.begin(), f.begin() + 4);
    const int changes = static_cast<int>(rng() % 4);
    for (int c = 0; c < changes; ++c) f[rng() % f.size()] = odd[rng() % odd.size()];
    std::string line = join_quoted(f);
    switch (rng() % 8) {
      case 0:  // cut anywhere
        line.resize(rng() % (line.size() + 1));
        break;
      case 1: {  // one character of the line's own alphabet put anywhere
        const char put[] = {'"', '\'', '*', ',', '/', ' ', '\t', 'a', '1', '.', '-'};
        line.insert(line.begin() + static_cast<long>(rng() % (line.size() + 1)), put[rng() % sizeof put]);
        break;
      }
      case 2:  // one character dropped
        if (!line.empty()) line.erase(rng() % line.size(), 1);
        break;
      default: break;
    }
    // Lines are read without their trailing blanks, at most 511 characters.
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.size() > gavlo::kDayLineLimit) continue;
    expect_same(line, newer);
    if (HasFailure()) break;
    ++lines;
  }
  EXPECT_GT(lines, 5000);
}

}  // namespace
