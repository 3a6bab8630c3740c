// r2c header parsers: the kinds' own keywords and the chain beneath them.
#include <gtest/gtest.h>

#include <string>

#include "common/EF_Module.hpp"
#include "header_test_support.hpp"
#include "textio/channels_testing.hpp"

namespace {

using namespace ensim;
using headertest::call;
using headertest::failure_of;
using headertest::fresh;
using headertest::Rest;

// Before every test, textio is reset for tests and each record is put through its own INIT…PARAM.
// Every test therefore parses into set-up records, never into records left over from an earlier
// test.
class R2CParsers : public ::testing::Test {
 protected:
  void SetUp() override {
    textio::reset_for_tests();
    INITR2CPARAM(*grid);
    INITSHEDPARAM(*shed);
    INITRAINPARAM(*rain);
    INITTEMPPARAM(*temp);
    INITGSMPARAM(*gsm);
    INITSWEPARAM(*swe);
  }
  std::unique_ptr<R2CParam> grid = fresh<R2CParam>();
  std::unique_ptr<ShedParam> shed = fresh<ShedParam>();
  std::unique_ptr<RainParam> rain = fresh<RainParam>();
  std::unique_ptr<TempParam> temp = fresh<TempParam>();
  std::unique_ptr<GSMParam> gsm = fresh<GSMParam>();
  std::unique_ptr<SWEParam> swe = fresh<SWEParam>();
};

TEST_F(R2CParsers, CommonGridFields) {
  // Exactly one of real or integer is set in each case. The expected value is kept as a double so
  // one table covers both kinds of field, and it is cast to the field's own type before comparing.
  struct Case {
    const char* keyword;
    const char* rest;
    float R2CParam::*real;
    std::int32_t R2CParam::*integer;
    double expected;
  };
  // ":ycount 150 200" shows only the first number is read. ":angle 1.5e1" shows this number read
  // accepts an exponent, unlike ISNUMBER.
  const Case cases[] = {
      {":xcount", "150", nullptr, &R2CParam::xCount, 150},
      {":ycount", "150 200", nullptr, &R2CParam::yCount, 150},
      {":xdelta", "12", &R2CParam::xDelta, nullptr, 12.0},
      {":ydelta", "0.25", &R2CParam::yDelta, nullptr, 0.25},
      {":xorigin", "-118.5", &R2CParam::xOrigin, nullptr, -118.5},
      {":yorigin", "49", &R2CParam::yOrigin, nullptr, 49},
      {":angle", "1.5e1", &R2CParam::angle, nullptr, 15},
      {":unitconversion", "2", &R2CParam::unitConversion, nullptr, 2},
  };
  for (const Case& c : cases) {
    // A result of 1 means the keyword was recognised and stored. ASSERT ends the loop, because the
    // field checks that follow would be meaningless without it.
    ASSERT_EQ(call(PARSER2CPARAM, *grid, c.keyword, c.rest), 1) << c.keyword;
    if (c.real) {
      EXPECT_EQ((*grid).*(c.real), static_cast<float>(c.expected)) << c.keyword;
    } else {
      EXPECT_EQ((*grid).*(c.integer), static_cast<std::int32_t>(c.expected)) << c.keyword;
    }
  }
}

TEST_F(R2CParsers, SurveyTextsFollowTheFreeFormatRules) {
  // Unquoted, the slash ends the read, so only "2004" is stored. Between apostrophes the whole
  // date is kept. The survey time holds 32 characters, and a value that starts with a slash reads
  // nothing, keeping the earlier value.
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":surveydate", "2004/01/01"), 1);
  EXPECT_EQ(grid->surveyDate, "2004");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":surveydate", "'2004/01/01'"), 1);
  EXPECT_EQ(grid->surveyDate, "2004/01/01");
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":surveytime", std::string(40, 't')), 1);
  EXPECT_EQ(grid->surveyTime.view(), std::string(32, 't'));
  EXPECT_EQ(call(PARSER2CPARAM, *grid, ":surveytime", "/12:00"), 1);
  EXPECT_EQ(grid->surveyTime.view(), std::string(32, 't')) << "a leading slash reads nothing";
}

TEST_F(R2CParsers, ShedKeywordsThenTheChain) {
  const std::string longName = std::string(130, 'f');
  // The source file name is kept to its first 128 characters.
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":sourcefilename", longName), 1);
  EXPECT_EQ(shed->sourceFileName.view(), longName.substr(0, 128));
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":nominalgridsize_al", "1000"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":contourinterval", "2.5"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":classcount", "12"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":elevconversion", "0.3048"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":numriverclasses", "3"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":totalnumofgrids", "400"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":numgridsinbasin", "321"), 1);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":debuggridno", "7"), 1);
  EXPECT_EQ(shed->nominalGridSize_AL, 1000.0F);
  EXPECT_EQ(shed->contourInterval, 2.5F);
  EXPECT_EQ(shed->classCount, 12);
  EXPECT_EQ(shed->elevConversion, 0.3048F);
  EXPECT_EQ(shed->numRiverClasses, 3);
  EXPECT_EQ(shed->totalNumOfGrids, 400);
  EXPECT_EQ(shed->numGridsInBasin, 321);
  EXPECT_EQ(shed->debugGridNo, 7);

  // Keywords the shed parser does not own fall through to the grid parser (xCount) and on to the
  // coordinate parser (projection). ":attributeunits" is not in the shed chain, so it gives 0. An
  // empty value gives -1 and keeps the previous count of 12.
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":xcount", "88"), 1);
  EXPECT_EQ(shed->r2cp.xCount, 88);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":projection", "UTM"), 1);
  EXPECT_EQ(shed->r2cp.csp.projection, "UTM");
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":attributeunits", "mm"), 0);
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":classcount", ""), -1);
  EXPECT_EQ(shed->classCount, 12);
}

TEST_F(R2CParsers, RainNameIsTheGridsOwn) {
  // The rain parser stores :name in the grid's own name field and leaves the identity name
  // "Unknown". The shed chain instead sends the same line to ep.name.
  EXPECT_EQ(call(PARSERAINPARAM, *rain, ":name", "precip"), 1);
  EXPECT_EQ(rain->r2cp.name, "precip");
  EXPECT_EQ(rain->r2cp.ep.name, "Unknown");
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":name", "precip"), 1);
  EXPECT_EQ(shed->r2cp.ep.name, "precip");

  EXPECT_EQ(call(PARSERAINPARAM, *rain, ":attributeunits", "mm"), 1);
  EXPECT_EQ(rain->r2cp.attributeUnits, "mm");
  EXPECT_EQ(call(PARSERAINPARAM, *rain, ":attributeunits", ""), -1);
  EXPECT_EQ(rain->r2cp.attributeUnits, "mm");
  // ":initheatdeficit" belongs to the SWE record, so rain does not know it. ":attributename 1
  // Rain" stores "Rain" as the name of attribute 1.
  EXPECT_EQ(call(PARSERAINPARAM, *rain, ":initheatdeficit", "12.5"), 0);
  EXPECT_EQ(call(PARSERAINPARAM, *rain, ":attributename", "1 Rain"), 1);
  EXPECT_EQ(rain->r2cp.ep.att(1).name, "Rain");
}

TEST_F(R2CParsers, SweKeyword) {
  EXPECT_EQ(call(PARSESWEPARAM, *swe, ":initheatdeficit", "12.5"), 1);
  EXPECT_EQ(swe->initHeatDeficit, 12.5F);
  EXPECT_EQ(call(PARSESWEPARAM, *swe, ":yorigin", "3"), 1);
  EXPECT_EQ(swe->r2cp.yOrigin, 3.0F);
}

TEST_F(R2CParsers, TempAndGsmAnswerAsTheCommonParser) {
  struct Line {
    const char* keyword;
    const char* rest;
  };
  // The lines mix keywords the grid parser takes, ones it does not know, and empty values. The
  // loop only requires temp and gsm to return whatever PARSER2CPARAM returns for the same line.
  const Line lines[] = {{":xcount", "5"},           {":frame", "1 1 \"2004/01/01 00:00\""},
                        {":endheader", ""},         {":zone", "11"},
                        {":ellipsoid", ""},         {":FileType", "r2c ascii"},
                        {":filetype", "r2c ascii"}, {":name", "t"},
                        {":sourcefilename", "x"}};
  for (const Line& l : lines) {
    const std::int32_t expected = call(PARSER2CPARAM, *grid, l.keyword, l.rest);
    EXPECT_EQ(call(PARSETEMPPARAM, *temp, l.keyword, l.rest), expected) << l.keyword;
    EXPECT_EQ(call(PARSEGSMPARAM, *gsm, l.keyword, l.rest), expected) << l.keyword;
  }
  // These checks confirm that the lines actually landed in the embedded grid record of each kind.
  EXPECT_EQ(temp->r2cp.xCount, 5);
  EXPECT_EQ(gsm->r2cp.ep.name, "t");
  EXPECT_EQ(gsm->r2cp.ep.fileFormat, 0);
}

TEST_F(R2CParsers, FrameLinesAreNotHeaderKeywords) {
  // ":frame" is not a header keyword for shed, rain or swe, and each returns 0.
  EXPECT_EQ(call(PARSESHEDPARAM, *shed, ":frame", "1 1"), 0);
  EXPECT_EQ(call(PARSERAINPARAM, *rain, ":frame", "1 1"), 0);
  EXPECT_EQ(call(PARSESWEPARAM, *swe, ":frame", "1 1"), 0);
}

TEST_F(R2CParsers, NumbersOfTheWrongTypeEndTheRun) {
  // failure_of reports the failure number of an ended run. "12.5" into an integer count and "abc"
  // into xcount both end the run, and xCount keeps its set-up value of 0.
  EXPECT_NE(failure_of([&] { call(PARSESHEDPARAM, *shed, ":classcount", "12.5"); }), 0);
  EXPECT_NE(failure_of([&] { call(PARSER2CPARAM, *grid, ":xcount", "abc"); }), 0);
  EXPECT_EQ(grid->xCount, 0);
}

}  // namespace
