// The run spine end to end: the real binary, answers on standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::run_gavlo;
using testsupport::write_file;

// A working folder two levels down, with a station list of no stations.
struct Tree : testsupport::WorkTree {
  // The list holds only header lines and a trailing empty line, so every run over it finds no
  // station and needs no daily files, and a test can look at the run's frame alone.
  Tree() { put("sta_list_LL.xyz", testsupport::crlf({"#", ":FileType xyz  ASCII  EnSim 1.0", ":EndHeader", ""})); }
};

// Matches whole lines only: the newline put before the text lets the first line match, and the
// newline required after the line rules out prefixes. For text "ab\ncd\n", "cd" matches but "c"
// does not; a last line without its line end never matches.
bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// The first answer picks the tables. The cases show a, A, annual and a blank-led a choosing
// annual, while m, M and any other word or digit give monthly. Start 2010 with last year 2009 ends
// each run before any year, so only the choice line is checked.
TEST(Spine, AnnualOrMonthlyAnswers) {
  struct Case {
    const char* answer;
    bool annual;
  };
  const Case cases[] = {{"a", true},  {"A", true},  {"annual", true}, {" a", true},
                        {"m", false}, {"M", false}, {"x", false},     {"1", false}};
  for (const auto& c : cases) {
    Tree t;
    auto r = run_gavlo(t.work, std::string(c.answer) + "\n2010\n2009\n");
    EXPECT_EQ(r.status, 0) << c.answer << r.err;
    EXPECT_TRUE(has_line(r.out, c.annual ? " Creating annual tb0 files" : " Creating monthly tb0 files")) << c.answer;
  }
  // The two blank lines are passed over, so the a on the third line still picks annual.
  Tree t;  // an empty line is not an answer
  auto r = run_gavlo(t.work, "\n\na\n2010\n2009\n");
  EXPECT_TRUE(has_line(r.out, " Creating annual tb0 files"));
}

// With the last year before the first, no year head is printed, yet all five run files are still
// created, the sum and problem files empty.
TEST(Spine, LastYearBeforeStartConvertsNothing) {
  Tree t;
  auto r = run_gavlo(t.work, "a\n2010\n2009\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("year_now="), std::string::npos);
  EXPECT_EQ(read_file(t.work / "sta_precip_sum.txt"), "");
  EXPECT_TRUE(has_line(r.out, " *          Version  10         Oct. 24, 2017           *"));
  for (const char* f :
       {"Gavlo_info.txt", "sta_precip_sum.txt", "Gavlo_problems reading.txt", "math_output.txt", "temp.txt"}) {
    EXPECT_TRUE(fs::exists(t.work / f)) << f;
  }
  EXPECT_EQ(read_file(t.work / "Gavlo_problems reading.txt"), "");
}

// A monthly run over two years with an empty list. Each year gets a head of 45 tildes and year_now
// with the year right-aligned, on the console with LF and in Gavlo_info.txt with CRLF; rfind from
// 0 matches only at the start, so the log begins with the 2010 head.
TEST(Spine, YearHeadOnConsoleAndRunLog) {
  Tree t;
  auto r = run_gavlo(t.work, "m\n2010\n2011\n");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string tildes(45, '~');
  EXPECT_NE(r.out.find("\n\n " + tildes + "\n year_now=        2010\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n\n " + tildes + "\n year_now=        2011\n"), std::string::npos);
  EXPECT_TRUE(has_line(r.out, " No data found for year         2010"));
  std::string log = read_file(t.work / "Gavlo_info.txt");
  EXPECT_EQ(log.rfind(" " + tildes + "\r\n year_now=        2010\r\n", 0), 0u);
  EXPECT_NE(log.find(" " + tildes + "\r\n year_now=        2011\r\n"), std::string::npos);
}

// A year that is not a number, or input that ends before both years are given, ends the run with a
// nonzero status and a severe error report first on standard error; Gavlo_info.txt exists even
// when no year was read.
TEST(Spine, BadYearAnswersEndTheRunWithAFailure) {
  for (const char* input : {"a\nnineteen\n2010\n", "a\n2010\n", "a\n"}) {
    Tree t;
    auto r = run_gavlo(t.work, input);
    EXPECT_NE(r.status, 0) << input;
    EXPECT_EQ(r.err.rfind("forrtl: severe (", 0), 0u) << r.err;
    EXPECT_TRUE(fs::exists(t.work / "Gavlo_info.txt"));
  }
}

// A leftover sta_list.xyz brings the notice and a pause that takes one input line, here anything,
// before the start-year prompt; the run then goes on as usual.
TEST(Spine, OldStationListNoticeAndPause) {
  Tree t;
  write_file(t.work / "sta_list.xyz", "1 2 3\r\n");
  auto r = run_gavlo(t.work, "a\nanything\n2010\n2009\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole notice, word for word (its typing slips included), then the
  // pause prompt on a line of its own.
  const char* notice[] = {"Please note:",
                          "The file sta_list.xyz is no longer used by this program",
                          "The following are acceptable:",
                          "sta_list_LL.xyz    for LatLong",
                          "sta_list_UTM.xyz   for UTM",
                          "sta_list_LC.xyz    for Lambert Conformal",
                          "sta_list_PS.xyz    for Polar Steriographic",
                          "sta_list_CT.xyz    for Cartesian",
                          "",
                          "These files must be created by Green kenue as xyz files",
                          "complete with headers.",
                          "sta_list.xyz is created by trovex.exe and is the ",
                          "station list as a simple xyz file in latLong.",
                          "Open this in GK, first assign LatLong",
                          "If working in LatLong, open the file in GK,",
                          "Assign the LL coordsystem and sanve the file as",
                          "temp.xyz    <<<<<<<IMPORTANT!!!!!!!!!!!!!!!!!",
                          "then take the header on temp.xyz and copy it to the top of",
                          "sta_list.xyz  and save this file as  sta_list_LL.xyz",
                          "",
                          "If working in a non-LL coordsys convert",
                          "to the desired coordinate system abd save as one of ",
                          "acceptable files listed above.",
                          ""};
  std::string expected;
  // Each text line of the notice follows one blank, while its empty lines come out as bare line
  // ends.
  for (const char* line : notice) expected += *line ? std::string(" ") + line + "\n" : "\n";
  expected += "Press Enter to continue. If you have added the header hit Enter\n";
  const std::size_t at = r.out.find(" Please note:\n");
  ASSERT_NE(at, std::string::npos);
  // Slicing expected's length from the notice's first line checks notice and prompt in order,
  // whatever follows.
  EXPECT_EQ(r.out.substr(at, expected.size()), expected);
  std::size_t pause = r.out.find("If you have added the header hit Enter\n");
  ASSERT_NE(pause, std::string::npos);
  EXPECT_NE(r.out.find("enter the start year:"), std::string::npos);
  EXPECT_LT(pause, r.out.find("enter the start year:"));

  Tree plain;
  auto q = run_gavlo(plain.work, "a\n2010\n2009\n");
  EXPECT_EQ(q.out.find("Please note:"), std::string::npos);
}

// The banner is 18 lines of 57 characters, a leading blank then a box with edges at columns 1 and
// 56, then one empty line.
TEST(Spine, BannerShape) {
  Tree t;
  auto r = run_gavlo(t.work, "a\n2010\n2009\n");
  std::size_t pos = 0;
  for (int i = 0; i < 18; ++i) {
    std::size_t end = r.out.find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    std::string line = r.out.substr(pos, end - pos);
    EXPECT_EQ(line.size(), 57u) << line;
    EXPECT_EQ(line[1], '*');
    EXPECT_EQ(line[56], '*');
    pos = end + 1;
  }
  EXPECT_EQ(r.out[pos], '\n');  // the empty line after the banner
}

}  // namespace
