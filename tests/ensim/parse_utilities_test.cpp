// Text-line utilities and Julian day numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/EF_ParseUtilities.hpp"

namespace {

using ensim::COUNTWORDS;
using ensim::DESLASH;
using ensim::DETAB;
using ensim::EXTRACTFILENAMEROOT;
using ensim::GDATE;
using ensim::ISNUMBER;
using ensim::JDATE;
using ensim::SPLITLINE;
using ensim::TOLOWERCASE;
using textio::Text;

// One row of the SPLITLINE table: the input line, the count SPLITLINE must return, and the word
// and rest expected afterwards. An expected "old word" or "old rest" means that output must not be
// written at all.
struct SplitCase {
  const char* name;
  std::string line;
  int result;
  std::string word;  // compared trimmed
  std::string rest;
};

// Shown by its name: the default shows the bytes of the case, addresses included, which change with every build.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Parameterised over SplitCase only. Each instance receives one table row through GetParam() and
// keeps no state of its own.
class SplitLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, CutsFirstWordAndRest) {
  const SplitCase& c = GetParam();
  // Both outputs are pre-filled, so the blank, tabs-only and empty rows can show that a 0 result
  // leaves word and rest exactly as they were.
  Text<128> word("old word");
  Text<256> rest("old rest");
  // The return value is the number of words found, capped at 2. It is 0 for a line of blanks or
  // tabs, 1 for one word, and 2 when anything follows the first word.
  EXPECT_EQ(SPLITLINE(c.line, word, rest), c.result);
  EXPECT_EQ(std::string(word.trimmed()), c.word);
  EXPECT_EQ(std::string(rest.trimmed()), c.rest);
}

// Cases pin down quoting. A double quote that opens the line groups text up to the closing quote
// and is dropped, so "\"two words\" and more" gives the word two words. An unclosed quote leaves a
// blank where it stood (" abc"). A quote or comma later in the word is ordinary. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    ::testing::Values(SplitCase{"blank", "      ", 0, "old word", "old rest"},
                      SplitCase{"tabs_only", "\t\t \t", 0, "old word", "old rest"},
                      SplitCase{"empty", "", 0, "old word", "old rest"},
                      SplitCase{"two_words", "  :Projection   LATLONG  ", 2, ":Projection", "LATLONG"},
                      SplitCase{"one_word", ":EndHeader", 1, ":EndHeader", ""},
                      SplitCase{"rest_keeps_inner_blanks", ":FileType tb0  ASCII  EnSim 1.0", 2, ":FileType",
                                "tb0  ASCII  EnSim 1.0"},
                      SplitCase{"quoted_then_more", "\"two words\"   and more", 2, "two words", "and more"},
                      SplitCase{"quoted_last", "  \"two words\"   ", 1, "two words", ""},
                      SplitCase{"adjacent_quotes", "\"\" x", 2, "", "x"},
                      SplitCase{"adjacent_quotes_alone", "\"\"", 1, "", ""},
                      SplitCase{"unclosed_quote_no_blank", "\"abc", 1, " abc", ""},
                      SplitCase{"unclosed_quote_with_blank", "\"abc def", 2, " abc", "def"},
                      SplitCase{"quote_inside_is_ordinary", "a\"b c\"", 2, "a\"b", "c\""},
                      SplitCase{"comma_is_ordinary", "a,b c", 2, "a,b", "c"},
                      SplitCase{"tab_separates", "\t:xcount\t150", 2, ":xcount", "150"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text<4> holds four characters, so ":attributename" is cut to ":att", while the rest is still
// found and stored in full.
TEST(SplitLineWidths, FirstWordIsCutToItsText) {
  Text<4> word;
  Text<16> rest;
  EXPECT_EQ(SPLITLINE(":attributename 1", word, rest), 2);
  EXPECT_EQ(word.view(), ":att");
  EXPECT_EQ(rest.trimmed(), "1");
}

TEST(SplitLineWidths, BlanksBetweenWordsCountAgainstTheRest) {
  // The rest is assigned before it is left-adjusted, so the gap eats its width.
  Text<16> word;
  // Worked case: "key    value" has four blanks after the word. One blank is taken as the
  // separator, leaving "   value". Cut to six characters that is "   val", and left-adjusting
  // gives "val".
  Text<6> rest;
  EXPECT_EQ(SPLITLINE("key    value", word, rest), 2);
  EXPECT_EQ(rest.trimmed(), "val");  // three blanks and "val", then adjusted
}

TEST(SplitLineWidths, LineMayBeAnOutput) {
  Text<64> line("  :Name   daily_precip");
  Text<64> word;
  // The same Text is both the input and the rest output. The expected values show the line is read
  // completely before rest is overwritten.
  EXPECT_EQ(SPLITLINE(line, word, line), 2);
  EXPECT_EQ(word.trimmed(), ":Name");
  EXPECT_EQ(line.trimmed(), "daily_precip");
}

// 32767 'a's, then the blank as character 32768 and 'b' as 32769. Only the first 32768 characters
// are looked at, so one word is found and rest ("x" beforehand) is cleared to blank.
TEST(SplitLineWidths, InputIsCutAt32768Characters) {
  std::string line(32767, 'a');
  line += " b";  // the blank is character 32768, the b beyond the copy
  Text<8> word;
  Text<8> rest("x");
  EXPECT_EQ(SPLITLINE(line, word, rest), 1);
  EXPECT_EQ(rest.trimmed(), "");
}

struct RootCase {
  std::string name;
  int result;
  std::string root;
};

// Only the text after the last separator is kept. Forward slash, char(28) and blank all separate;
// backslash does not. A trailing slash is skipped, so "basin/sub/" gives "sub". Input with no
// characters but blanks or slashes returns 0 and leaves root untouched.
TEST(ExtractFileNameRoot, Cases) {
  const RootCase cases[] = {
      {"basin/sub/file.r2c", 1, "file.r2c"},
      {"basin/sub/", 1, "sub"},
      {"..\\basin\\file.r2c", 1, "..\\basin\\file.r2c"},
      {"my dir/a file.tb0", 1, "file.tb0"},
      {std::string("a") + char(28) + "b.r2c", 1, "b.r2c"},
      {"   ", 0, "unchanged"},
      {"///", 0, "unchanged"},
  };
  for (const RootCase& c : cases) {
    Text<32> root("unchanged");
    EXPECT_EQ(EXTRACTFILENAMEROOT(c.name, root), c.result) << c.name;
    EXPECT_EQ(std::string(root.trimmed()), c.root) << c.name;
  }
}

// Unlike SPLITLINE, COUNTWORDS gives quotes no grouping, so "\"New York\" x" counts 3. Commas join
// words; blanks and tabs split them.
TEST(CountWords, Cases) {
  const std::pair<std::string, int> cases[] = {
      {"", 0}, {"   \t ", 0}, {"a  b\tc", 3}, {"\"New York\" x", 3}, {"a,b c", 2}, {"  mm       mm       mm", 3},
  };
  for (const auto& [line, n] : cases) EXPECT_EQ(COUNTWORDS(line), n) << line;
}

TEST(InPlaceEdits, ReportWhetherAnythingChanged) {
  Text<16> t("a\tb\t");
  EXPECT_TRUE(DETAB(t));
  // Each tab becomes one blank, and the rest of the 16-character width stays blank. The second
  // DETAB finds nothing to replace and returns false.
  EXPECT_EQ(t.view(), "a b             ");
  EXPECT_FALSE(DETAB(t));

  Text<16> s("a/b\\c");
  s[5] = char(28);  // column 6
  // DESLASH turns '/' and char(28) into blanks and leaves the backslash. The blank it puts at
  // column 6 is trailing, so trimmed() drops it.
  EXPECT_TRUE(DESLASH(s));
  EXPECT_EQ(s.trimmed(), "a b\\c");
  EXPECT_FALSE(DESLASH(s));

  Text<16> u(":FileType A1z");
  EXPECT_TRUE(TOLOWERCASE(u));
  EXPECT_EQ(u.trimmed(), ":filetype a1z");
  EXPECT_FALSE(TOLOWERCASE(u));

  std::string w = "[@Z]";  // the neighbours of A and Z stay
  // Only 'A'..'Z' change. '[' and '@' sit just outside that range in ASCII and must stay. The
  // std::string overload also reports whether anything changed.
  EXPECT_TRUE(TOLOWERCASE(w));
  EXPECT_EQ(w, "[@z]");
}

// ISNUMBER only checks characters, so "1.2.3", a lone "+", "" and all blanks pass. Blanks are
// accepted only at the end. Exponents and commas fail.
TEST(IsNumber, TestsCharactersOnly) {
  for (const char* yes : {"12", "-3.5", "1.2.3", "+", "", "    ", "7   "}) EXPECT_TRUE(ISNUMBER(yes)) << yes;
  for (const char* no : {"1e5", "1,5", " 12", "1 2", "x"}) EXPECT_FALSE(ISNUMBER(no)) << no;
}

TEST(JulianDays, KnownDates) {
  // Day 2451545 is 2000-01-01. Packing y*10000+m*100+d lets one comparison check the whole date
  // that GDATE returns.
  EXPECT_EQ(JDATE(2000, 1, 1), 2451545);
  std::int32_t y = 0, m = 0, d = 0;
  GDATE(2451545, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20000101);

  // The day before 1 March gives the length of February: 1900 is not a leap year (28 days), 2000
  // is (29 days). Day 0 is -4713-11-24, and JDATE maps it back to 0.
  GDATE(JDATE(1900, 3, 1) - 1, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 19000228);
  GDATE(JDATE(2000, 3, 1) - 1, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20000229);

  GDATE(0, y, m, d);
  EXPECT_EQ(y, -4713);
  EXPECT_EQ(m, 11);
  EXPECT_EQ(d, 24);
  EXPECT_EQ(JDATE(-4713, 11, 24), 0);
}

TEST(JulianDays, OutOfRangeInputEntersTheFormula) {
  // JDATE does no range check. Day 30 of February rolls into March, and month 13 becomes January
  // of the next year.
  EXPECT_EQ(JDATE(2000, 2, 30), JDATE(2000, 3, 1));
  EXPECT_EQ(JDATE(2000, 13, 1), JDATE(2001, 1, 1));
}

TEST(JulianDays, RoundTripOverALongRange) {
  // Day 0 to well past year 4000, every day, each date following the last.
  std::int32_t py = 0, pm = 0, pd = 0;
  // Over 3.2 million days. ASSERT stops at the first bad day instead of flooding the output.
  for (std::int32_t j = 0; j <= 3200000; ++j) {
    std::int32_t y = 0, m = 0, d = 0;
    GDATE(j, y, m, d);
    ASSERT_EQ(JDATE(y, m, d), j) << y << "-" << m << "-" << d;
    ASSERT_TRUE(m >= 1 && m <= 12 && d >= 1 && d <= 31) << j;
    if (j > 0) {
      // Consecutive days may only move to the next day, to day 1 of the next month, or from
      // December to 1 January. Together with the round trip this makes GDATE and JDATE exact
      // inverses with no gaps.
      ASSERT_TRUE((y == py && m == pm && d == pd + 1) || (y == py && m == pm + 1 && d == 1) ||
                  (y == py + 1 && m == 1 && pm == 12 && d == 1))
          << j;
    }
    py = y, pm = m, pd = d;
  }
}

}  // namespace
